#pragma once

#include <array>

class Canvas;
class OptionButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// The window's controls under their layout names. Indexed sets count from 0.
struct Controls
{
    QLabel *Label1 = nullptr;        // "相似と比"
    QPushButton *Command1 = nullptr; // "初期画面"
    QPushButton *Command4 = nullptr; // "方眼"
    QPushButton *Command5 = nullptr; // "直線"
    std::array<OptionButton *, 4> Option2{};  // line colours 赤 黄 青 白
    std::array<QCheckBox *, 5> Check1{};      // slots 1 to 5
    QPushButton *Command3 = nullptr; // "メモ"
    std::array<QLabel *, 2> Label4{};         // "太字", "細字"
    std::array<OptionButton *, 8> Option1{};  // pens: 0..3 thin row, 4..7 thick row
    QPushButton *Command2 = nullptr; // "終了"
    Canvas *gamen = nullptr;
};

// Creates every control of the window at its place, with its caption and look.
Controls buildControls(QWidget *window);

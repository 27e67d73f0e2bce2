#pragma once

#include <QFont>
#include <QRect>

#include <array>
#include <vector>

class Canvas;
class OptionButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QPointF;
class QWidget;
class ScaledStyle;

// Where the layout places a control, and its caption's font there.
struct ControlPlacement
{
    QWidget *control = nullptr;
    QRect geometry;
    QFont font;
};

// The window's controls, left to right.
struct Controls
{
    QLabel *seriesTitle = nullptr;   // "相似と比"
    QPushButton *resetButton = nullptr; // "初期画面"
    QPushButton *gridButton = nullptr;  // "方眼"
    QPushButton *linesButton = nullptr; // "直線"
    std::array<OptionButton *, 4> lineColorButtons{}; // 赤 黄 青 白
    std::array<QCheckBox *, 5> slotBoxes{};           // "1" to "5"
    QPushButton *memoButton = nullptr;  // "メモ"
    std::array<QLabel *, 2> penRowLabels{};           // "太字", "細字"
    // Pens: 0..3 the thin row (赤 黄 青 消しゴム), 4..7 the thick row above it.
    std::array<OptionButton *, 8> penButtons{};
    QPushButton *quitButton = nullptr;  // "終了"
    Canvas *canvas = nullptr;

    // The slot boxes' style from the start (their narrow gap), every other
    // control's once the layout is first enlarged; a child of the window.
    ScaledStyle *style = nullptr;

    // Every control above with its place in the layout, as built.
    std::vector<ControlPlacement> layout;
};

// Creates every control of the window at its place, with its caption and look.
Controls buildControls(QWidget *window);

// Places every control as the layout does, enlarged by the scale about the
// layout's origin, which lies at origin in the window: positions, sizes,
// caption fonts and the canvas's view alike.
void layOutControls(const Controls &controls, qreal scale, QPointF origin);

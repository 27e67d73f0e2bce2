#pragma once

#include "../app/OpenDialogs.h"

class QWidget;

// The desktop's file dialog, over the board's window, in the pictures folder.
class DesktopOpenDialogs : public OpenDialogs
{
public:
    explicit DesktopOpenDialogs(QWidget *window) : window_(window) {}

    void chooseFile(Opened opened) override;

private:
    QWidget *window_;
};

#pragma once

#include "OpenDialogs.h"

class QWidget;

// The desktop's file dialog, over the board's window.
class DesktopOpenDialogs : public OpenDialogs
{
public:
    explicit DesktopOpenDialogs(QWidget *window) : window_(window) {}

    void chooseFile(const QString &folder, Opened opened) override;

private:
    QWidget *window_;
};

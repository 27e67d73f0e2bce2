#pragma once

#include "OpenDialogs.h"

// The browser's file picker, which hands over the file's bytes later.
class WebOpenDialogs : public OpenDialogs
{
public:
    void chooseFile(const QString &folder, Opened opened) override;
};

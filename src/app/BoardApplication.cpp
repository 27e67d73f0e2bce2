#include "BoardApplication.h"

namespace {

// QApplication keeps references to these for its whole life.
int argumentCount = 1;
char *onlyArguments[2] = {nullptr, nullptr};

int &onlyTheProgramName(char *programName)
{
    onlyArguments[0] = programName;
    argumentCount = 1;
    return argumentCount;
}

} // namespace

BoardApplication::BoardApplication(char *programName)
    : QApplication(onlyTheProgramName(programName), onlyArguments)
{
    setStyle(QStringLiteral("Fusion"));
}

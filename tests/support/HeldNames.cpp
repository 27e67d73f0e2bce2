/*
 * Turns a drag state into text through one switch, which the Qt Test overload reuses, so that a
 * failed comparison prints a name.
 */
#include "HeldNames.h"

#include <QTest>

QString heldName(FigureDrag::Held held)
{
    using H = FigureDrag::Held;
    switch (held) {
    case H::nothing:
        return QStringLiteral("nothing");
    case H::parallelP:
        return QStringLiteral("parallelP");
    case H::parallelQ:
        return QStringLiteral("parallelQ");
    case H::topOfEll:
        return QStringLiteral("topOfEll");
    case H::topOfM:
        return QStringLiteral("topOfM");
    case H::copyOfM:
        return QStringLiteral("copyOfM");
    }
    return QStringLiteral("unknown (%1)").arg(int(held));
}

char *toString(FigureDrag::Held held)
{
    // QTest::toString allocates the array, and Qt Test deletes it after printing.
    return QTest::toString(heldName(held));
}

#pragma once

#include "app/BoardStep.h"
#include "app/History.h"

#include <QString>
#include <QTest>

// Three resets of writing, each keeping a picture of it, under bounds that
// leave room in a quarter of them for so many pictures: which of the three
// steps are still kept (".") and which still hold their picture ("P"),
// oldest first. The window's history and the history of plain values keep
// the same ones.
inline void addPictureBudgetRows()
{
    QTest::addColumn<double>("quarterInPictures");
    QTest::addColumn<QString>("kept");
    QTest::newRow("room for all three") << 3.0 << ".P.P.P";
    QTest::newRow("room for two and a half") << 2.5 << "...P.P";
    QTest::newRow("room for exactly two") << 2.0 << "...P.P";
    QTest::newRow("room for one") << 1.0 << ".....P";
    // The pictures go before any step does.
    QTest::newRow("room for half of one") << 0.5 << "......";
}

// Each step of the history, oldest first: "P" if it keeps a picture of the
// writing it wiped, "." if not.
inline QString picturesKept(const History &history)
{
    QString kept;
    for (int i = 0; i < history.stack().count(); ++i) {
        const auto *step = static_cast<const BoardStep *>(history.stack().command(i));
        kept += step->change()->writing.wipedPicture.isNull() ? u'.' : u'P';
    }
    return kept;
}

#include "ShownBoard.h"

#include "tools/MemoPen.h"
#include "widgets/Captions.h"
#include "widgets/OptionButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <utility>

ShownBoard::ShownBoard()
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the board's window was never exposed");
    // The first frame reaches the screen now, not in the middle of a test.
    QCoreApplication::processEvents();
}

bool ShownBoard::enter(Mode mode)
{
    const Mode now = form.mode();
    if (mode != now) {
        const Mode tool = mode == Mode::figure ? now : mode;
        driver.click(tool == Mode::memo ? c().memoButton : c().linesButton);
    }
    return form.mode() == mode;
}

QList<int> ShownBoard::controlsSnapshot() const
{
    QList<int> s{int(form.mode()), int(form.board().pen().color.rgb()),
                 hasBoldCaption(c().memoButton), hasBoldCaption(c().linesButton)};
    for (const OptionButton *pen : c().penButtons)
        s << pen->isEnabled() << pen->isChecked();
    for (const OptionButton *color : c().lineColorButtons)
        s << color->isEnabled() << color->isChecked();
    for (const QCheckBox *box : c().slotBoxes)
        s << box->isEnabled() << box->isChecked();
    return s;
}

namespace {

template <typename Buttons>
QAbstractButton *inRow(const Buttons &row, const QString &index)
{
    bool ok = false;
    const int i = index.toInt(&ok);
    return ok && i >= 0 && std::size_t(i) < row.size() ? row[std::size_t(i)] : nullptr;
}

} // namespace

QAbstractButton *ShownBoard::button(const QString &name) const
{
    const Controls &controls = c();
    const std::pair<const char *, QAbstractButton *> single[] = {
        {"resetButton", controls.resetButton}, {"gridButton", controls.gridButton},
        {"linesButton", controls.linesButton}, {"memoButton", controls.memoButton},
        {"quitButton", controls.quitButton}};
    for (const auto &[known, control] : single)
        if (name == QLatin1String(known))
            return control;

    if (!name.endsWith(QLatin1Char(']')))
        return nullptr;
    const QString row = name.section(QLatin1Char('['), 0, 0);
    const QString index = name.section(QLatin1Char('['), 1).chopped(1);
    if (row == QLatin1String("lineColorButtons"))
        return inRow(controls.lineColorButtons, index);
    if (row == QLatin1String("slotBoxes"))
        return inRow(controls.slotBoxes, index);
    if (row == QLatin1String("penButtons"))
        return inRow(controls.penButtons, index);
    return nullptr;
}

void addModeRows()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("figure mode") << Mode::figure;
    QTest::newRow("memo mode") << Mode::memo;
    QTest::newRow("line mode") << Mode::lines;
}

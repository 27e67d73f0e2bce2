/*
 * Draws on a shown board with simulated mouse input, reads colours back from the canvas image and
 * judges them by computed contrast and colour difference. The choice is switched through its menu
 * entry, and triggering the entry again switches it back. What the tests share is the settings
 * file on disk: init deletes it, and boards are closed at the end of a block where a test goes on
 * to look at the file or at the next start. The stored inks are checked apart from the painted
 * pixels, since the choice may change only the latter.
 */
#include "ShownBoard.h"

#include "app/BoardCommands.h"
#include "figure/Figure.h"
#include "ui/Canvas.h"
#include "ui/CanvasLine.h"
#include "ui/OptionButton.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

// "色覚に配慮した色": the held lines, the copy of m, the pens and the straight
// lines painted in colours that every pupil can see on the green board,
// measured from the pixels that the board paints: each at least 3 : 1 against
// the board, and the pens told apart under simulated protanopia and
// deuteranopia. Off until chosen, then remembered; the inks the board keeps
// and undoes stay as they are.
class TestColors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void asTheyAreAndNothingRememberedUntilChosen();
    void universalColorsEveryPupilSees();
    void writingAlreadyThereShowsInTheChosenColors();
    void rememberedForTheNextStart();
};

namespace {

// ---- colour science: WCAG contrast, CIEDE2000, Machado et al. (2009) ----

double linear(int channel)
{
    const double c = channel / 255.0;
    // Channels up to 10 take the straight piece: 10 / 255 = 0.0392 gives 0.0030. From 11 / 255 =
    // 0.0431 on, the power curve applies.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of linear, rounded to a channel of 0 to 255. The clamp is needed because the
// matrices below leave the range: pure green gives 1.052583 for red under protanopia and becomes
// 255, pure blue gives -0.204868 and becomes 0.
int gammaEncoded(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return int(std::lround(255 * c));
}

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor &c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// The lighter colour is always on top, so the order of the arguments does not matter. Equal
// colours give 1, black and white 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Severity 1.0, applied to linear RGB.
const Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
// In both matrices each row adds up to 1 within about a millionth, so white and greys pass through
// unchanged.
const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                           {0.280085, 0.672501, 0.047413},
                           {-0.011820, 0.042940, 0.968881}}};

// One matrix row makes one output channel. The product is taken on linear light, so the channels
// are decoded before it and encoded again after it.
QColor simulated(const QColor &c, const Matrix &m)
{
    const std::array<double, 3> v{linear(c.red()), linear(c.green()), linear(c.blue())};
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = gammaEncoded(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2]);
    return QColor(out[0], out[1], out[2]);
}

struct Lab
{
    double l, a, b;
};

// Divides by the D65 white point; y needs no division because its weights already add up to 1.
// White comes out at l = 100 with a and b close to 0.
Lab lab(const QColor &c)
{
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        // Near black a straight line replaces the cube root; at t = 0 it gives 16 / 116, which
        // makes l exactly 0.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double radians(double degrees)
{
    return degrees * M_PI / 180;
}

// The CIEDE2000 difference with all three weighting factors at 1: 0 for equal colours, and the
// same whichever colour comes first.
double ciede2000(const QColor &first, const QColor &second)
{
    const Lab p = lab(first), q = lab(second);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double meanC = (c1 + c2) / 2;
    // Rises from 0 for greys towards 1 for vivid colours, passing 0.707 at c = 25. The constant in
    // the denominator keeps c = 0 from dividing by zero.
    const auto weight = [](double c) {
        return std::sqrt(std::pow(c, 7) / (std::pow(c, 7) + std::pow(25, 7)));
    };
    const double g = 0.5 * (1 - weight(meanC));
    // Stretches a by up to 1.5 for near greys and hardly at all for vivid colours; chroma and hue
    // are then computed again from the stretched values.
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        // atan2 gives -180 to 180 degrees; negative angles are turned into 180 to 360.
        const double h = std::atan2(b, a) * 180 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = c1p == 0 ? 0 : hue(p.b, a1), h2 = c2p == 0 ? 0 : hue(q.b, a2);
    double dh = 0;
    // A grey has no hue, so its hue difference stays 0. Otherwise the short way round the circle
    // is taken: from 350 to 10 is -340, which becomes 20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = q.l - p.l, dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double meanL = (p.l + q.l) / 2, meanCp = (c1p + c2p) / 2;
    // If one colour is grey its hue is 0, so the sum is simply the other's hue and must not be
    // halved.
    double meanH = h1 + h2;
    if (c1p * c2p != 0)
        meanH = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
                : h1 + h2 < 360           ? (h1 + h2 + 360) / 2
                                          : (h1 + h2 - 360) / 2;
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) +
                     0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) -
                     0.20 * std::cos(radians(4 * meanH - 63));
    // Largest at a hue of 275 degrees, in the blues, and fading quickly on both sides; through rt
    // it links the chroma and hue differences there.
    const double theta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * weight(meanCp);
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp, sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * theta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// ---- the board ---------------------------------------------------------------

QString settingsFile()
{
    // Made just to ask for the path; nothing is set, so this does not create the file. Both names
    // must be those the board stores under, or the tests would watch another file.
    return QSettings(QStringLiteral("heikousen"), QStringLiteral("heikousen")).fileName();
}

// Found by its exact caption; nullptr if no entry has it.
QAction *universalColorsEntry(BoardWindow &form)
{
    for (QAction *action : form.commands().menu()->actions())
        if (action->text() == QStringLiteral("色覚に配慮した色"))
            return action;
    return nullptr;
}

// Also used between a press and a release, to see the colours shown while a line is held.
QColor pixelAt(const ShownBoard &board, QPointF at)
{
    return board.driver.canvasImage().pixelColor(at.toPoint());
}

// A short stroke of the pen in memo mode, left of the figure's lines and
// clear of its labels; the colour at its middle.
QColor strokeColor(ShownBoard &board, int pen, double y)
{
    // The board must be in memo mode already. Pens 4, 5 and 6 write in red, yellow and blue;
    // callers give each stroke a y of its own so that none covers another.
    board.driver.click(board.c().penButtons[std::size_t(pen)]);
    board.driver.move({560, y});
    board.driver.drag({560, y}, {640, y});
    return pixelAt(board, {600, y});
}

// A straight line laid in the colour, its middle's colour.
QColor lineColor(ShownBoard &board, int color, double y)
{
    // Needs the lines mode; the pixel read below is halfway between x = 60 and x = 200.
    board.driver.click(board.c().lineColorButtons[std::size_t(color)]);
    board.driver.drag({60, y}, {200, y});
    return pixelAt(board, {130, y});
}

} // namespace

// Each test starts as a board that has never been changed.
void TestColors::init()
{
    // The result is ignored, since a file that is not there is just what is wanted.
    QFile::remove(settingsFile());
}

void TestColors::asTheyAreAndNothingRememberedUntilChosen()
{
    {
        // Lives in a block of its own, so that anything written on closing would be on disk when
        // the file is looked for.
        ShownBoard board;
        QAction *entry = universalColorsEntry(board.form);
        QVERIFY(entry && entry->isCheckable() && !entry->isChecked());
        board.driver.move({30, 275});
        board.driver.press({30, 275});
        // Read far from the pointer at x = 30, so it is the line itself that shows red.
        QCOMPARE(pixelAt(board, {600, 275}), Ink::red);
        board.driver.release({30, 275});
        QVERIFY(board.enter(Mode::memo));
        QCOMPARE(strokeColor(board, 6, 560), Ink::blue);
    }
    QVERIFY(!QFile::exists(settingsFile()));
}

void TestColors::universalColorsEveryPupilSees()
{
    ShownBoard board;
    universalColorsEntry(board.form)->trigger();
    // An empty spot, whose painted colour is the background for the contrasts below.
    const QColor green = pixelAt(board, {780, 600});
    QCOMPARE(green, Ink::board);

    // The held parallel, and the swung ℓ with the copy of m held over it.
    board.driver.move({30, 275});
    board.driver.press({30, 275});
    const QColor held = pixelAt(board, {600, 275});
    board.driver.release({30, 275});
    board.driver.move({325, 370});
    board.driver.press({325, 370});
    // Covers the whole canvas: no pixel of the pure red may be left while lines are held.
    QVERIFY(countPixels(board.driver.canvasImage(), QRect(0, 0, 806, 630), Ink::red) == 0);
    QVERIFY(countPixels(board.driver.canvasImage(), QRect(270, 190, 20, 20), held) > 10);
    board.driver.release({325, 370});

    QVERIFY(board.enter(Mode::memo));
    // Braces evaluate their items from left to right, so the strokes are really drawn in this
    // order, and the first one kept is pen 4's.
    const std::array<QColor, 3> pens{strokeColor(board, 4, 560), strokeColor(board, 5, 580),
                                     strokeColor(board, 6, 600)};
    QVERIFY(board.enter(Mode::lines));
    const std::array<QColor, 4> lines{lineColor(board, 0, 20), lineColor(board, 1, 40),
                                      lineColor(board, 2, 60), lineColor(board, 3, 80)};

    // Held lines and the red pen must share one replacement colour.
    QCOMPARE(held, pens[0]);
    for (const QColor &c :
         {held, pens[0], pens[1], pens[2], lines[0], lines[1], lines[2], lines[3]})
        QVERIFY2(contrast(c, green) >= 3,
                 qPrintable(QStringLiteral("%1 has %2 : 1").arg(c.name()).arg(contrast(c, green))));
    // Three pairs of pens under two kinds of vision, six comparisons; both colours are simulated
    // before their difference is taken.
    for (std::size_t i = 0; i < pens.size(); ++i)
        for (std::size_t j = i + 1; j < pens.size(); ++j)
            for (const Matrix *vision : {&protanopia, &deuteranopia}) {
                const double difference =
                    ciede2000(simulated(pens[i], *vision), simulated(pens[j], *vision));
                QVERIFY2(difference >= 20, qPrintable(QStringLiteral("%1 and %2: %3")
                                                          .arg(pens[i].name(), pens[j].name())
                                                          .arg(difference)));
            }
    // Yellow and white are as they are; the inks kept are the board's own.
    QCOMPARE(pens[1], Ink::yellow);
    QCOMPARE(lines[3], Ink::white);
    // Asked of the objects, not of the pixels: the parallel still holds white, and the first
    // stroke still holds the pure red although it is painted otherwise. Undo relies on these
    // stored inks.
    QCOMPARE(board.form.figure().items().parallels[0]->color(), Ink::white);
    QCOMPARE(board.c().canvas->writing().front().color, Ink::red);
    // The pure colours fail those figures: the test would see it.
    QVERIFY(contrast(Ink::red, Ink::board) < 3 && contrast(Ink::blue, Ink::board) < 3);

    // Switched off again, the stroke drawn earlier must turn pure red without being drawn anew.
    universalColorsEntry(board.form)->trigger();
    QCOMPARE(pixelAt(board, {600, 560}), Ink::red);
}

// Switched while writing is on the board, or before an undo brings back
// writing that a reset wiped, the writing shows in the colours chosen.
void TestColors::writingAlreadyThereShowsInTheChosenColors()
{
    ShownBoard board;
    QVERIFY(board.enter(Mode::memo));
    QCOMPARE(strokeColor(board, 4, 560), Ink::red);
    QAction *entry = universalColorsEntry(board.form);
    entry->trigger();
    const QColor universalRed = pixelAt(board, {600, 560});
    QVERIFY(universalRed != Ink::red);
    QVERIFY(contrast(universalRed, Ink::board) >= 3);

    // The reset wipes the stroke, the choice is switched off while it is gone, and the undo must
    // bring it back in pure red, not in the colour it had when wiped.
    board.driver.click(board.c().resetButton);
    entry->trigger();
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pixelAt(board, {600, 560}), Ink::red);
    // The same in the other direction: wiped in pure red, brought back in the universal colour.
    board.driver.click(board.c().resetButton);
    entry->trigger();
    QTest::keyClick(&board.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pixelAt(board, {600, 560}), universalRed);
    entry->trigger();
}

void TestColors::rememberedForTheNextStart()
{
    // Kept outside the blocks to carry the colour from the first board to the second.
    QColor universalRed;
    {
        ShownBoard board;
        universalColorsEntry(board.form)->trigger();
        board.driver.move({30, 275});
        board.driver.press({30, 275});
        universalRed = pixelAt(board, {600, 275});
        board.driver.release({30, 275});
    }
    // Checked once the first board is gone, and before the second could write the file itself.
    QVERIFY(QFile::exists(settingsFile()));
    {
        ShownBoard board;
        QAction *entry = universalColorsEntry(board.form);
        QVERIFY(entry->isChecked());
        board.driver.move({30, 275});
        board.driver.press({30, 275});
        // The entry being checked is not enough; the new board must also paint with the choice
        // from its start.
        QCOMPARE(pixelAt(board, {600, 275}), universalRed);
        board.driver.release({30, 275});
        entry->trigger();
    }
    // A third start shows that switching off is remembered too, this time with a settings file
    // present, unlike the untouched board of the first test.
    ShownBoard board;
    QVERIFY(!universalColorsEntry(board.form)->isChecked());
    board.driver.move({30, 275});
    board.driver.press({30, 275});
    QCOMPARE(pixelAt(board, {600, 275}), Ink::red);
    board.driver.release({30, 275});
}

QTEST_MAIN(TestColors)
#include "test_colors.moc"

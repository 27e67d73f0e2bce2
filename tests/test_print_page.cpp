#include "AnsweringDialogs.h"
#include "BoardCommand.h"
#include "ShownBoard.h"

#include "app/BoardWindow.h"
#include "app/PrintCommands.h"
#include "app/Question.h"
#include "scene/FigureView.h"
#include "platform/DesktopPrintDialogs.h"
#include "scene/Canvas.h"
#include "widgets/OptionButton.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Where the page puts the canvas, in millimetres on A4 in landscape (297 x
// 210): between margins of 10 mm, as high as fits above a footer of 8 mm,
// 182 mm, and centred across; 806 canvas pixels are then 232.84 mm wide.
constexpr double canvasLeftMm = 32.08;
constexpr double canvasTopMm = 10;
constexpr double mmPerCanvasPixel = 182.0 / 630;
// The page read back at 50 dots an inch, as a quick look at it.
constexpr double dotsPerInch = 50;

// The tool's standard output, or empty if it failed.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60'000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    return tool.readAllStandardOutput();
}

// What pdfinfo tells of the file: one page, 297 x 210 mm in points, not turned.
bool isOneA4PageInLandscape(const QString &info)
{
    const auto line = [&info](const QString &pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(info);
    };
    const auto size = line(QStringLiteral("^Page size: +([\\d.]+) x ([\\d.]+) pts"));
    return line(QStringLiteral("^Pages: +1$")).hasMatch() && size.hasMatch() &&
           qAbs(size.captured(1).toDouble() - 841.89) < 0.5 &&
           qAbs(size.captured(2).toDouble() - 595.28) < 0.5 &&
           line(QStringLiteral("^Page rot: +0$")).hasMatch();
}

// The page's text as a viewer finds it, its spaces, line breaks and the
// ideographic space between the readout's columns each one space.
QString textOf(const QString &pdf)
{
    return QString::fromUtf8(run(QStringLiteral(BOARD_PDFTOTEXT), {pdf, QStringLiteral("-")}))
        .simplified();
}

QImage rasterOf(const QString &pdf)
{
    const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/raster");
    run(QStringLiteral(BOARD_PDFTOPPM),
        {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The raster's pixel where the canvas has the point.
QPoint onRaster(QPointF canvas)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    return {int((canvasLeftMm + canvas.x() * mmPerCanvasPixel) * dotsPerMm),
            int((canvasTopMm + canvas.y() * mmPerCanvasPixel) * dotsPerMm)};
}

int greyOf(QRgb pixel)
{
    return qGray(pixel);
}

// The darkest grey within a pixel of where the canvas has the point: a line
// of a pixel or two on the raster falls between its dots.
int darkestNear(const QImage &raster, QPointF canvas)
{
    const QPoint at = onRaster(canvas);
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, greyOf(raster.pixel(at + QPoint(dx, dy))));
    return darkest;
}

// The darkest pixel of the raster within the canvas's rectangle.
QRgb darkestWithin(const QImage &raster, const QRectF &canvas)
{
    const QRect area(onRaster(canvas.topLeft()), onRaster(canvas.bottomRight()));
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (greyOf(raster.pixel(x, y)) < greyOf(darkest))
                darkest = raster.pixel(x, y);
    return darkest;
}

// Pixels of the board's green, or any green at all: none belongs on paper.
int greenPixels(const QImage &raster)
{
    int green = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb p = raster.pixel(x, y);
            if (qGreen(p) > std::max(qRed(p), qBlue(p)) + 30)
                ++green;
        }
    return green;
}

QString dateInFooter()
{
    const QDate today = QDate::currentDate();
    return QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
}

// The readout's rows on the initial figure.
const QStringList readoutRows{
    QStringLiteral("AB ≈ 3.6　　AB′ ≈ 3.2"),
    QStringLiteral("BC ≈ 7.2　　B′C′ ≈ 6.3"),
    QStringLiteral("AB : BC = 1 : 2　＝　AB′ : B′C′ = 1 : 2"),
};

// Saves where the test says and keeps what the board proposed and told,
// and what it was saving as it told it.
struct SavingPages : SavingTo
{
    QStringList proposed;
    QList<SavedFile> savingWhenTold;

    QString chooseFile(const QString &proposedPath) override
    {
        proposed << proposedPath;
        return path;
    }
    void showFailure(const QString &message) override
    {
        savingWhenTold << saving();
        SavingTo::showFailure(message);
    }
};

// Prints as the teacher who chooses to print to a PDF file in the system's
// dialog does: the printer as the dialog first shows it, its output a file.
struct PrintingToFile : PrintDialogs
{
    QString path;
    int asked = 0;
    bool cancel = false;

    void print(const QPageLayout &layout, const PaintPage &paint) override
    {
        ++asked;
        if (cancel)
            return;
        QPrinter printer(QPrinter::HighResolution);
        DesktopPrintDialogs::prepare(printer, layout);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        paint(printer);
    }
};

// The readout on the board, and on the page if it is.
enum class Shown { off, with, without };

} // namespace

// "印刷用に保存…" and "印刷…" on the real window: a worksheet of one A4 page
// in landscape, read back with Poppler's tools as a viewer reads it: its
// text, its pixels, and its pictures (none: it is drawn in outlines).
class TestPrintPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageIsOneA4PageInLandscape();
    void textHasLabelsReadoutAndDate_data();
    void textHasLabelsReadoutAndDate();
    void figurePrintsBlackOnWhiteWhereTheBoardHasIt();
    void gridPrintsLightGrey();
    void writingPrintsInDarkInks();
    void pageHoldsNoPictures();
    void screenStaysAsItWas();
    void failureIsToldAsThePicturesIs();
    void cancelledQuestionSavesNothing();
    void notOfferedWhileAButtonIsHeld();
    void printingGoesThroughThePrintDialog();

private:
    // Saves the page as the teacher does, answering the question if it is
    // asked; the PDF's path.
    QString savePage(Shown readout = Shown::off);
    void showReadout();

    std::unique_ptr<ShownBoard> board;
    SavingPages *dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestPrintPage::init()
{
    board = std::make_unique<ShownBoard>();
    folder = std::make_unique<QTemporaryDir>();
    auto answering = std::make_unique<SavingPages>();
    answering->path = folder->filePath(QStringLiteral("worksheet.pdf"));
    dialogs = answering.get();
    board->form.setSaveDialogs(std::move(answering));
}

void TestPrintPage::cleanup()
{
    dialogs = nullptr;
    board.reset();
    folder.reset();
}

void TestPrintPage::showReadout()
{
    if (!board->form.board().readout().shown)
        boardCommand(board->form, QStringLiteral("長さと比"))->trigger();
    QVERIFY(board->form.board().readout().shown);
}

QString TestPrintPage::savePage(Shown readout)
{
    if (readout != Shown::off)
        showReadout();
    QAction *save = boardCommand(board->form, QStringLiteral("印刷用に保存…"));
    if (!save)
        return {};
    save->trigger();
    Question *question = board->form.printCommands().question();
    // Asked only where there is a readout to leave out.
    if ((question != nullptr) != (readout != Shown::off))
        return {};
    if (question) {
        if (question->buttons().size() != 3)
            return {};
        QTest::mouseClick(question->buttons()[readout == Shown::with ? 0 : 1], Qt::LeftButton);
    }
    if (!QFileInfo::exists(dialogs->path))
        return {};
    // Kept to look at, if asked.
    if (const QString keep = qEnvironmentVariable("BOARD_PRINT_KEEP"); !keep.isEmpty())
        QFile::copy(dialogs->path, QDir(keep).filePath(QStringLiteral("%1-%2.pdf").arg(
                                       QTest::currentTestFunction(), QTest::currentDataTag())));
    return dialogs->path;
}

void TestPrintPage::pageIsOneA4PageInLandscape()
{
    const QString pdf = savePage();
    QVERIFY(!pdf.isEmpty());
    QVERIFY(dialogs->failures.isEmpty());
    QCOMPARE(dialogs->proposed.size(), 1);
    // Named as the picture is, after the lesson's date and time.
    QVERIFY2(QRegularExpression(QStringLiteral("/平行線と線分の比-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.pdf$"))
                 .match(dialogs->proposed.front())
                 .hasMatch(),
             qPrintable(dialogs->proposed.front()));

    const QString info = QString::fromUtf8(run(QStringLiteral(BOARD_PDFINFO), {pdf}));
    QVERIFY2(isOneA4PageInLandscape(info), qPrintable(info));
}

void TestPrintPage::textHasLabelsReadoutAndDate_data()
{
    QTest::addColumn<int>("readout");
    QTest::addColumn<bool>("rowsPrinted");
    QTest::newRow("readout off") << int(Shown::off) << false;
    QTest::newRow("with the readout") << int(Shown::with) << true;
    QTest::newRow("without the readout") << int(Shown::without) << false;
}

void TestPrintPage::textHasLabelsReadoutAndDate()
{
    QFETCH(int, readout);
    QFETCH(bool, rowsPrinted);
    const QString pdf = savePage(Shown(readout));
    QVERIFY(!pdf.isEmpty());
    const QString text = textOf(pdf);
    for (const char *label : {"Ａ", "Ｂ", "Ｃ", "Ｂ'", "Ｃ'"})
        QVERIFY2(text.contains(QString::fromUtf8(label)), qPrintable(label + (": " + text)));
    // A' is A on the initial figure: no label of its own.
    QVERIFY2(!text.contains(QStringLiteral("Ａ'")), qPrintable(text));
    for (const QString &row : readoutRows)
        QVERIFY2(text.contains(row.simplified()) == rowsPrinted,
                 qPrintable(row + QStringLiteral(": ") + text));
    QVERIFY2(text.contains(QStringLiteral("相似と比 平行線と線分の比")), qPrintable(text));
    QVERIFY2(text.contains(dateInFooter()), qPrintable(text));
}

// Where the board has its lines, after a drag of p: black on white.
void TestPrintPage::figurePrintsBlackOnWhiteWhereTheBoardHasIt()
{
    board->driver.dragFromRest({30, 275}, {30, 225});
    QCOMPARE(board->form.board().figure().state.pY, 225.0);
    const QString pdf = savePage();
    QVERIFY(!pdf.isEmpty());
    const QImage raster = rasterOf(pdf);
    // A4 in landscape at 50 dots an inch.
    QCOMPARE(raster.size(), QSize(585, 414));
    QCOMPARE(greenPixels(raster), 0);

    // p at its new height, not at its old; q and r; ℓ and m halfway down to q.
    QVERIFY(darkestNear(raster, {600, 225}) < 60);
    QCOMPARE(darkestNear(raster, {600, 275}), 255);
    QVERIFY(darkestNear(raster, {600, 350}) < 60);
    QVERIFY(darkestNear(raster, {600, 500}) < 60);
    // ℓ from (400, 125) to (100, 575); m from (250, 125) to (400, 575).
    QVERIFY(darkestNear(raster, {350, 200}) < 60);
    QVERIFY(darkestNear(raster, {275, 200}) < 60);
    // The parallel marks on r, from (680, 500) to (660, 510) and (660, 490),
    // black as the rest of the figure.
    QVERIFY(darkestNear(raster, {662, 509}) < 60);
    QVERIFY(darkestNear(raster, {662, 491}) < 60);
    // The labels, and the name pictures of ℓ and r.
    QVERIFY(greyOf(darkestWithin(raster, {170.67, 469, 23, 29})) < 60); // Ｃ
    QVERIFY(greyOf(darkestWithin(raster, {400, 135, 24, 34})) < 60);    // ℓ
    QVERIFY(greyOf(darkestWithin(raster, {50, 470, 24, 27})) < 60);     // r
    // Paper where the board is bare.
    QCOMPARE(greyOf(darkestWithin(raster, {500, 20, 250, 80})), 255);
    QCOMPARE(greyOf(darkestWithin(raster, {450, 540, 300, 80})), 255);
}

void TestPrintPage::gridPrintsLightGrey()
{
    board->driver.click(board->c().gridButton);
    const QString pdf = savePage();
    QVERIFY(!pdf.isEmpty());
    const QImage raster = rasterOf(pdf);
    // Solid grid lines where nothing else is: y = 50 and x = 700.
    for (const QPointF at : {QPointF(520, 50), QPointF(620, 50), QPointF(700, 80)}) {
        const int grey = darkestNear(raster, at);
        QVERIFY2(grey > 120 && grey < 240, qPrintable(QString::number(grey)));
    }
    // Between the lines, paper.
    QCOMPARE(greyOf(darkestWithin(raster, {505, 30, 15, 15})), 255);
}

// Each pen's stroke dark, apart from the others in its hue; the eraser
// leaves paper where it went.
void TestPrintPage::writingPrintsInDarkInks()
{
    ShownBoard &b = *board;
    QVERIFY(b.enter(Mode::memo));
    const std::array<double, 3> heights{560, 585, 610};
    for (std::size_t pen = 0; pen < 3; ++pen) {
        b.driver.click(b.c().penButtons[4 + pen]); // thick red, yellow, blue
        b.driver.drag({450, heights[pen]}, {740, heights[pen]}, 8);
    }
    b.driver.click(b.c().penButtons[7]); // the wide eraser across them all
    b.driver.drag({700, 545}, {700, 625}, 8);
    boardCommand(b.form, QStringLiteral("太字 白"))->trigger();
    b.driver.drag({450, 520}, {740, 520}, 8);
    const QString pdf = savePage();
    QVERIFY(!pdf.isEmpty());
    const QImage raster = rasterOf(pdf);
    QCOMPARE(greenPixels(raster), 0);
    std::array<QRgb, 3> inks{};
    for (std::size_t pen = 0; pen < 3; ++pen) {
        inks[pen] = darkestWithin(raster, {500, heights[pen] - 4, 150, 8});
        QVERIFY2(greyOf(inks[pen]) < 110, qPrintable(QString::number(greyOf(inks[pen]))));
        QCOMPARE(greyOf(darkestWithin(raster, {695, heights[pen] - 4, 10, 8})), 255);
    }
    // The white chalk a grey: dark on paper, and not the figure's black.
    const QRgb chalk = darkestWithin(raster, {500, 516, 150, 8});
    QVERIFY2(greyOf(chalk) > 80 && greyOf(chalk) < 140, qPrintable(QString::number(greyOf(chalk))));
    QVERIFY(std::abs(qRed(chalk) - qBlue(chalk)) < 12);
    const QRgb red = inks[0], yellow = inks[1], blue = inks[2];
    QVERIFY(qRed(red) > qBlue(red) + 60);
    QVERIFY(qRed(yellow) > qBlue(yellow) + 60 && qGreen(yellow) > qGreen(red) + 40);
    QVERIFY(qBlue(blue) > qRed(blue) + 60);
}

// Lines, letters, name pictures, the readout and the writing are outlines:
// sharp at any printer's resolution.
void TestPrintPage::pageHoldsNoPictures()
{
    ShownBoard &b = *board;
    QVERIFY(b.enter(Mode::memo));
    b.driver.drag({450, 580}, {740, 600}, 8);
    const QString pdf = savePage(Shown::with);
    QVERIFY(!pdf.isEmpty());
    const QStringList listed =
        QString::fromUtf8(run(QStringLiteral(BOARD_PDFIMAGES), {QStringLiteral("-list"), pdf}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The heading and its rule, and no picture.
    QCOMPARE(listed.size(), 2);
    // Its letters are embedded, each font with the map back to its text.
    const QStringList fonts = QString::fromUtf8(run(QStringLiteral(BOARD_PDFFONTS), {pdf}))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(fonts.size() > 2 && fonts[2].startsWith(QStringLiteral("IPAPMincho")),
             qPrintable(fonts.join(QLatin1Char('\n'))));
    const QRegularExpression embeddedWithText(QStringLiteral(" yes +(yes|no) +yes +\\d"));
    for (const QString &font : fonts.mid(2))
        QVERIFY2(embeddedWithText.match(font).hasMatch(), qPrintable(font));
}

// The print colours are the page's alone, and a page without the readout
// leaves it on the board.
void TestPrintPage::screenStaysAsItWas()
{
    showReadout();
    board->driver.click(board->c().gridButton);
    const QImage before = board->driver.canvasImage();
    QVERIFY(!savePage(Shown::without).isEmpty());
    QVERIFY(board->form.board().readout().shown);
    QTest::qWait(50);
    QCOMPARE(board->driver.canvasImage(), before);
}

void TestPrintPage::failureIsToldAsThePicturesIs()
{
    // A name without a suffix takes ".pdf".
    dialogs->path = folder->filePath(QStringLiteral("worksheet"));
    boardCommand(board->form, QStringLiteral("印刷用に保存…"))->trigger();
    QVERIFY(QFileInfo::exists(folder->filePath(QStringLiteral("worksheet.pdf"))));
    QVERIFY(dialogs->failures.isEmpty());

    const QString missing = folder->filePath(QStringLiteral("gone/worksheet.pdf"));
    dialogs->path = missing;
    boardCommand(board->form, QStringLiteral("印刷用に保存…"))->trigger();
    QCOMPARE(dialogs->failures.size(), 1);
    QVERIFY2(dialogs->failures.front().startsWith(
                 QStringLiteral("「%1」に保存できませんでした。\n保存先のフォルダーがありません。")
                     .arg(missing)),
             qPrintable(dialogs->failures.front()));
    // Told under the page's name; the picture's saves are named as before.
    QCOMPARE(dialogs->savingWhenTold, QList<SavedFile>{SavedFile::printPage});
    QCOMPARE(dialogs->saving(), SavedFile::picture);
}

void TestPrintPage::cancelledQuestionSavesNothing()
{
    showReadout();
    for (const bool byEscape : {false, true}) {
        boardCommand(board->form, QStringLiteral("印刷用に保存…"))->trigger();
        QPointer<Question> question = board->form.printCommands().question();
        QVERIFY(question);
        QCOMPARE(question->buttons().size(), std::size_t(3));
        QCOMPARE(question->buttons()[2]->text(), QStringLiteral("戻る"));
        if (byEscape)
            QTest::keyClick(question->buttons().front(), Qt::Key_Escape);
        else
            QTest::mouseClick(question->buttons()[2], Qt::LeftButton);
        QTRY_VERIFY(!question);
    }
    QVERIFY(dialogs->proposed.isEmpty());
    QVERIFY(!QFileInfo::exists(dialogs->path));
}

// A dialog opened during a hold would take its release, as for the picture.
void TestPrintPage::notOfferedWhileAButtonIsHeld()
{
    QAction *save = boardCommand(board->form, QStringLiteral("印刷用に保存…"));
    QAction *print = boardCommand(board->form, QStringLiteral("印刷…"));
    QVERIFY(save && print);
    board->driver.press({600, 600});
    QVERIFY(!save->isEnabled() && !print->isEnabled());
    save->trigger();
    QVERIFY(dialogs->proposed.isEmpty());
    board->driver.release({600, 600});
    QVERIFY(save->isEnabled() && print->isEnabled());
}

// The print dialog itself cannot be driven; the page it prints can, on the
// printer as the dialog first shows it, printing to a PDF file.
void TestPrintPage::printingGoesThroughThePrintDialog()
{
    auto printing = std::make_unique<PrintingToFile>();
    PrintingToFile &printer = *printing;
    printer.path = folder->filePath(QStringLiteral("printed.pdf"));
    board->form.printCommands().setPrintDialogs(std::move(printing));
    QAction *print = boardCommand(board->form, QStringLiteral("印刷…"));
    QVERIFY(print);
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    printer.cancel = true;
    print->trigger();
    QCOMPARE(printer.asked, 1);
    QVERIFY(!QFileInfo::exists(printer.path));

    printer.cancel = false;
    showReadout();
    print->trigger();
    Question *question = board->form.printCommands().question();
    QVERIFY(question);
    QTest::mouseClick(question->buttons()[0], Qt::LeftButton);
    QCOMPARE(printer.asked, 2);
    QVERIFY(QFileInfo::exists(printer.path));
    const QString info = QString::fromUtf8(run(QStringLiteral(BOARD_PDFINFO), {printer.path}));
    QVERIFY2(isOneA4PageInLandscape(info), qPrintable(info));
    const QString text = textOf(printer.path);
    QVERIFY2(text.contains(QStringLiteral("Ｂ'")), qPrintable(text));
    QVERIFY2(text.contains(readoutRows.back().simplified()), qPrintable(text));
    QVERIFY2(text.contains(dateInFooter()), qPrintable(text));
    const QImage raster = rasterOf(printer.path);
    QVERIFY(darkestNear(raster, {600, 350}) < 60);
    QCOMPARE(greenPixels(raster), 0);
}

QTEST_MAIN(TestPrintPage)
#include "test_print_page.moc"

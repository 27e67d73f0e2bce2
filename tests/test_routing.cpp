#include "BoardDriver.h"

#include "app/BoardWindow.h"
#include "figure/Figure.h"
#include "figure/FigureDrag.h"
#include "tools/Grid.h"
#include "tools/MemoPen.h"
#include "tools/StraightLines.h"
#include "ui/Canvas.h"
#include "ui/CanvasLine.h"
#include "ui/Captions.h"
#include "ui/OptionButton.h"
#include "ui/PictureObject.h"
#include "ui/TextLabel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// How presses, moves and releases on the canvas reach the figure and the
// tools, what they leave in lastX and lastY, and the buttons that act in
// every mode: the reset and the extension toggles.
class TestRouting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftPressInFigureModeStoresNoPosition();
    void pressesOfOtherButtonsStore_data();
    void pressesOfOtherButtonsStore();
    void movesStoreWithNoButtonHeld();
    void releaseStoresNothing();
    void rightPressResetsThenStores_data();
    void rightPressResetsThenStores();
    void quickSecondPressIsAPress();
    void pressOnPictureOrLabelNeverReachesTheCanvas_data();
    void pressOnPictureOrLabelNeverReachesTheCanvas();
    void canvasKeepsThePointerOverObjects();
    void lostReleaseDoesNotKeepThePointer();
    void dragFollowsThePointerOutsideTheWindow();
    void extensionTogglesInEveryMode_data();
    void extensionTogglesInEveryMode();
    void resetButtonRestoresTheInitialScreen();
    void exitEndsTheProgram();

private:
    void enterMode(const QString &mode);
    void lastPointerIs(double x, double y);

    std::unique_ptr<BoardWindow> form;
    std::unique_ptr<BoardDriver> driver;
};

void TestRouting::init()
{
    form = std::make_unique<BoardWindow>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    driver = std::make_unique<BoardDriver>(*form);
}

void TestRouting::cleanup()
{
    driver.reset();
    form.reset();
}

void TestRouting::enterMode(const QString &mode)
{
    if (mode == "memo")
        driver->click(form->controls().memoButton);
    else if (mode == "line")
        driver->click(form->controls().linesButton);
    QCOMPARE(form->mode() == Mode::memo, mode == "memo");
    QCOMPARE(form->mode() == Mode::lines, mode == "line");
}

void TestRouting::lastPointerIs(double x, double y)
{
    QCOMPARE(form->lastPointer().lastX, x);
    QCOMPARE(form->lastPointer().lastY, float(y));
}

void TestRouting::leftPressInFigureModeStoresNoPosition()
{
    driver->move({123.25, 456.75});
    driver->press({30, 350});
    lastPointerIs(123.25, 456.75);
    QCOMPARE(int(form->drag().dragMode()), 2);
    // The first move of the drag measures from where the pointer last was.
    driver->move({30, 360});
    QCOMPARE(form->figure().state().qY, 350 + (360 - 456.75));
}

void TestRouting::pressesOfOtherButtonsStore_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("button");
    QTest::newRow("middle, figure mode") << "figure" << int(Qt::MiddleButton);
    QTest::newRow("middle, memo mode") << "memo" << int(Qt::MiddleButton);
    QTest::newRow("middle, line mode") << "line" << int(Qt::MiddleButton);
    QTest::newRow("back button, figure mode") << "figure" << int(Qt::BackButton);
    QTest::newRow("left, memo mode") << "memo" << int(Qt::LeftButton);
    QTest::newRow("left, line mode") << "line" << int(Qt::LeftButton);
}

void TestRouting::pressesOfOtherButtonsStore()
{
    QFETCH(QString, mode);
    QFETCH(int, button);
    enterMode(mode);
    driver->press({30.5, 350.25}, Qt::MouseButton(button));
    lastPointerIs(30.5, 350.25);
    // Only a left press in figure mode grabs, and a middle press resets nothing.
    QCOMPARE(int(form->drag().dragMode()), 0);
    QCOMPARE(form->mode() == Mode::memo, mode == "memo");
    QCOMPARE(form->mode() == Mode::lines, mode == "line");
}

void TestRouting::movesStoreWithNoButtonHeld()
{
    driver->move({10.125, 20.375});
    lastPointerIs(10.125, 20.375);
    driver->move({-40, 900});
    lastPointerIs(-40, 900);
    QCOMPARE(form->figure().state().pY, 275.0);
}

void TestRouting::releaseStoresNothing()
{
    driver->move({200, 200});
    driver->press({210, 220}, Qt::MiddleButton);
    driver->release({300, 300}, Qt::MiddleButton);
    lastPointerIs(210, 220);
}

void TestRouting::rightPressResetsThenStores_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("figure mode") << "figure";
    QTest::newRow("memo mode") << "memo";
    QTest::newRow("line mode") << "line";
}

void TestRouting::rightPressResetsThenStores()
{
    QFETCH(QString, mode);
    const Controls &c = form->controls();
    driver->click(c.gridButton);
    QTest::mouseClick(c.slotBoxes[1], Qt::LeftButton);
    driver->clickObject(form->figure().items().ell.namePicture);
    enterMode(mode);

    driver->press({612.5, 77.25}, Qt::RightButton);
    lastPointerIs(612.5, 77.25);
    QVERIFY(form->mode() != Mode::memo);
    QVERIFY(form->mode() != Mode::lines);
    QVERIFY(!form->grid().gridOn());
    QVERIFY(!hasBoldCaption(c.memoButton) && !hasBoldCaption(c.gridButton) &&
            !hasBoldCaption(c.linesButton));
    QVERIFY(!c.slotBoxes[1]->isChecked());
    QVERIFY(!form->figure().state().ell.extensionShown);
    for (OptionButton *option : c.penButtons)
        QVERIFY(!option->isEnabled());
    for (OptionButton *option : c.lineColorButtons)
        QVERIFY(!option->isEnabled());

    // The release that follows arrives in figure mode.
    driver->release({612.5, 77.25}, Qt::RightButton);
    QCOMPARE(int(form->drag().dragMode()), 0);
}

void TestRouting::quickSecondPressIsAPress()
{
    // The second press of a double-click grabs q like the first.
    driver->press({30, 350});
    driver->release({30, 350});
    QCOMPARE(int(form->drag().dragMode()), 0);
    driver->doubleClick({30, 350});
    QCOMPARE(int(form->drag().dragMode()), 2);
    driver->release({30, 350});

    // A quick second right click resets like the first.
    driver->click(form->controls().gridButton);
    driver->doubleClick({500, 500}, Qt::RightButton);
    QVERIFY(!form->grid().gridOn());
    lastPointerIs(500, 500);
}

void TestRouting::pressOnPictureOrLabelNeverReachesTheCanvas_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("index");
    QTest::newRow("left on the l picture, inside l's zone") << int(Qt::LeftButton) << true << 0;
    QTest::newRow("right on the q picture") << int(Qt::RightButton) << true << 3;
    QTest::newRow("middle on the r picture") << int(Qt::MiddleButton) << true << 4;
    QTest::newRow("left on B', inside the copy's zone") << int(Qt::LeftButton) << false << 4;
    QTest::newRow("right on A") << int(Qt::RightButton) << false << 0;
}

void TestRouting::pressOnPictureOrLabelNeverReachesTheCanvas()
{
    QFETCH(int, button);
    QFETCH(bool, picture);
    QFETCH(int, index);
    const Figure &f = form->figure();
    const QGraphicsItem *object = picture ? static_cast<const QGraphicsItem *>(f.items().namePictures()[std::size_t(index)])
                                          : f.items().pointLabels[std::size_t(index)];
    const QPointF on = object->sceneBoundingRect().center();
    driver->click(form->controls().gridButton); // a reset would hide the grid
    driver->move({5, 5});
    QSignalSpy canvasPresses(form->controls().canvas, &Canvas::pressed);

    driver->press(on, Qt::MouseButton(button));
    QCOMPARE(canvasPresses.count(), 0);
    QCOMPARE(int(form->drag().dragMode()), 0);
    QVERIFY(form->grid().gridOn());
    // Its moves and its release belong to the object too.
    driver->move(on + QPointF(40, 40));
    driver->release(on + QPointF(40, 40), Qt::MouseButton(button));
    lastPointerIs(5, 5);
    QVERIFY(!form->figure().state().ell.extensionShown);
    // Afterwards the canvas has the pointer again.
    driver->move({6, 7});
    lastPointerIs(6, 7);
}

void TestRouting::canvasKeepsThePointerOverObjects()
{
    // From a press on the canvas until its release, presses of other buttons
    // belong to the canvas, even over a label.
    driver->click(form->controls().gridButton);
    driver->move({30, 350});
    driver->press({30, 350});
    const QPointF onA = form->figure().items().pointLabels[0]->sceneBoundingRect().center();
    driver->press(onA, Qt::RightButton);
    QVERIFY(!form->grid().gridOn());
    lastPointerIs(onA.x(), onA.y());
    driver->release(onA, Qt::RightButton);
    driver->release(onA);
}

void TestRouting::lostReleaseDoesNotKeepThePointer()
{
    // The release of this press never comes, as when another program takes
    // the pointer mid-drag; the next first press over a picture is its own.
    driver->press({600, 100});
    QSignalSpy canvasPresses(form->controls().canvas, &Canvas::pressed);
    driver->press(form->figure().items().ell.namePicture->sceneBoundingRect().center());
    QCOMPARE(canvasPresses.count(), 0);
    QCOMPARE(int(form->drag().dragMode()), 0);
}

void TestRouting::dragFollowsThePointerOutsideTheWindow()
{
    // Through the window, as the platform delivers them: the implicit grab
    // keeps moves and the release with the canvas far beyond its edges.
    QWindow *window = form->windowHandle();
    const QPoint canvasOrigin = form->controls().canvas->mapTo(form.get(), QPoint(0, 0));
    QTest::mouseMove(window, canvasOrigin + QPoint(30, 340));
    QTest::mousePress(window, Qt::LeftButton, {}, canvasOrigin + QPoint(30, 340));
    QCOMPARE(int(form->drag().dragMode()), 2);
    QTest::mouseMove(window, canvasOrigin + QPoint(-200, 900));
    QCOMPARE(form->figure().state().qY, 350.0 + 560);
    lastPointerIs(-200, 900);
    QTest::mouseRelease(window, Qt::LeftButton, {}, canvasOrigin + QPoint(-200, 900));
    QCOMPARE(int(form->drag().dragMode()), 0);
    QCOMPARE(form->figure().items().parallels[1]->color(), QColor(255, 255, 255));
}

void TestRouting::extensionTogglesInEveryMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("figure mode") << "figure";
    QTest::newRow("memo mode") << "memo";
    QTest::newRow("line mode") << "line";
}

void TestRouting::extensionTogglesInEveryMode()
{
    QFETCH(QString, mode);
    enterMode(mode);
    const Figure &f = form->figure();
    const QPoint onEllExtension(433, 75), onMExtension(233, 75);
    const QColor white(255, 255, 255), green(0, 128, 0);

    driver->clickObject(f.items().ell.namePicture);
    QVERIFY(f.state().ell.extensionShown);
    QVERIFY(f.items().ell.extension->isVisible());
    QCOMPARE(driver->canvasImage().pixelColor(onEllExtension), white);
    driver->clickObject(f.items().m.namePicture);
    QVERIFY(f.state().m.extensionShown);
    QCOMPARE(driver->canvasImage().pixelColor(onMExtension), white);

    driver->clickObject(f.items().ell.namePicture);
    driver->clickObject(f.items().m.namePicture);
    QVERIFY(!f.state().ell.extensionShown);
    QVERIFY(!f.state().m.extensionShown);
    QCOMPARE(driver->canvasImage().pixelColor(onEllExtension), green);
    QCOMPARE(driver->canvasImage().pixelColor(onMExtension), green);

    // The pictures of p, q and r change nothing, and no click draws or lays a line.
    const QImage before = driver->canvasImage();
    for (std::size_t i = 2; i < 5; ++i)
        driver->clickObject(f.items().namePictures()[i]);
    QCOMPARE(driver->canvasImage(), before);
    QVERIFY(!form->memo().penDown());
    QVERIFY(!form->lines().lineDrawing());
    QCOMPARE(form->mode() == Mode::memo, mode == "memo");
    QCOMPARE(form->mode() == Mode::lines, mode == "line");
}

void TestRouting::resetButtonRestoresTheInitialScreen()
{
    BoardWindow fresh;
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    const QImage initial = BoardDriver(fresh).canvasImage();

    const Controls &c = form->controls();
    const Figure &f = form->figure();
    driver->move({30, 275});
    driver->drag({30, 275}, {30, 200});
    driver->move({400, 125});
    driver->drag({400, 125}, {480, 125});
    driver->move({325, 350});
    driver->drag({325, 350}, {420, 350});
    driver->clickObject(f.items().ell.namePicture);
    driver->click(c.gridButton);
    driver->click(c.linesButton);
    driver->drag({100, 100}, {300, 120});
    driver->click(c.memoButton);
    driver->click(c.penButtons[7]);
    driver->drag({500, 500}, {600, 520});
    driver->click(c.penButtons[4]);
    driver->drag({500, 550}, {600, 560});
    QVERIFY(driver->canvasImage() != initial);

    driver->click(c.resetButton);
    QCOMPARE(f.state().pY, 275.0);
    QCOMPARE(f.state().ell.topX, 400.0);
    QCOMPARE(f.state().ell.bottomX, 100.0);
    QCOMPARE(f.state().xB, 250.0);
    QCOMPARE(int(f.state().copyHandleX), 325);
    QCOMPARE(f.items().copyOfM->x1(), 1000.0);
    QVERIFY(!f.state().ell.extensionShown);
    QVERIFY(form->mode() != Mode::memo);
    QCOMPARE(form->memo().penColor(), BoardColors::red); // the chosen pen stays chosen
    QCOMPARE(c.canvas->drawingWidth(), 3.0);
    QVERIFY(!c.slotBoxes[0]->isChecked());
    QCOMPARE(form->lines().slotLines()[0]->x1(), 1000.0);
    QCOMPARE(driver->canvasImage(), initial);
}

void TestRouting::exitEndsTheProgram()
{
    driver->click(form->controls().quitButton);
    QVERIFY(!form->isVisible());
}

QTEST_MAIN(TestRouting)
#include "test_routing.moc"

#include "Form1.h"

#include "../figure/Figure.h"
#include "../figure/FigureDrag.h"
#include "../platform/Platform.h"
#include "../tools/Grid.h"
#include "../tools/MemoPen.h"
#include "../tools/StraightLines.h"
#include "../ui/Canvas.h"
#include "../ui/Captions.h"
#include "../ui/Fonts.h"
#include "../ui/OptionButton.h"
#include "../ui/Palette.h"
#include "../ui/PictureObject.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>

namespace {

// Every packaged PNG size, compiled in: the window needs no icon theme, and
// reads no files.
QIcon boardIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setFont(BoardFonts::controls());
    QPalette background = palette();
    background.setColor(QPalette::Window, BoardColors::window);
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(822, 687);
    // The desktop finds the menu entry, and so the icon, by the desktop file
    // name; on Wayland it must be known before the window first shows.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOARD_APP_ID));
    setWindowIcon(boardIcon());

    controls_ = buildControls(this);
    QGraphicsScene &board = *controls_.gamen->scene();
    figure_ = std::make_unique<Figure>(board);
    drag_ = std::make_unique<FigureDrag>(*figure_, pointer_);
    memo_ = std::make_unique<MemoPen>(*controls_.gamen, pointer_, controls_.Command3,
                                      controls_.Option1);
    lines_ = std::make_unique<StraightLines>(board, controls_.Command5, controls_.Option2,
                                             controls_.Check1);
    memo_->setStraightLines(lines_.get());
    lines_->setMemoPen(memo_.get());
    connectControls();
    startUp();
}

Form1::~Form1() = default;

void Form1::connectControls()
{
    const Controls &c = controls_;
    connect(c.Command1, &QPushButton::clicked, this, &Form1::reset);
    connect(c.Command2, &QPushButton::clicked, this, [this] { Platform::endBoard(*this); });
    connect(c.Command3, &QPushButton::clicked, this, [this] { memo_->toggle(); });
    connect(c.Command4, &QPushButton::clicked, this, [this] { grid_->toggle(); });
    connect(c.Command5, &QPushButton::clicked, this, [this] { lines_->toggle(); });
    for (OptionButton *pen : c.Option1)
        connect(pen, &OptionButton::chosen, this, [this](int i) { memo_->selectPen(i); });
    for (OptionButton *color : c.Option2)
        connect(color, &OptionButton::chosen, this, [this](int i) { lines_->chooseColor(i); });
    // A box's value changes from a user's click or from code; either way the
    // box click runs, and setting the value it already has runs nothing.
    for (int i = 0; i < 5; ++i)
        connect(c.Check1[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { lines_->boxClicked(i); });
    for (int i = 0; i < 5; ++i)
        connect(figure_->Image1[static_cast<std::size_t>(i)], &PictureObject::clicked, this,
                [this, i] { figure_->clickPicture(i); });

    connect(c.gamen, &Canvas::pressed, this, &Form1::canvasPressed);
    connect(c.gamen, &Canvas::moved, this, &Form1::canvasMoved);
    connect(c.gamen, &Canvas::released, this, &Form1::canvasReleased);
}

void Form1::startUp()
{
    setWindowTitle(QStringLiteral("平行線と線分の比 (by j.Moravi)"));
    controls_.gamen->setDrawingWidth(3);
    grid_ = std::make_unique<Grid>(*controls_.gamen->scene(), controls_.Command4);
    memo_->penColor = 12;
    lines_->lineColor = 15;
    controls_.Option1[0]->select();
    controls_.Option2[3]->select();
    reset();
}

void Form1::reset()
{
    const Controls &c = controls_;
    c.gamen->setDrawingWidth(3);
    c.gamen->clear();
    setBoldCaption(c.Command3, false);
    setBoldCaption(c.Command4, false);
    setBoldCaption(c.Command5, false);
    grid_->hide();
    for (OptionButton *pen : c.Option1)
        pen->setEnabled(false);
    for (OptionButton *color : c.Option2)
        color->setEnabled(false);
    for (QCheckBox *box : c.Check1)
        box->setChecked(false);
    memo_->memoOn = 0;
    lines_->lineOn = 0;
    lines_->lineSlot = 0;
    drag_->dragMode = 0;
    grid_->gridOn = 0;
    // A reset in the middle of a stroke or a rubber band ends it, so that no
    // stroke or line follows the pointer later with no button held.
    memo_->penDown = 0;
    lines_->lineDrawing = 0;
    figure_->reset();
    lines_->parkAll();
}

bool Form1::inFigureMode() const
{
    return memo_->memoOn == 0 && lines_->lineOn == 0;
}

void Form1::canvasPressed(Qt::MouseButton button, QPointF position)
{
    const double x = position.x();
    const double y = position.y();
    if (button == Qt::LeftButton) {
        if (inFigureMode()) {
            // The press of a drag stores no position: the first move measures
            // from where the pointer was last seen.
            drag_->press(x, y);
            return;
        }
        memo_->press(x, y);
        lines_->press(x, y);
    }
    if (button == Qt::RightButton)
        reset();
    storePointer(position);
}

void Form1::canvasMoved(QPointF position)
{
    const double x = position.x();
    const double y = position.y();
    if (inFigureMode()) {
        drag_->move(x, y);
    } else {
        memo_->move(x, y);
        lines_->move(x, y);
    }
    storePointer(position);
}

void Form1::canvasReleased(QPointF position)
{
    if (inFigureMode()) {
        drag_->release();
        return;
    }
    memo_->release();
    lines_->release(position.x(), position.y());
}

void Form1::storePointer(QPointF position)
{
    pointer_.lastX = position.x();
    pointer_.lastY = static_cast<float>(position.y());
}

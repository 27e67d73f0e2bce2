#include "Figure.h"

#include "Formulas.h"
#include "NamePictures.h"

#include "../ui/CanvasLine.h"
#include "../ui/Fonts.h"
#include "../ui/Palette.h"
#include "../ui/PictureObject.h"
#include "../ui/Stacking.h"
#include "../ui/TextLabel.h"

#include <QGraphicsScene>

using Formulas::crossingX;
using Formulas::extensionEndX;
using Formulas::namePictureLeft;
using Formulas::pointLabelLeft;

namespace {

CanvasLine *addLine(QGraphicsScene &board, const QColor &color, int width)
{
    auto *line = new CanvasLine;
    line->setColor(color);
    line->setWidth(width);
    line->setZValue(Stacking::figureLines);
    board.addItem(line);
    return line;
}

// Height of each parallel's name picture above its line: p, q, r.
constexpr std::array<double, 3> namePictureRise{36, 34, 30};

} // namespace

Figure::Figure(QGraphicsScene &board)
{
    createLines(board);
    createNamePictures(board);
    createPointLabels(board);
}

void Figure::createLines(QGraphicsScene &board)
{
    for (auto &line : Line1)
        line = addLine(board, BoardColors::white, 4);
    Line2[0] = addLine(board, BoardColors::red, 4);
    Line2[0]->setEnds(1000, 125, 1000, 575);
    Line2[1] = addLine(board, BoardColors::white, 4);
    Line2[2] = addLine(board, BoardColors::white, 4);
    for (auto &mark : Line3)
        mark = addLine(board, BoardColors::yellow, 2);
}

void Figure::createNamePictures(QGraphicsScene &board)
{
    struct Letter
    {
        const char16_t *letter;
        int width, height;
    };
    static constexpr std::array<Letter, 5> letters{{
        {u"\u2113", 24, 34}, {u"m", 35, 24}, {u"p", 24, 34}, {u"q", 24, 31}, {u"r", 24, 27},
    }};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        Image1[i] = makeNamePicture(QString::fromUtf16(letters[i].letter), letters[i].width,
                                    letters[i].height);
        Image1[i]->setZValue(Stacking::picturesAndLabels);
        board.addItem(Image1[i]);
    }
}

void Figure::createPointLabels(QGraphicsScene &board)
{
    static const std::array<QString, 6> captions{
        QStringLiteral("Ａ"),  QStringLiteral("Ｂ"),  QStringLiteral("Ｃ"),
        QStringLiteral("Ａ'"), QStringLiteral("Ｂ'"), QStringLiteral("Ｃ'"),
    };
    for (std::size_t i = 0; i < captions.size(); ++i) {
        Label2[i] = new TextLabel(captions[i], BoardFonts::pointLabel(), BoardColors::white,
                                  BoardColors::board);
        Label2[i]->setZValue(Stacking::picturesAndLabels);
        board.addItem(Label2[i]);
    }
    Label2[3]->setTop(244);
}

void Figure::reset()
{
    setMembersToInitialValues();
    placeParallel(0, pY);
    placeParallel(1, qY);
    placeParallel(2, rY);
    placeTransversals();
    computeCrossings();
    placePointLabels();
    placeExtensions();

    Line2[1]->hide();
    Line2[2]->hide();
    ellExtShown = 0;
    mExtShown = 0;

    // The copy of m waits outside the canvas until it is first grabbed.
    Line2[0]->setX1(1000);
    Line2[0]->setX2(1000);
    Line2[0]->setColor(paletteColor(12));
}

void Figure::setMembersToInitialValues()
{
    pY = 275;
    qY = 350;
    rY = 500;
    ellTopX = 400;
    ellBotX = 100;
    ellTopY = 125;
    ellBotY = 575;
    mTopX = 250;
    mBotX = 400;
    mTopY = 125;
    mBotY = 575;
    copyTopX = 250;
    copyBotX = 400;
    copyTopY = 125;
    copyBotY = 575;
}

void Figure::placeParallel(int i, double y)
{
    const auto index = static_cast<std::size_t>(i);
    Line1[index]->setEnds(50, y, 750, y);
    Image1[index + 2]->setTop(y - namePictureRise[index]);
    Image1[index + 2]->setLeft(50);
    Line3[2 * index]->setEnds(680, y, 660, y + 10);
    Line3[2 * index + 1]->setEnds(680, y, 660, y - 10);
}

void Figure::placeTransversals()
{
    Line1[3]->setEnds(ellTopX, ellTopY, ellBotX, ellBotY);
    Image1[0]->setTop(ellTopY + 10);
    Image1[0]->setLeft(namePictureLeft(ellTopX, ellTopY, ellBotX, ellBotY, 0));
    Line1[4]->setEnds(mTopX, mTopY, mBotX, mBotY);
    Image1[1]->setTop(mTopY + 10);
    Image1[1]->setLeft(namePictureLeft(mTopX, mTopY, mBotX, mBotY, 25));
}

void Figure::computeCrossings()
{
    xA = crossingX(ellTopX, ellTopY, ellBotX, ellBotY, pY);
    xB = crossingX(ellTopX, ellTopY, ellBotX, ellBotY, qY);
    xBd = crossingX(mTopX, mTopY, mBotX, mBotY, qY);
    copyHandleX = xBd;
    xC = crossingX(ellTopX, ellTopY, ellBotX, ellBotY, rY);
    xCd = crossingX(mTopX, mTopY, mBotX, mBotY, rY);
}

void Figure::placePointLabels()
{
    Label2[0]->setLeft(pointLabelLeft(xA, ellTopX, ellTopY, ellBotX, ellBotY));
    Label2[0]->setTop(pY - 31);
    Label2[1]->setLeft(pointLabelLeft(xB, ellTopX, ellTopY, ellBotX, ellBotY));
    Label2[1]->setTop(qY - 31);
    Label2[2]->setLeft(pointLabelLeft(xC, ellTopX, ellTopY, ellBotX, ellBotY));
    Label2[2]->setTop(rY - 31);
    // A and A' are one point at the start, and "Ａ" names it.
    Label2[3]->setLeft(1000);
    Label2[4]->setLeft(pointLabelLeft(xBd, mTopX, mTopY, mBotX, mBotY));
    Label2[4]->setTop(qY - 31);
    Label2[5]->setLeft(pointLabelLeft(xCd, mTopX, mTopY, mBotX, mBotY));
    Label2[5]->setTop(rY - 31);
}

void Figure::placeExtensions()
{
    Line2[1]->setEnds(ellTopX, ellTopY, extensionEndX(ellTopX, ellTopY, ellBotX, ellBotY), 25);
    Line2[2]->setEnds(mTopX, mTopY, extensionEndX(mTopX, mTopY, mBotX, mBotY), 25);
}

void Figure::clickPicture(int i)
{
    if (i == 0) {
        ellExtShown = ellExtShown == 0 ? 1 : 0;
        Line2[1]->setVisible(ellExtShown == 1);
    } else if (i == 1) {
        mExtShown = mExtShown == 0 ? 1 : 0;
        Line2[2]->setVisible(mExtShown == 1);
    }
}

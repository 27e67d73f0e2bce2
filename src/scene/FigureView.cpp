/*
 * Builds the figure's canvas objects once and afterwards only moves, recolours and shows or hides
 * them. The constructor fills the table of item pointers and records the measured size of each
 * point label. Each show() passes those sizes with the snapshot to layOutFigure, keeps the
 * resulting layout and copies it onto the items. Items and layout entries are paired by array
 * index, so their orders must agree.
 */
#include "FigureView.h"

#include "CanvasLine.h"
#include "Fonts.h"
#include "NamePictures.h"
#include "PictureObject.h"
#include "PrintColors.h"
#include "Stacking.h"
#include "TextLabel.h"

#include "model/Palette.h"
#include "model/Parking.h"

#include <QGraphicsScene>

namespace {

// The scene takes ownership in addItem, so the returned pointer is only borrowed and is valid no
// longer than the scene keeps the item.
CanvasLine *addLine(QGraphicsScene &board, int width)
{
    auto *line = new CanvasLine;
    line->setColor(BoardColors::white);
    line->setWidth(width);
    line->setZValue(Stacking::figureLines);
    board.addItem(line);
    return line;
}

PictureObject *addNamePicture(QGraphicsScene &board, const QString &letter, QSizeF size)
{
    // The cast drops any fraction: a size of 30.8 by 40 would ask for a picture 30 by 40.
    PictureObject *picture = makeNamePicture(letter, static_cast<int>(size.width()),
                                             static_cast<int>(size.height()));
    picture->setZValue(Stacking::picturesAndLabels);
    board.addItem(picture);
    return picture;
}

void setEnds(CanvasLine &item, const QLineF &ends)
{
    item.setEnds(ends.x1(), ends.y1(), ends.x2(), ends.y2());
}

} // namespace

std::array<PictureObject *, 5> FigureItems::namePictures() const
{
    // show() pairs this order with the layout's namePictures, and createNamePictures takes its
    // sizes in the same order, so a change here must be made in all three.
    return {ell.namePicture, m.namePicture, parallelNames[0], parallelNames[1], parallelNames[2]};
}

std::array<CanvasLine *, 14> FigureItems::lines() const
{
    return {parallels[0],     parallels[1],     parallels[2],     ell.line,
            m.line,           copyOfM,          ell.extension,    m.extension,
            parallelMarks[0], parallelMarks[1], parallelMarks[2], parallelMarks[3],
            parallelMarks[4], parallelMarks[5]};
}

FigureView::FigureView(QGraphicsScene &board)
{
    createLines(board);
    createNamePictures(board);
    createPointLabels(board);
}

void FigureView::createLines(QGraphicsScene &board)
{
    for (auto &parallel : items_.parallels)
        parallel = addLine(board, 4);
    items_.ell.line = addLine(board, 4);
    items_.m.line = addLine(board, 4);
    items_.copyOfM = addLine(board, 4);
    items_.copyOfM->setEnds(parkedX, 125, parkedX, 575);
    items_.ell.extension = addLine(board, 4);
    items_.m.extension = addLine(board, 4);
    // On paper the marks are the figure's black, apart from the yellow pen's ink.
    for (auto &mark : items_.parallelMarks) {
        // The yellow replaces the white that addLine set, and it stays, since show() gives the
        // marks new ends but no colour.
        mark = addLine(board, 2);
        mark->setColor(BoardColors::yellow);
        mark->setPrintInk(PrintColors::figure);
    }
}

void FigureView::createNamePictures(QGraphicsScene &board)
{
    const auto &sizes = FigureNameSizes::namePictures;
    items_.ell.namePicture = addNamePicture(board, QStringLiteral("\u2113"), sizes[0]);
    items_.m.namePicture = addNamePicture(board, QStringLiteral("m"), sizes[1]);
    items_.parallelNames[0] = addNamePicture(board, QStringLiteral("p"), sizes[2]);
    items_.parallelNames[1] = addNamePicture(board, QStringLiteral("q"), sizes[3]);
    items_.parallelNames[2] = addNamePicture(board, QStringLiteral("r"), sizes[4]);
}

void FigureView::createPointLabels(QGraphicsScene &board)
{
    static const std::array<QString, 8> captions{
        QStringLiteral("Ａ"),  QStringLiteral("Ｂ"),  QStringLiteral("Ｃ"),
        QStringLiteral("Ａ'"), QStringLiteral("Ｂ'"), QStringLiteral("Ｃ'"),
        QStringLiteral("Ｄ"),  QStringLiteral("Ｅ"),
    };
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto *label = new TextLabel(captions[i], BoardFonts::pointLabel(), BoardColors::white,
                                    BoardColors::board);
        label->setZValue(Stacking::picturesAndLabels);
        board.addItem(label);
        items_.pointLabels[i] = label;
        // Measured from the label itself, so the layout works with the size really drawn; this
        // must happen before the first show().
        sizes_.pointLabels[i] = label->size();
    }
}

void FigureView::showLine(CanvasLine &item, const FigureLine &line)
{
    // Ends and colour are set even when the line is hidden, so it is already up to date when it
    // appears.
    setEnds(item, line.ends);
    item.setColor(line.color);
    item.setVisible(line.shown);
}

void FigureView::show(const FigureSnapshot &figure)
{
    layout_ = layOutFigure(figure, sizes_);
    for (std::size_t i = 0; i < 3; ++i)
        showLine(*items_.parallels[i], layout_.parallels[i]);
    showLine(*items_.ell.line, layout_.ell);
    showLine(*items_.m.line, layout_.m);
    showLine(*items_.copyOfM, layout_.copyOfM);
    showLine(*items_.ell.extension, layout_.ellExtension);
    showLine(*items_.m.extension, layout_.mExtension);
    for (std::size_t i = 0; i < items_.parallelMarks.size(); ++i)
        setEnds(*items_.parallelMarks[i], layout_.parallelMarks[i]);
    // Only the top left corner is used: pictures and labels keep the size they were created with.
    const auto pictures = items_.namePictures();
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->setPos(layout_.namePictures[i].topLeft());
    for (std::size_t i = 0; i < items_.pointLabels.size(); ++i)
        items_.pointLabels[i]->setPos(layout_.pointLabels[i].topLeft());
}

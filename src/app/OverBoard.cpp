#include "OverBoard.h"

#include "Presentation.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int fingerHeight = 44;
constexpr int windowHeight = 24;

int scaled(qreal length, qreal scale)
{
    return static_cast<int>(std::lround(length * scale));
}

} // namespace

OverBoard overBoard(const QWidget &window)
{
    const auto *presentation =
        window.findChild<Presentation *>(QString(), Qt::FindDirectChildrenOnly);
    OverBoard over;
    // On a page smaller than the board, the board is shown below its size;
    // what opens over it keeps at least its own, to stay legible.
    over.scale = std::max<qreal>(1, presentation ? presentation->scale() : 1);
    const bool fillsScreen = presentation && presentation->isFullScreen();
    over.buttonHeight =
        std::max(scaled(30, over.scale), fillsScreen ? fingerHeight : windowHeight);
    over.buttonWidth = std::max(scaled(88, over.scale), over.buttonHeight);
    return over;
}

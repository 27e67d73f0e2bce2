#include "ShownBoard.h"

#include "scene/FigureView.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

// The segments that "長さと比" marks on ℓ and m: in every order of the
// parallels, AB and A'B' (dark brown) and BC and B'C' (navy) are each seen
// from end to end, with the line's white beside it, also where the two lie
// over one another.
class TestSegmentMarks : public QObject
{
    Q_OBJECT

private slots:
    void seenEndToEndInEveryOrder_data();
    void seenEndToEndInEveryOrder();
};

namespace {

const QColor brown{60, 15, 0};
const QColor navy{0, 0, 70};

// ℓ from (400, 125) to (100, 575) and m from (250, 125) to (400, 575), as
// every row leaves them.
struct Line
{
    QPointF top, bottom;

    QPointF at(double y) const
    {
        const double t = (y - top.y()) / (bottom.y() - top.y());
        return top + t * (bottom - top);
    }
    QPointF across() const
    {
        const QLineF unit = QLineF(top, bottom).unitVector();
        return {-unit.dy(), unit.dx()};
    }
};

const Line ell{{400, 125}, {100, 575}};
const Line em{{250, 125}, {400, 575}};

// The pixels on a line across the transversal at the point, from 7 canvas
// pixels on one side to 7 on the other, each once, in order.
std::vector<QColor> profileAcross(const QImage &image, QPointF point, QPointF across)
{
    std::vector<QColor> profile;
    QPoint last(-1, -1);
    for (double d = -7; d <= 7; d += 0.25) {
        const QPointF p = point + d * across;
        const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
        if (pixel == last)
            continue;
        last = pixel;
        profile.push_back(image.pixelColor(pixel));
    }
    return profile;
}

// Across the segment at the point: its own colour, and beside it the line's
// own white, which no pen stroke or straight line over the line would show.
QString readAcross(const std::vector<QColor> &profile, const QColor &own)
{
    const auto has = [&profile](const QColor &c) {
        return std::find(profile.begin(), profile.end(), c) != profile.end();
    };
    if (!has(own))
        return QStringLiteral("its colour is not seen");
    if (!has(Qt::white))
        return QStringLiteral("the line's white is not seen beside it");
    return {};
}

} // namespace

void TestSegmentMarks::seenEndToEndInEveryOrder_data()
{
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<double>("pY");
    QTest::addColumn<double>("qY");
    const auto p = [](double to) { return QLineF(30, 275, 30, to); };
    const auto q = [](double to) { return QLineF(30, 350, 30, to); };
    // Top to bottom; r stays at 500.
    QTest::newRow("p, q, r") << QList<QLineF>{} << 275.0 << 350.0;
    QTest::newRow("q, p, r: p between q and r") << QList<QLineF>{p(420)} << 420.0 << 350.0;
    QTest::newRow("q, r, p: p below r") << QList<QLineF>{p(550)} << 550.0 << 350.0;
    QTest::newRow("p, r, q: q below r") << QList<QLineF>{q(560)} << 275.0 << 560.0;
    QTest::newRow("r, p, q") << QList<QLineF>{q(560), p(530)} << 530.0 << 560.0;
    QTest::newRow("r, q, p") << QList<QLineF>{q(530), p(570)} << 570.0 << 530.0;
    QTest::newRow("p on r: AB is BC") << QList<QLineF>{p(500)} << 500.0 << 350.0;
}

void TestSegmentMarks::seenEndToEndInEveryOrder()
{
    QFETCH(QList<QLineF>, drags);
    QFETCH(double, pY);
    QFETCH(double, qY);
    ShownBoard board;
    for (const QLineF &drag : drags)
        board.driver.dragFromRest(drag.p1(), drag.p2());
    QCOMPARE(board.form.board().figure().state.pY, pY);
    QCOMPARE(board.form.board().figure().state.qY, qY);
    QTest::keyClick(&board.form, Qt::Key_R);
    const QImage shown = board.driver.canvasImage();

    constexpr double rY = 500;
    // Clear of the ends, where the stripes round off and the other
    // transversal's marks may cross.
    constexpr double clearOfEnds = 8;
    struct Segment
    {
        const char *name;
        const Line &line;
        double fromY, toY;
        QColor color;
    };
    for (const Segment &s : {Segment{"AB", ell, pY, qY, brown}, Segment{"BC", ell, qY, rY, navy},
                             Segment{"A'B'", em, pY, qY, brown},
                             Segment{"B'C'", em, qY, rY, navy}}) {
        const QLineF along(s.line.at(s.fromY), s.line.at(s.toY));
        for (double d = clearOfEnds; d <= along.length() - clearOfEnds; d += 1) {
            const QPointF point = along.pointAt(d / along.length());
            const QString fault = readAcross(profileAcross(shown, point, s.line.across()), s.color);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 at (%2, %3): %4")
                                                     .arg(QLatin1String(s.name))
                                                     .arg(point.x())
                                                     .arg(point.y())
                                                     .arg(fault)));
        }
    }
}

QTEST_MAIN(TestSegmentMarks)
#include "test_segment_marks.moc"

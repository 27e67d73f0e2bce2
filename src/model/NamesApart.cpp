/*
 * Settles the names greedily: each chosen place joins the taken boxes before the next name is
 * tried and is not moved again, so the order of the names is their priority.
 */
#include "NamesApart.h"

#include <limits>

namespace {

// Boxes that only touch the place add nothing; where two boxes overlap each other, the shared part
// counts twice.
double coveredArea(const QRectF &place, const std::vector<QRectF> &taken)
{
    double area = 0;
    for (const QRectF &box : taken) {
        const QRectF both = place.intersected(box);
        if (both.width() > 0 && both.height() > 0)
            area += both.width() * both.height();
    }
    return area;
}

std::size_t leastCovering(const NamePlaces &places, const std::vector<QRectF> &taken)
{
    std::size_t best = 0;
    double bestArea = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const double area = coveredArea(places[i], taken);
        if (area == 0)
            return i;
        // Strictly less, so that on a tie the earlier place wins.
        if (area < bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

} // namespace

std::vector<std::size_t> placeNamesApart(std::vector<QRectF> taken,
                                         const std::vector<NamePlaces> &names)
{
    std::vector<std::size_t> chosen;
    chosen.reserve(names.size());
    for (const NamePlaces &places : names) {
        // A name without places still gets an index, 0, to keep the result in step with names.
        const std::size_t i = places.empty() ? 0 : leastCovering(places, taken);
        chosen.push_back(i);
        if (!places.empty())
            taken.push_back(places[i]);
    }
    return chosen;
}

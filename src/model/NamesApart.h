#pragma once

#include <QRectF>

#include <cstddef>
#include <vector>

// The places where one name of the figure (a point label, a name picture)
// may stand, the one it stands at when nothing crowds it first.
using NamePlaces = std::vector<QRectF>;

// Takes the names in turn: each stands at the first of its places that
// covers none of the boxes taken before it (the fixed ones, then the names
// placed before it); where each of its places covers one, at the place that
// covers the least area of them. Gives the index of each name's place.
std::vector<std::size_t> placeNamesApart(std::vector<QRectF> taken,
                                         const std::vector<NamePlaces> &names);

// VX5PageLayoutAnchor: the rectangles that one link of a laid-out text covers, one per line.
#pragma once

#include "vx5/types/VX5Rect.h"

#include <vector>

class VX5XMLTree;

// One link (an "a" element) as the last pass laid it out: a rectangle for each line it touches,
// in text coordinates (before scrolling), in line order. The element lies in the texture's
// document and is not owned. Closed is set once the link's close event was laid out.
struct VX5PageLayoutAnchor
{
    const VX5XMLTree* element = nullptr;
    std::vector<VX5IntRect> rects;
    bool closed = false;
};

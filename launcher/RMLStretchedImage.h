// RMLStretchedImage: a picture of a given width composed from a left end, a repeated middle piece and a right
// end.
#pragma once

#include "RMLImage.h"

#include <cstdint>

// The left part at 0, the middle part repeated after it and the last piece stretched to meet the
// right part at width - its width; a missing part is left out (the middle needs all three). The
// height is the given one, or the tallest part's for 0.
RMLImage RMLComposeStretchedImage(const RMLImage& left, const RMLImage& middle, const RMLImage& right,
                                  int32_t width, int32_t height = 0);

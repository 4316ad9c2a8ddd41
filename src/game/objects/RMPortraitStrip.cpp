// RMPortraitStrip: the place and length of a holding's portrait strip in the bottom bar.
#include "game/objects/RMPortraitStrip.h"

namespace
{
constexpr double RightPanel = 0.196875;
constexpr double StockColumn = 0.121875;
constexpr double PillarGap = 0.0140625;
constexpr double Gap = 0.00625;
constexpr double StripLeft = 0.41093746;
} // namespace

float RMPortraitStrip::Length(float sceneWidth, bool besideStock)
{
    double length = static_cast<double>(sceneWidth) - RightPanel;
    if (besideStock)
        length -= StockColumn;
    return static_cast<float>(length - PillarGap - Gap - StripLeft);
}

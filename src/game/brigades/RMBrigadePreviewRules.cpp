// RMBrigadePreviewRules: the thresholds and small sums of an order being aimed.
#include "game/brigades/RMBrigadePreviewRules.h"

#include <algorithm>
#include <cmath>

// Turns cursor, camera and timing values into the small decisions a preview needs, keeping no
// state between calls. In a resize drag, HandleScreenDirection projects the handle through
// ProjectToDevice, ResizeIncrement weighs the cursor's move against that direction, and
// ResizeSteps cuts the sum into whole steps. The caller holds that sum and must take off the steps
// it has used, or they would count again next frame.
bool RMBrigadePreviewRules::HasLeftClick(const VX5Vector& click, const VX5Vector& cursor)
{
    return VX5Vector::DistanceSquared(click, cursor) > DragAwaySquared;
}

int32_t RMBrigadePreviewRules::ResizeSteps(float accumulated)
{
    // Converting NaN or infinity to an integer is undefined in C++, so such a sum gives no step.
    if (!std::isfinite(accumulated))
        return 0;
    // Floor, unlike a plain cast, leaves a rest of zero or more: -0.01 gives -1, and taking off -1
    // * 0.15 leaves 0.14.
    return static_cast<int32_t>(std::floor(accumulated / ResizeStep));
}

float RMBrigadePreviewRules::ResizeIncrement(const VX5Vector& screenDirection, const VX5Vector& cursorMove,
                                             float scale)
{
    // CosAngle answers 0 for a movement of length 0, so a still cursor never makes the amount NaN.
    const float cosine = screenDirection.CosAngle(cursorMove);
    // Only the angle counts, not how far the cursor moved, so one frame adds at most the scale
    // either way.
    return std::isfinite(cosine) ? cosine * scale : 0.0f;
}

bool RMBrigadePreviewRules::ProjectToDevice(const VX5Matrix& view, const VX5Matrix& projection,
                                            const VX5Vector3D& point, VX5Vector& out)
{
    const VX5Matrix both = VX5Matrix::Multiply(view, projection);
    const float x = point.x * both.m[0][0] + point.y * both.m[1][0] + point.z * both.m[2][0] + both.m[3][0];
    const float y = point.x * both.m[0][1] + point.y * both.m[1][1] + point.z * both.m[2][1] + both.m[3][1];
    const float w = point.x * both.m[0][3] + point.y * both.m[1][3] + point.z * both.m[2][3] + both.m[3][3];
    if (w == 0.0f || !std::isfinite(w))
        return false;
    out = VX5Vector(x / w, y / w);
    // A tiny w can still overflow the quotient.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

VX5Vector RMBrigadePreviewRules::HandleScreenDirection(const VX5Matrix& view, const VX5Matrix& projection,
                                                       const VX5Vector& p, const VX5Vector& d, float height)
{
    constexpr float Reach = 5.0f;
    VX5Vector from;
    VX5Vector to;
    if (!ProjectToDevice(view, projection, VX5Vector3D(p.y, height, p.x), from) ||
        !ProjectToDevice(view, projection, VX5Vector3D(p.y + Reach * d.y, height, p.x + Reach * d.x), to))
        return VX5Vector(0.0f, 0.0f);
    // Under perspective the direction depends on the place, hence two projected points rather than
    // a projected vector.
    VX5Vector direction = to - from;
    direction.Normalize();
    return direction;
}

VX5Vector RMBrigadePreviewRules::RotateAim(const VX5Vector& pivot, const VX5Vector& mouse, const VX5Vector& facing,
                                           float dirOffset)
{
    if (VX5Vector::DistanceSquared(mouse, pivot) < PivotSquared)
        return facing;
    VX5Vector aim = mouse - pivot;
    aim.Normalize();
    if (std::fabs(dirOffset) > DirOffsetThreshold)
    {
        // A positive offset turns x towards y: (1, 0) turned by a quarter circle becomes (0, 1).
        const float c = std::cos(dirOffset);
        const float s = std::sin(dirOffset);
        aim = VX5Vector(aim.x * c - aim.y * s, aim.x * s + aim.y * c);
    }
    return aim;
}

float RMBrigadePreviewRules::RibbonWidth(float cameraDistance)
{
    return std::clamp(cameraDistance * RibbonWidthPerDistance, RibbonWidthMin, RibbonWidthMax);
}

float RMBrigadePreviewRules::RibbonFade(float millisecondsSinceFinished)
{
    // At 300 ms this is (300 - 50) / 500 = 0.5.
    return std::clamp((millisecondsSinceFinished - RibbonFadeDelayMs) / RibbonFadeLengthMs, 0.0f, 1.0f);
}

bool RMBrigadePreviewRules::ShowsPathRibbon(float pathPosition, float width, float pathLength, bool debugMode)
{
    // With width 0.5 and length 10, the ribbon is gone from position 9 on.
    return debugMode || pathPosition + 2.0f * width < pathLength;
}

bool RMBrigadePreviewRules::ShowsOutlines(float cameraDistance, float maxSelectionDistance, float strategyBlend)
{
    // The slightest blend towards the strategy map already hides the outlines.
    return cameraDistance <= maxSelectionDistance && strategyBlend <= 0.0f;
}

// RMTooltipBox: the tooltip's placement, rest test and fade.
#include "game/hud/RMTooltipBox.h"

#include <algorithm>

// Stateless tooltip geometry: the background is the text plus a margin on both sides, and its size
// then decides whether a following box fits below the cursor.
VX5Vector RMTooltipBox::BackgroundSize(float textHeight, float margin)
{
    return VX5Vector(Width + 2.0f * margin, textHeight + 2.0f * margin);
}

bool RMTooltipBox::IsResting(const VX5Vector& cursor, const VX5Vector& previous)
{
    const float dx = cursor.x - previous.x;
    const float dy = cursor.y - previous.y;
    // Squares are compared, which saves the root; a distance equal to the limit still rests.
    return dx * dx + dy * dy <= RestDistance * RestDistance;
}

VX5Vector RMTooltipBox::PlaceBesideCursor(const VX5Vector& cursor, const VX5Vector& background, float sceneWidth,
                                          float sceneHeight)
{
    const float below = cursor.y + CursorGap;
    // With the cursor at 0.8, a box 0.2 high and a scene of 1, 0.85 + 0.2 is too low, so the box
    // starts at 0.6.
    const float y = below + background.y <= sceneHeight ? below : cursor.y - background.y;
    const float x = std::min(cursor.x, sceneWidth - background.x);
    return VX5Vector(x, y);
}

VX5Vector RMTooltipBox::PlaceAnchored(float textHeight, float margin, float sceneWidth, float sceneHeight,
                                      bool panelShown)
{
    const float lift = panelShown ? PanelLift : 0.0f;
    return VX5Vector(sceneWidth - Width - 2.0f * margin, sceneHeight - textHeight - 2.0f * margin - lift);
}

void RMTooltipBox::FadeIn(float& textAlpha, float& backgroundAlpha, float seconds)
{
    textAlpha = std::min(1.0f, textAlpha + FadeRate * seconds);
    backgroundAlpha = std::min(1.0f, textAlpha + FadeRate * seconds);
}

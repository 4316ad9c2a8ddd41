// RMTooltipBox: where the tooltip box goes, when it may open and how it fades in.
#pragma once

#include "vx5/types/VX5Vector.h"

/*
 The tooltip's geometry in scene units (screen heights, origin top left, y down), kept apart from
 the windows so that it can be reasoned about on its own. A box that follows the cursor opens only
 once the cursor rests, below the cursor when it fits and above it otherwise, pushed left to stay
 inside the scene; an anchored box sits in the bottom-right corner, lifted over the lower panels
 while one of them is shown. Holds no state.
*/
class RMTooltipBox
{
public:
    // The text page's size.
    static constexpr float Width = 0.375f;
    static constexpr float Height = 0.45f;
    // The frame around the text.
    static constexpr float FollowingMargin = 0.00625f;
    static constexpr float AnchoredMargin = 0.0125f;
    // A cursor that moved at most this far since the last frame rests.
    static constexpr float RestDistance = 0.0125f;
    // How far below the cursor a following box opens.
    static constexpr float CursorGap = 0.05f;
    // How much higher the anchored box sits while the selection or command panel is shown.
    static constexpr float PanelLift = 0.2f;
    // Opacity gained per second of real time.
    static constexpr float FadeRate = 2.0f;
    static constexpr float FollowingBackgroundAlpha = 0.9f;
    static constexpr float AnchoredBackgroundAlpha = 0.7f;

    static float Margin(bool followsCursor) { return followsCursor ? FollowingMargin : AnchoredMargin; }
    static float BackgroundAlpha(bool followsCursor)
    {
        return followsCursor ? FollowingBackgroundAlpha : AnchoredBackgroundAlpha;
    }
    // The background's size around a text of the height.
    static VX5Vector BackgroundSize(float textHeight, float margin);
    // Whether the cursor moved by at most RestDistance since the previous frame.
    static bool IsResting(const VX5Vector& cursor, const VX5Vector& previous);
    // The top left of a box of the background's size that follows the cursor.
    static VX5Vector PlaceBesideCursor(const VX5Vector& cursor, const VX5Vector& background, float sceneWidth,
                                       float sceneHeight);
    // The top left of the text of an anchored box.
    static VX5Vector PlaceAnchored(float textHeight, float margin, float sceneWidth, float sceneHeight,
                                   bool panelShown);
    // One frame of fading in: the text first, the background following it.
    static void FadeIn(float& textAlpha, float& backgroundAlpha, float seconds);
};

// RMBrigadePreviewRules: the thresholds and small sums of an order being aimed, shared by the preview and its drawing.
#pragma once

#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

/*
 Each answer is pure, so the preview's decisions can be checked without a scene. Map points are
 2-D (x, y) and stand in the 3-D world at (y, height, x).
*/
struct RMBrigadePreviewRules
{
    // The cursor has left the click when it is further away than 0.05 screen heights.
    static constexpr float DragAwaySquared = 0.0025f;
    // Every 0.15 of accumulated resize drag is one row or column.
    static constexpr float ResizeStep = 0.15f;
    // A path for a target not yet settled is asked for only once the pointer has rested longer.
    static constexpr float HoldThreshold = 0.1f;
    // Within this squared distance of the pivot a rotation keeps the brigade's facing.
    static constexpr float PivotSquared = 1.0f;
    // A smaller turn of the aim is noise of the drag.
    static constexpr float DirOffsetThreshold = 0.1f;
    // A join candidate further off than this is no candidate.
    static constexpr float AttachMeasureLimit = 1.0f;
    // A start and end this close need no path unless the way crosses a region border.
    static constexpr float ShortHopSquared = 0.01f;
    static constexpr float RibbonWidthPerDistance = 0.03f;
    static constexpr float RibbonWidthMin = 0.2f;
    static constexpr float RibbonWidthMax = 1.0f;
    static constexpr float RibbonFadeDelayMs = 50.0f;
    static constexpr float RibbonFadeLengthMs = 500.0f;

    // Whether the cursor (in screen heights) has left the click point far enough to drag.
    static bool HasLeftClick(const VX5Vector& click, const VX5Vector& cursor);
    // floor(accumulated / 0.15): -0.01 is one step back, 0.149 none.
    static int32_t ResizeSteps(float accumulated);
    // What one frame adds to the resize amount: the cosine between the screen direction of the
    // handle and the cursor's movement, times the scale. A cursor that did not move adds nothing.
    static float ResizeIncrement(const VX5Vector& screenDirection, const VX5Vector& cursorMove, float scale);
    // The point through view x projection (row vectors) in normalised device coordinates, no
    // viewport; false when it lies in the camera's plane (w of 0).
    static bool ProjectToDevice(const VX5Matrix& view, const VX5Matrix& projection, const VX5Vector3D& point,
                                VX5Vector& out);
    // The on-screen direction of the handle at map point p pulling along the map direction d at
    // ground height h: the normalised difference of p and p + 5 d projected; (0, 0) when either
    // point cannot be projected or both land on the same place.
    static VX5Vector HandleScreenDirection(const VX5Matrix& view, const VX5Matrix& projection, const VX5Vector& p,
                                           const VX5Vector& d, float height);
    // The facing of a rotation about the pivot towards the mouse: the own facing within 1.0 of
    // the pivot, else the way to the mouse turned by dirOffset radians when that exceeds 0.1.
    static VX5Vector RotateAim(const VX5Vector& pivot, const VX5Vector& mouse, const VX5Vector& facing,
                               float dirOffset);
    static bool KeepsAttachCandidate(float measure) { return measure <= AttachMeasureLimit; }
    // The preview ribbon's width for the camera's distance: 3 % of it, kept within 0.2 to 1.0.
    static float RibbonWidth(float cameraDistance);
    // The alpha of a preview ribbon so long after its path was found: 0 up to 50 ms, 1 from 550 ms.
    static float RibbonFade(float millisecondsSinceFinished);
    // Whether a brigade's own ribbon shows: always in debug mode, else while the path reaches more
    // than two widths beyond the brigade.
    static bool ShowsPathRibbon(float pathPosition, float width, float pathLength, bool debugMode);
    // Outlines show up to the selection distance (equal included) and only in the 3-D view.
    static bool ShowsOutlines(float cameraDistance, float maxSelectionDistance, float strategyBlend);
    // The alpha of a footprint at that strategy-map blend: 0 at the halfway blend, scaled by factor
    // (0.6 for an aimed move, 2 for a dragged brigade).
    static float FootprintAlpha(float strategyBlend, float factor) { return (strategyBlend - 0.5f) * factor; }
};

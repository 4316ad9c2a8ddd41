// VX5GUIInputWalk: the order in which an input event visits the windows of the tree.
#pragma once

#include "vx5/GUI/VX5WindowIteratorPhase.h"

#include <functional>

class VX5EntityGUIWindow;
struct VX5Vector;

/*
 * For one event with the cursor at a screen point: phase 0 visits the window under the cursor
 * and its qualifying ancestors up to the branch (where the way up meets the focus chain), unless
 * a modal window lies on the chain below the branch; phase 1 visits the focus leaf below the
 * branch and its qualifying ancestors, up to and including the first modal one; phase 2 visits
 * no window (callbacks without owner); then the walk is over. A window qualifies when it is
 * visible and enabled (and in phase 0 contains the cursor). The visitor answers true to end the
 * walk.
 */
class VX5GUIInputWalk
{
public:
    // The window (null in phase 2) and the phase; true when the event was taken.
    using Visitor = std::function<bool(VX5EntityGUIWindow* window, VX5WindowIteratorPhase phase)>;

    // Answers true when a visit took the event.
    static bool Walk(VX5EntityGUIWindow& root, const VX5Vector& cursor, const Visitor& visit);
    static bool Qualifies(VX5EntityGUIWindow& window);
    static bool QualifiesUnderCursor(VX5EntityGUIWindow& window, const VX5Vector& cursor);
};

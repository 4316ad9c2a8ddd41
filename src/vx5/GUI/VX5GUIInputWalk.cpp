// VX5GUIInputWalk: the four phases of the walk.
#include "vx5/GUI/VX5GUIInputWalk.h"

#include "vx5/GUI/VX5EntityGUIWindow.h"

// Decides which windows are offered an input event and in what order, stopping at the first
// visitor that takes it. The branch and the focus leaf are settled before the first visit, so a
// visitor that changes the focus does not move the start of the focus phase.
bool VX5GUIInputWalk::Qualifies(VX5EntityGUIWindow& window)
{
    return window.IsVisible() && !window.IsDisabled();
}

bool VX5GUIInputWalk::QualifiesUnderCursor(VX5EntityGUIWindow& window, const VX5Vector& cursor)
{
    return Qualifies(window) && window.ContainsPoint(window.ScreenToLocal(cursor));
}

bool VX5GUIInputWalk::Walk(VX5EntityGUIWindow& root, const VX5Vector& cursor, const Visitor& visit)
{
    VX5EntityGUIWindow* hit = root.FindWindowAt(cursor);
    VX5EntityGUIWindow* branch = &root;
    if (hit != nullptr)
    {
        branch = nullptr;
        for (VX5EntityGUIWindow* node = hit->FindFocusJoin(); node != nullptr; node = node->GetParent())
            if (QualifiesUnderCursor(*node, cursor))
            {
                branch = node;
                break;
            }
        // The root is the fallback even when it does not qualify itself.
        if (branch == nullptr)
            branch = &root;
    }
    VX5EntityGUIWindow* focusStart = branch->GetFocusLeaf();
    bool modalBelow = false;
    // Starts below the branch, so a modal branch does not shut out the under-cursor phase.
    for (VX5EntityGUIWindow* node = branch->GetFocusedChild(); node != nullptr; node = node->GetFocusedChild())
        modalBelow = modalBelow || node->IsModal();

    if (hit != nullptr && !modalBelow)
    {
        for (VX5EntityGUIWindow* node = hit; node != nullptr && node != branch; node = node->GetParent())
            if (QualifiesUnderCursor(*node, cursor) && visit(node, VX5WindowIteratorPhase::UnderCursor))
                return true;
        if (visit(branch, VX5WindowIteratorPhase::UnderCursor))
            return true;
    }

    for (VX5EntityGUIWindow* node = focusStart; node != nullptr; node = node->GetParent())
    {
        if (Qualifies(*node) && visit(node, VX5WindowIteratorPhase::Focus))
            return true;
        // Tested apart from the visit: a hidden or disabled modal window is not visited but still
        // ends the climb.
        if (node->IsModal())
            break;
    }

    if (visit(nullptr, VX5WindowIteratorPhase::Unclaimed))
        return true;
    // Only tells the visitor that the walk is over; its answer is ignored.
    visit(nullptr, VX5WindowIteratorPhase::End);
    return false;
}

// VX5XMLTreeWalker: the steps of the depth-first walk.
#include "vx5/xml/VX5XMLTreeWalker.h"

#include "vx5/xml/VX5XMLException.h"

VX5XMLTreeWalker::VX5XMLTreeWalker(VX5XMLElement* root)
{
    if (root)
        Push(root);
}

void VX5XMLTreeWalker::Push(VX5XMLElement* element)
{
    // A value node keeps this value-initialized position, which is never compared because
    // ChildrenDone tests AsTree first.
    Frame frame{element, {}, true};
    if (const VX5XMLTree* tree = element->AsTree())
        frame.position = tree->GetChildren().begin();
    m_frames.push_back(frame);
}

bool VX5XMLTreeWalker::ChildrenDone(const Frame& frame)
{
    const VX5XMLTree* tree = frame.element->AsTree();
    return !tree || frame.position == tree->GetChildren().end();
}

void VX5XMLTreeWalker::RefuseIfOver() const
{
    if (m_frames.empty())
        VX5_THROW(VX5XMLException, VX5XMLMessageText(VX5XMLStrings::XMLCannotIterateEmptyTree));
}

void VX5XMLTreeWalker::Advance()
{
    RefuseIfOver();
    for (;;)
    {
        Frame& top = m_frames.back();
        // A value node and a closed element are done: go on with the next sibling.
        if (top.element->AsDataAny() || (ChildrenDone(top) && !top.opening))
        {
            m_frames.pop_back();
            if (m_frames.empty())
                return;
            // The parent's position still points at the child just popped, since Push leaves it
            // alone; without this step the same child would be visited again.
            ++m_frames.back().position;
            continue;
        }
        if (!ChildrenDone(top))
        {
            // Push may reallocate m_frames and leave top dangling, so nothing may use top
            // afterwards.
            Push(*top.position);
            return;
        }
        // For a root a with one empty child b, the visits run a start, b start, b end, a end.
        top.opening = false;
        return;
    }
}

void VX5XMLTreeWalker::SkipChildren()
{
    RefuseIfOver();
    Frame& top = m_frames.back();
    // With position at the end as well, the next Advance pops this frame without an end visit.
    top.opening = false;
    if (const VX5XMLTree* tree = top.element->AsTree())
        top.position = tree->GetChildren().end();
}

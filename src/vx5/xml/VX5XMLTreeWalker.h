// VX5XMLTreeWalker: a depth-first walk of an XML tree that visits each element at its start and its end.
#pragma once

#include "vx5/VX5XMLElement.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <vector>

/*
 * Walks a tree in document order: every element is visited twice (opening, then closing after
 * its children) and every value node once. The walk keeps a stack of frames, the current node
 * being the top frame's element; it is over when the stack is empty. The walker neither owns nor
 * changes the tree, which must not change while it is walked.
 */
class VX5XMLTreeWalker
{
public:
    struct Frame
    {
        VX5XMLElement* element;
        // The next child to visit; meaningful only when the element is a VX5XMLTree.
        VX5XMLTree::ChildList::const_iterator position;
        // True on the element's first visit (its start), false on its second (its end).
        bool opening;
    };

    // A walk whose first visit is root's start (a null root gives a walk that is over).
    explicit VX5XMLTreeWalker(VX5XMLElement* root);

    // Moves to the next visit. Raises VX5XMLException (message XMLCannotIterateEmptyTree) when
    // the walk is over already.
    void Advance();
    // Leaves the current element's children unvisited and ends its visits: the next Advance goes
    // on after the element. Raises like Advance when the walk is over.
    void SkipChildren();

    // The node being visited (the top frame's element), or null when the walk is over.
    VX5XMLElement* GetCurrent() const { return m_frames.empty() ? nullptr : m_frames.back().element; }
    // Whether the current visit is an element's start (false at its end and when the walk is over).
    bool IsOpening() const { return !m_frames.empty() && m_frames.back().opening; }
    uint32_t GetFrameCount() const { return static_cast<uint32_t>(m_frames.size()); }
    bool IsOver() const { return m_frames.empty(); }

private:
    void Push(VX5XMLElement* element);
    void RefuseIfOver() const;
    static bool ChildrenDone(const Frame& frame);

    std::vector<Frame> m_frames;
};

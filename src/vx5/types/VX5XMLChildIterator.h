// VX5XMLChildIterator: a walk over the child elements of one name of an element.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <string>

/*
 * Visits, in document order, the children of an element that are elements named exactly name,
 * for routines that load repeated children into containers of their own. The element must
 * outlive the iterator and keep its children while it walks.
 */
class VX5XMLChildIterator
{
public:
    // Stands on the first matching child, or at the end when there is none.
    VX5XMLChildIterator(const VX5XMLTree& element, const std::wstring& name);

    // Moves to the next matching child, or to the end; nothing at the end.
    void Next();
    bool AtEnd() const { return m_position == m_element->GetChildren().end(); }
    // The child at the position; raises VX5Exception at the end.
    const VX5XMLTree& Current() const;

private:
    // From the position on, the first matching child or the end.
    void SkipToMatch();

    std::wstring m_name;
    const VX5XMLTree* m_element;
    VX5XMLTree::ChildList::const_iterator m_position;
};

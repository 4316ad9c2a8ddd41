// VX5XMLChildIterator: moving over the matching children of an element.
#include "vx5/types/VX5XMLChildIterator.h"

#include "vx5/VX5Exception.h"

VX5XMLChildIterator::VX5XMLChildIterator(const VX5XMLTree& element, const std::wstring& name)
    : m_name(name), m_element(&element), m_position(element.GetChildren().begin())
{
    SkipToMatch();
}

void VX5XMLChildIterator::Next()
{
    if (AtEnd())
        return;
    // Steps off the current match first, since SkipToMatch would otherwise stop at the same child
    // again.
    ++m_position;
    SkipToMatch();
}

const VX5XMLTree& VX5XMLChildIterator::Current() const
{
    if (AtEnd())
        VX5_THROW(VX5Exception, L"The child iteration is over.");
    // AsTree is not null here, as SkipToMatch stops only at an element or at the end.
    return *(*m_position)->AsTree();
}

void VX5XMLChildIterator::SkipToMatch()
{
    for (; !AtEnd(); ++m_position)
    {
        const VX5XMLTree* child = (*m_position)->AsTree();
        // The null test must come first: a child that is not an element is passed over.
        if (child != nullptr && child->GetName() == m_name)
            return;
    }
}

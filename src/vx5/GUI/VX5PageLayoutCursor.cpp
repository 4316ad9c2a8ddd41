// VX5PageLayoutCursor: a position in a mark-up document, one element event or one character at a time.
#include "vx5/GUI/VX5PageLayoutCursor.h"

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

// The walker takes a non-const document, hence the cast. Settling at once matters because the
// first node may hold no events.
VX5PageLayoutCursor::VX5PageLayoutCursor(const VX5XMLTree* document)
    : m_walker(const_cast<VX5XMLTree*>(document))
{
    Settle();
}

const VX5XMLTree* VX5PageLayoutCursor::GetElement() const
{
    if (m_text || m_walker.IsOver())
        return nullptr;
    return m_walker.GetCurrent()->AsTree();
}

// In the text "ab" the first step goes from index 0 to 1; at index 1 there is no next character,
// so the walker moves on.
void VX5PageLayoutCursor::Advance()
{
    if (AtEnd())
        VX5_THROW(VX5Exception, "The page layout cursor cannot move past the end of its document.");
    ++m_step;
    if (m_text && m_charPosition + 1 < m_text->size())
    {
        ++m_charPosition;
        return;
    }
    m_walker.Advance();
    Settle();
}

void VX5PageLayoutCursor::SkipElement()
{
    // The whole subtree costs one step, so step counts agree only between cursors that skip the
    // same elements.
    if (AtEnd() || m_text)
        VX5_THROW(VX5Exception, "The page layout cursor can only pass over an element.");
    ++m_step;
    m_walker.SkipChildren();
    m_walker.Advance();
    Settle();
}

void VX5PageLayoutCursor::Settle()
{
    // Clearing the text first leaves the cursor out of text when the loop stops at an element or
    // the end.
    m_text = nullptr;
    m_charPosition = 0;
    while (!m_walker.IsOver())
    {
        VX5XMLElement* const node = m_walker.GetCurrent();
        if (node->AsTree())
            return;
        const VX5XMLCData* const data = node->AsCData();
        if (data && !data->text.empty())
        {
            m_text = &data->text;
            return;
        }
        m_walker.Advance();
    }
}

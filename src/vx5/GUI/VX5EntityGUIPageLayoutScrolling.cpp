// VX5EntityGUIPageLayout: the scrolling half: the clamped scroll position, lines, pages, the wheel and its test.
#include "vx5/GUI/VX5EntityGUIPageLayout.h"


#include <algorithm>
#include <cstdint>

namespace
{
// A coordinate moved by a step, kept inside 32 bits.
int32_t Moved(int32_t value, int64_t step)
{
    // The sum is made in 64 bits, where a 32-bit value plus a step of this size cannot overflow,
    // and is cut only afterwards: 2147483640 moved by 20 gives 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + step, INT32_MIN, INT32_MAX));
}
} // namespace

// The line, page and wheel methods pass targets that may lie outside the text and leave it to this
// clamp to bring them back.
bool VX5EntityGUIPageLayout::SetScrollPosition(const VX5Point& position)
{
    // The limits below come from the page and content sizes, so a pending layout has to be done
    // first.
    UpdateLayout();
    const VX5Point& page = m_texture.GetSize();
    VX5Point clamped = position;
    // The far limit comes before the zero test because it can be negative: content 80 on a page of
    // 100 gives -20, which the next test lifts to 0. In the other order a short text would end at
    // -20.
    if (m_contentSize.y - page.y < clamped.y)
        clamped.y = m_contentSize.y - page.y;
    if (clamped.y < 0)
        clamped.y = 0;
    if (m_contentSize.x - page.x < clamped.x)
        clamped.x = m_contentSize.x - page.x;
    if (clamped.x < 0)
        clamped.x = 0;
    return m_texture.SetScrollPosition(clamped);
}

bool VX5EntityGUIPageLayout::ScrollLineUp()
{
    const VX5Point& scroll = m_texture.GetScrollPosition();
    // The em height is widened to a signed 64-bit value before it is negated.
    return SetScrollPosition(VX5Point(scroll.x, Moved(scroll.y, -static_cast<int64_t>(m_texture.GetEmHeight()))));
}

bool VX5EntityGUIPageLayout::ScrollLineDown()
{
    const VX5Point& scroll = m_texture.GetScrollPosition();
    return SetScrollPosition(VX5Point(scroll.x, Moved(scroll.y, m_texture.GetEmHeight())));
}

bool VX5EntityGUIPageLayout::ScrollLineLeft()
{
    const VX5Point& scroll = m_texture.GetScrollPosition();
    return SetScrollPosition(VX5Point(Moved(scroll.x, -static_cast<int64_t>(m_texture.GetEmHeight())), scroll.y));
}

bool VX5EntityGUIPageLayout::ScrollLineRight()
{
    const VX5Point& scroll = m_texture.GetScrollPosition();
    return SetScrollPosition(VX5Point(Moved(scroll.x, m_texture.GetEmHeight()), scroll.y));
}

bool VX5EntityGUIPageLayout::ScrollPageUp()
{
    const VX5Point& scroll = m_texture.GetScrollPosition();
    return SetScrollPosition(VX5Point(scroll.x, Moved(scroll.y, -static_cast<int64_t>(m_texture.GetSize().y))));
}

bool VX5EntityGUIPageLayout::ScrollPageDown()
{
    const VX5Point& scroll = m_texture.GetScrollPosition();
    return SetScrollPosition(VX5Point(scroll.x, Moved(scroll.y, m_texture.GetSize().y)));
}

bool VX5EntityGUIPageLayout::ScrollToTop()
{
    return SetScrollPosition(VX5Point(m_texture.GetScrollPosition().x, 0));
}

bool VX5EntityGUIPageLayout::ScrollToEnd()
{
    // This goes straight to the texture without the clamp, so it needs the fresh layout itself.
    // Content 500 on a page of 200 gives (0, 300), and a text that fits gives (0, 0).
    UpdateLayout();
    const int32_t pageHeight = m_texture.GetSize().y;
    return m_texture.SetScrollPosition(VX5Point(0, m_contentSize.y > pageHeight ? m_contentSize.y - pageHeight : 0));
}

bool VX5EntityGUIPageLayout::CanScroll()
{
    // The scroll methods do not ask this themselves, so code can still move a page whose bars are
    // hidden.
    return m_pageType->GetScroll() && (Shows(m_verticalBar) || Shows(m_horizontalBar));
}

void VX5EntityGUIPageLayout::OnScrollAxis(uint32_t direction, float amount)
{
    // A wheel amount far beyond any page (or not a number) moves to the end, never past it.
    const float wanted = static_cast<float>(m_texture.GetEmHeight()) * amount;
    // NaN is the one value unequal to itself and gives step 0. The bounds keep the cast defined,
    // yet exceed 32 bits, so Moved still reaches its own limit. The cast drops fractions: em
    // height 15 times 0.5 moves 7 pixels.
    const int64_t step = wanted == wanted ? static_cast<int64_t>(std::clamp(wanted, -4.0e9f, 4.0e9f)) : 0;
    const VX5Point& scroll = m_texture.GetScrollPosition();
    if (direction == VX5InputAxis::WheelDown)
        SetScrollPosition(VX5Point(scroll.x, Moved(scroll.y, step)));
    else if (direction == VX5InputAxis::WheelUp)
        SetScrollPosition(VX5Point(scroll.x, Moved(scroll.y, -step)));
}

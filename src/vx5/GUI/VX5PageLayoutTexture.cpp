// VX5PageLayoutTexture: the texture object's settings, its passes and the link lookups.
#include "vx5/GUI/VX5PageLayoutTexture.h"

#include "vx5/GUI/VX5PageLayoutFindCharAtPosPolicy.h"
#include "vx5/GUI/VX5PageLayoutFindRectOfCharPolicy.h"
#include "vx5/GUI/VX5PageLayoutMeasurePolicy.h"
#include "vx5/GUI/VX5PageLayoutRenderPolicy.h"
#include "vx5/VX5Profiler.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"

#include <limits>

namespace
{
// The smallest power of two not below side (1 for 0).
int32_t PowerOfTwoAtLeast(int32_t side)
{
    // A side of 300 gives 512, and 512 stays 512. The second loop condition stops at 2^30, where
    // another doubling would overflow.
    int32_t power = 1;
    while (power < side && power <= std::numeric_limits<int32_t>::max() / 2)
        power *= 2;
    return power;
}
} // namespace

VX5PageLayoutTexture::VX5PageLayoutTexture(VX5App* application)
    : m_application(application), m_document(L"text", nullptr), m_texture(application)
{
}

VX5PageLayoutTexture::~VX5PageLayoutTexture() = default;

void VX5PageLayoutTexture::SetSize(const VX5Point& pageSize)
{
    if (pageSize == m_pageSize)
        return;
    m_pageSize = pageSize;
    FitTexture();
    // This is set even though FitTexture may set it too: with power-of-two sides, a page going
    // from 300 to 400 keeps its 512 texture but must still be laid out again.
    m_changed = true;
}

void VX5PageLayoutTexture::SetRequiresPowerOfTwo(bool required)
{
    if (required == m_requiresPowerOfTwo)
        return;
    m_requiresPowerOfTwo = required;
    FitTexture();
}

void VX5PageLayoutTexture::FitTexture()
{
    // Negative sides become 0, which makes Update do nothing; with power-of-two sides a 0 is
    // raised to 1.
    VX5Point textureSize(std::max(0, m_pageSize.x), std::max(0, m_pageSize.y));
    if (m_requiresPowerOfTwo)
        textureSize = VX5Point(PowerOfTwoAtLeast(textureSize.x), PowerOfTwoAtLeast(textureSize.y));
    if (!(textureSize == m_textureSize))
    {
        m_textureSize = textureSize;
        ReleaseTexture();
        m_changed = true;
    }
}

bool VX5PageLayoutTexture::SetDocument(const VX5XMLTree& document)
{
    if (!document.NotEquals(m_document))
        return false;
    // The hovered link and the anchors hold pointers to document elements, so they must be dropped
    // before Assign replaces the tree.
    m_hoveredLink = nullptr;
    m_anchors.clear();
    m_document.Assign(document);
    m_changed = true;
    return true;
}

// Drops the element pointers as SetDocument does, but without comparing documents. Until the next
// render no link can be hovered or found by id.
void VX5PageLayoutTexture::MarkChanged()
{
    m_hoveredLink = nullptr;
    m_anchors.clear();
    m_changed = true;
}

void VX5PageLayoutTexture::SetFont(const VX5FontDesc& style)
{
    // Unlike the other setters this one does not compare, so setting the same font again also
    // causes a render.
    m_defaultStyle = style;
    m_changed = true;
}

bool VX5PageLayoutTexture::SetScrollPosition(const VX5Point& position)
{
    if (position == m_scrollPosition)
        return false;
    m_scrollPosition = position;
    m_changed = true;
    return true;
}

void VX5PageLayoutTexture::SetWrap(bool wrap)
{
    if (wrap == m_wrap)
        return;
    m_wrap = wrap;
    m_changed = true;
}

void VX5PageLayoutTexture::SetMargins(const VX5IntRect& margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    m_changed = true;
}

void VX5PageLayoutTexture::Update(float)
{
    if (m_textureSize.x <= 0 || m_textureSize.y <= 0)
        return;
    // A true answer forces a redraw even when no setting has changed.
    if (m_texture.Prepare(m_textureSize.x, m_textureSize.y))
        m_changed = true;
    if (!m_changed)
        return;
    const VX5ProfilerScope section("renderingtext", __LINE__);
    // When the lock fails or the walk throws, m_changed stays set and the next Update tries again.
    if (Render())
        m_changed = false;
}

bool VX5PageLayoutTexture::Render()
{
    VX5RasterRegion level;
    if (!m_texture.Lock(level))
        return false;
    // A malformed attribute value can end the walk with an exception; the level must be unlocked
    // on that path too before the error goes on.
    try
    {
        RenderPolicy policy(*this, level);
        policy.Walk();
    }
    catch (...)
    {
        m_texture.Unlock();
        throw;
    }
    m_texture.Unlock();
    return true;
}

VX5Point VX5PageLayoutTexture::Measure(bool wrap)
{
    // The walk takes its settings from the texture, so the wanted wrap is put in place for the
    // pass and restored whether it ends normally or by an exception. m_changed is left alone, so
    // measuring causes no render.
    const bool savedWrap = m_wrap;
    m_wrap = wrap;
    MeasurePolicy policy(*this);
    try
    {
        policy.Walk();
    }
    catch (...)
    {
        m_wrap = savedWrap;
        throw;
    }
    m_wrap = savedWrap;
    return policy.GetSize();
}

void VX5PageLayoutTexture::UpdateHover(const VX5Point& point)
{
    // A point far outside the page stands for "no pointer"; the sums must not overflow.
    const int64_t x = static_cast<int64_t>(point.x) + m_scrollPosition.x;
    const int64_t y = static_cast<int64_t>(point.y) + m_scrollPosition.y;
    // Rectangles are in page coordinates, hence the scroll added above. The comparisons are
    // strict: edges 10 and 20 match 11 to 19, and an empty rectangle never matches. The first
    // match in document order wins.
    for (const VX5PageLayoutAnchor& anchor : m_anchors)
        for (const VX5IntRect& rect : anchor.rects)
            if (rect.left < x && x < rect.right && rect.top < y && y < rect.bottom)
            {
                // Moving within the same link changes nothing, so a render follows only when the
                // hovered link differs.
                if (anchor.element != m_hoveredLink)
                {
                    m_hoveredLink = anchor.element;
                    m_changed = true;
                }
                return;
            }
    if (m_hoveredLink)
    {
        m_hoveredLink = nullptr;
        m_changed = true;
    }
}

bool VX5PageLayoutTexture::FindElementRect(const std::wstring& id, const VX5XMLTree*& element,
                                           VX5IntRect& rect) const
{
    // The search covers the links recorded by the last render, not the whole document. When none
    // matches, element and rect stay untouched.
    for (const VX5PageLayoutAnchor& anchor : m_anchors)
    {
        const VX5XMLDataAny* const value = anchor.element->GetAttribute(L"id");
        if (!value)
            continue;
        // Character data is compared in place; other value types are first turned into text.
        const VX5XMLCData* const data = value->AsCData();
        if (data ? data->text != id : *value->GetText() != id)
            continue;
        element = anchor.element;
        rect = VX5IntRect();
        for (const VX5IntRect& part : anchor.rects)
        {
            // Empty parts, such as the one left when a link opens right at a line's end, would
            // stretch the union. Parts (180, 0, 200, 20) and (10, 20, 60, 40) give (10, 0, 200,
            // 40). If all parts are empty, the answer is still true with an empty rectangle.
            if (part.Width() < 1 || part.Height() < 1)
                continue;
            if (rect.Width() == 0 || rect.Height() == 0)
                rect = part;
            else
                rect = VX5IntRect(std::min(rect.left, part.left), std::min(rect.top, part.top),
                                  std::max(rect.right, part.right), std::max(rect.bottom, part.bottom));
        }
        return true;
    }
    return false;
}

VX5IntRect VX5PageLayoutTexture::FindRectOfChar(const wchar_t* character)
{
    FindRectOfCharPolicy policy(*this, character);
    // A walk that answers true ran to the end without being stopped, which here means the
    // character was never met.
    if (policy.Walk())
        VX5_THROW(VX5XMLException, "Could not find character with FindRectOfCharPolicy.");
    return policy.GetRect();
}

uint32_t VX5PageLayoutTexture::FindCharAtPos(const VX5Point& point, const VX5XMLCDataText& text)
{
    FindCharAtPosPolicy policy(*this, point, text);
    // The walk's answer is ignored, because reaching the end is no error here; the policy holds
    // the index either way.
    policy.Walk();
    return policy.GetIndex();
}

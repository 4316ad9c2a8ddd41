// RMLDropDown: the field, the open list, mouse and keys.
#include "RMLDropDown.h"

#include "RMLSkin.h"
#include "RMLStretchedImage.h"

#include <algorithm>

// Runs a drop-down field whose list opens below it, inside the control's own rectangle. The
// constructor composes the field's pictures and fixes the two heights that layout, hit testing and
// drawing share. Mouse and keys move the highlight while the list is open, and picks from either
// go through Choose, which closes the list, stores the selection and notifies. An index of -1
// means no selection or no highlight.
RMLDropDown::RMLDropDown(int32_t id, const RMLRect& rect, const RMLSkin& skin) : RMLControl(id, rect)
{
    for (size_t state = 0; state < m_looks.size(); ++state)
    {
        m_looks[state] = RMLComposeStretchedImage(skin.dropDownParts[0][state], skin.dropDownParts[1][state],
                                                  skin.dropDownParts[2][state], rect.width);
        m_itemHeight = std::max(m_itemHeight, m_looks[state].GetHeight());
    }
    m_leftWidth = skin.dropDownParts[0][0].GetWidth();
    m_listItemHeight = skin.dropDownFont != nullptr ? skin.dropDownFont->GetLineHeight() : 0;
    m_itemHeight = std::max({m_itemHeight, m_listItemHeight, 1});
    // VisibleItems divides by this height, so it must not stay 0 when there is no font.
    m_listItemHeight = std::max(m_listItemHeight, 1);
}

void RMLDropDown::Clear()
{
    m_items.clear();
    m_selection = -1;
    m_highlight = -1;
}

void RMLDropDown::AddItem(const std::string& text)
{
    m_items.push_back(text);
}

void RMLDropDown::SetSelection(int32_t index)
{
    // An index out of range clears the selection, and Draw then shows the placeholder. Unlike
    // Choose, this sends no notification.
    m_selection = index >= 0 && index < static_cast<int32_t>(m_items.size()) ? index : -1;
}

void RMLDropDown::SetOpen(bool open)
{
    // A hidden or disabled control stays closed whatever is asked.
    m_open = open && IsVisible() && IsEnabled();
    m_highlight = m_selection;
}

void RMLDropDown::SetVisible(bool visible)
{
    RMLControl::SetVisible(visible);
    m_open = false;
}

void RMLDropDown::SetFocus(bool focus)
{
    RMLControl::SetFocus(focus);
    if (!focus)
        m_open = false;
}

int32_t RMLDropDown::VisibleItems() const
{
    // Only whole rows below the field count: a height of 100 with a field of 20 and rows of 16
    // gives 80 / 16 = 5. A longer list shows its first rows only.
    const int32_t room = std::max(0, m_rect.height - m_itemHeight) / m_listItemHeight;
    return std::min(static_cast<int32_t>(m_items.size()), room);
}

RMLRect RMLDropDown::GetItemRect(int32_t index) const
{
    return RMLRect{m_rect.x, m_rect.y + m_itemHeight + index * m_listItemHeight, m_rect.width,
                   m_listItemHeight};
}

RMLRect RMLDropDown::GetHitRect() const
{
    // Grows with the open list, so that points on its rows count as hits on this control.
    return RMLRect{m_rect.x, m_rect.y, m_rect.width,
                   m_itemHeight + (m_open ? VisibleItems() * m_listItemHeight : 0)};
}

void RMLDropDown::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    const RMLImage& look = m_looks[FiveStateIndex()];
    look.Blend(target, m_rect.x, m_rect.y);
    if (skin.dropDownFont == nullptr)
        return;
    const PlatformFont& font = *skin.dropDownFont;
    const std::string& text = m_selection >= 0 ? m_items[static_cast<size_t>(m_selection)] : m_placeholder;
    const int32_t textX = m_rect.x + (look.IsLoaded() ? m_leftWidth : 0);
    // Centres the line in the field: a field of 24 and a line of 16 put the text 4 pixels down.
    font.Draw(target, textX, m_rect.y + (m_itemHeight - font.GetLineHeight()) / 2, text,
              PlatformRGBA{255, 255, 255, 255});
    if (!m_open)
        return;
    for (int32_t i = 0; i < VisibleItems(); ++i)
    {
        const RMLRect item = GetItemRect(i);
        const bool lit = i == m_highlight;
        RMLFillRect(target, item, lit ? PlatformRGBA{255, 255, 255, 255} : PlatformRGBA{0, 0, 0, 255});
        font.Draw(target, item.x + 2, item.y, m_items[static_cast<size_t>(i)],
                  lit ? PlatformRGBA{0, 0, 0, 255} : PlatformRGBA{255, 255, 255, 255});
    }
}

void RMLDropDown::Choose(int32_t index)
{
    m_open = false;
    // Return or Space with no highlight arrives here as -1 and just closes the list, without a
    // notification.
    if (index < 0 || index >= static_cast<int32_t>(m_items.size()))
        return;
    m_selection = index;
    Notify(RMLNotification::SelectionChanged);
}

void RMLDropDown::OnMouseDown(int32_t x, int32_t y)
{
    if (m_open)
    {
        for (int32_t i = 0; i < VisibleItems(); ++i)
            if (GetItemRect(i).Contains(x, y))
            {
                Choose(i);
                return;
            }
        // A press beside the rows, the field itself included, closes the list and keeps the
        // selection.
        m_open = false;
        return;
    }
    SetOpen(true);
}

void RMLDropDown::OnMouseMove(int32_t x, int32_t y)
{
    if (!m_open)
    {
        TrackHover(x, y, GetHitRect());
        return;
    }
    // Off the rows the last highlight stays, so the keys carry on from there.
    for (int32_t i = 0; i < VisibleItems(); ++i)
        if (GetItemRect(i).Contains(x, y))
            m_highlight = i;
}

bool RMLDropDown::OnKey(PlatformCanvasKey key)
{
    const int32_t count = static_cast<int32_t>(m_items.size());
    const int32_t step = key == PlatformCanvasKey::Up ? -1 : key == PlatformCanvasKey::Down ? 1 : 0;
    if (m_open)
    {
        // From -1 either arrow lands on row 0. The inner max keeps the upper bound from falling
        // below 0, which std::clamp requires; with an empty list the highlight becomes 0 and
        // Choose rejects it.
        if (step != 0)
            m_highlight = std::clamp(m_highlight + step, 0, std::max(0, std::min(count, VisibleItems()) - 1));
        else if (key == PlatformCanvasKey::Return || key == PlatformCanvasKey::Space)
            Choose(m_highlight);
        else if (key == PlatformCanvasKey::Escape)
            m_open = false;
        else
            return false;
        return true;
    }
    if (step != 0 && IsEnabled() && count > 0)
    {
        // Arrows change a closed field directly. With three items and selection 2, Down gives 3,
        // clamped back to 2: nothing is notified, yet the key counts as handled.
        const int32_t next = std::clamp(m_selection < 0 ? 0 : m_selection + step, 0, count - 1);
        if (next != m_selection)
            Choose(next);
        return true;
    }
    if (key == PlatformCanvasKey::Space)
    {
        Press();
        return true;
    }
    return false;
}

void RMLDropDown::Press()
{
    SetOpen(!m_open);
}

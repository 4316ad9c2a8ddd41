// RMLDropDown: a skinned drop-down list of texts with one selection.
#pragma once

#include "RMLControl.h"
#include "RMLImage.h"

#include <array>
#include <string>
#include <vector>

/*
 Its rectangle includes the open list; closed, it shows only its selection field, as high as its
 tallest part picture (the item height). The field shows the selected item's text, or the
 placeholder when nothing is selected (-1). A press on the field opens or closes the list; a press
 on an item selects it, closes the list and notifies SelectionChanged, as does Up or Down on the
 closed field. With the list open, Up and Down move the highlight, Return takes it and Escape
 closes the list. Items are drawn white on black, the highlighted one black on white.
*/
class RMLDropDown final : public RMLControl
{
public:
    RMLDropDown(int32_t id, const RMLRect& rect, const RMLSkin& skin);

    void Clear();
    void AddItem(const std::string& text);
    const std::vector<std::string>& GetItems() const { return m_items; }
    int32_t GetSelection() const { return m_selection; }
    // -1 or an index past the items selects nothing.
    void SetSelection(int32_t index);
    void SetPlaceholder(const std::string& text) { m_placeholder = text; }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open);
    int32_t GetItemHeight() const { return m_itemHeight; }
    // The rectangle of one item of the open list.
    RMLRect GetItemRect(int32_t index) const;

    RMLRect GetHitRect() const override;
    void SetVisible(bool visible) override;
    void SetFocus(bool focus) override;
    void Draw(PlatformImage& target, const RMLSkin& skin) const override;
    void OnMouseDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    bool OnKey(PlatformCanvasKey key) override;
    void Press() override;

private:
    // The number of items the open list shows.
    int32_t VisibleItems() const;
    void Choose(int32_t index);

    std::array<RMLImage, 5> m_looks;
    int32_t m_leftWidth = 0;
    int32_t m_itemHeight = 0;
    int32_t m_listItemHeight = 0;
    std::vector<std::string> m_items;
    std::string m_placeholder;
    int32_t m_selection = -1;
    int32_t m_highlight = -1;
    bool m_open = false;
};

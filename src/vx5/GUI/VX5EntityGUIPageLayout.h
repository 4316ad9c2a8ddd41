// VX5EntityGUIPageLayout: a page of marked-up text, as far as dialogs use it: its document and links.
#pragma once

#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"

#include <functional>
#include <memory>
#include <string>

class VX5XMLTree;

// The layout, rendering and scrolling of pages come with the text layout. What is here: the
// document a page shows (set as a tree, or as mark-up text through its "Text" variable), and the
// anchor callback that a clicked link reaches, with the link's element.
class VX5EntityGUIPageLayout : public VX5EntityGUIElement
{
public:
    struct AnchorCallbackStruct
    {
        VX5EntityGUIPageLayout* page = nullptr;
        const VX5XMLTree* element = nullptr;
    };
    using AnchorCallback = std::function<void(const AnchorCallbackStruct&)>;

    explicit VX5EntityGUIPageLayout(VX5EntityGUIPageLayoutType* type);
    ~VX5EntityGUIPageLayout() override;

    // "Text": the mark-up text shown; writing it replaces the document.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;

    // A copy of the document becomes the page's text.
    void SetTextSimple(const VX5XMLTree& document);
    // The text as mark-up; the document is parsed from it (empty when it is not well-formed).
    void SetText(const std::wstring& markup);
    const std::wstring& GetText() const { return m_text; }
    // The document shown, or null.
    const VX5XMLTree* GetDocument() const { return m_document.get(); }
    void SetAnchorCallback(AnchorCallback callback) { m_anchorCallback = std::move(callback); }
    // A click on the first link of the document whose "id" is the given one; false when the page
    // has no such element.
    bool ClickLink(const std::wstring& id);

private:
    std::wstring m_text;
    std::unique_ptr<VX5XMLTree> m_document;
    AnchorCallback m_anchorCallback;
};

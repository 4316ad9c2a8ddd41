// VX5EntityGUIPageLayout: the document, its text form and the link callback.
#include "vx5/GUI/VX5EntityGUIPageLayout.h"

#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <sstream>

VX5EntityGUIPageLayout::VX5EntityGUIPageLayout(VX5EntityGUIPageLayoutType* type) : VX5EntityGUIElement(type) {}

VX5EntityGUIPageLayout::~VX5EntityGUIPageLayout() = default;

uint32_t VX5EntityGUIPageLayout::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                                 uint32_t mode)
{
    if (variable == nullptr || value == nullptr || variable->GetBuiltInId() != VX5ExpressionVar::Text)
        return VX5EntityGUIElement::ResolveVariable(variable, value, kind, mode);
    if (mode == ModeRead)
        return ConvertValue(value, kind, &m_text, VX5ValueKindWString);
    std::wstring text;
    if (ConvertValue(&text, VX5ValueKindWString, value, kind) == 0)
        return 0;
    SetText(text);
    return 1;
}

void VX5EntityGUIPageLayout::SetTextSimple(const VX5XMLTree& document)
{
    m_document.reset(document.Clone());
    std::ostringstream text;
    m_document->WriteText(text, std::string());
    std::wstring wide;
    VX5DecodeUTF8(text.str(), wide);
    m_text = wide;
}

void VX5EntityGUIPageLayout::SetText(const std::wstring& markup)
{
    m_text = markup;
    m_document.reset();
    if (markup.empty())
        return;
    std::string utf8;
    VX5EncodeUTF8(markup, utf8);
    try
    {
        m_document = std::make_unique<VX5XMLTree>(std::string_view(utf8), true);
    }
    catch (const VX5XMLException&)
    {
        // A page shows what it can read; a text that is no mark-up leaves it without document.
        m_document.reset();
    }
}

bool VX5EntityGUIPageLayout::ClickLink(const std::wstring& id)
{
    const VX5XMLTree* element = m_document ? m_document->FindChildByAttribute(id, true) : nullptr;
    if (element == nullptr)
        return false;
    if (m_anchorCallback)
        m_anchorCallback(AnchorCallbackStruct{this, element});
    return true;
}

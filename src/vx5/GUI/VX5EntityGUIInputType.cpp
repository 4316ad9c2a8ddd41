// VX5EntityGUIInputType: the keys of a text input definition and its class id test.
#include "vx5/GUI/VX5EntityGUIInputType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"

#include <memory>
#include <utility>

VX5EntityGUIInputType::VX5EntityGUIInputType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node), m_pageType(application, nullptr)
{
    m_pageType.SetWrap(false);
    m_pageType.SetFirstLineCorrect(true);
    if (node)
        ReadKeys(*node);
}

void VX5EntityGUIInputType::ReadKeys(VX5ConfigNode& node)
{
    std::string text;
    if (node.FirstChild("text") && node.ReadChildString(text))
        m_text = VX5ToWide(text);
    if (node.FirstChild("font"))
        m_pageType.SetFont(VX5FontManager::ReadFontDescription(GetApplication(), *node.CurrentChild()));
    if (node.FirstChild("padding"))
    {
        std::array<std::unique_ptr<VX5ExpressionNode>, 4> padding;
        node.ReadOwnedExpressions(padding.data(), 4);
        m_pageType.SetPadding(std::move(padding));
    }
    if (node.FirstChild("caretcolour"))
    {
        float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (node.ReadColor(rgba))
            m_caretColour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    if (node.FirstChild("caretshader"))
        node.ReadChildString(m_caretShader);
}

bool VX5EntityGUIInputType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIInputType::CreateEntity()
{
    return new VX5EntityGUIInput(this);
}

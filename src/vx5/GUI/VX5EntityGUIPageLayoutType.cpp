// VX5EntityGUIPageLayoutType: construction from the definition keys and the class id test.
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5DebugTrace.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FontManager.h"
#include "vx5/types/VX5Expression.h"

#include <utility>

namespace
{
// FirstChild selects the child that ReadChildBool then reads, so the order matters. Without the
// key, out is left alone and the member's initializer stays the default, such as true for "wrap".
bool ReadBool(VX5ConfigNode& node, const char* key, bool& out)
{
    return node.FirstChild(key) != 0 && node.ReadChildBool(out) != 0;
}
} // namespace

VX5EntityGUIPageLayoutType::VX5EntityGUIPageLayoutType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
    // Without a definition no key is read, and the em size expression stays null until SetEmSize
    // is called, which differs from the constant 1 that a definition without "emsize" gets.
    if (node)
        ReadKeys(*node);
    // The test runs during construction, so a type built without a definition writes the trace as
    // well: the flag starts false and SetFirstLineCorrect can only come later.
    if (!m_firstLineCorrect)
        VX5DebugTrace("TODO: Deprecate page layouts with firstlinecorrect\n");
}

// Defined here because the header only declares VX5ExpressionNode, and deleting the owned
// expressions needs the complete type.
VX5EntityGUIPageLayoutType::~VX5EntityGUIPageLayoutType() = default;

void VX5EntityGUIPageLayoutType::SetEmSize(std::unique_ptr<VX5ExpressionNode> emSize)
{
    m_emSize = std::move(emSize);
}

void VX5EntityGUIPageLayoutType::SetPadding(std::array<std::unique_ptr<VX5ExpressionNode>, 4> padding)
{
    m_padding = std::move(padding);
}

void VX5EntityGUIPageLayoutType::ReadKeys(VX5ConfigNode& node)
{
    // Thrown from within the constructor, so a definition with this key yields no type at all.
    if (node.FirstChild("text"))
        VX5_THROW(VX5Exception, "'text' property of VX5EntityGUPageLayout is deprecated.  Use 'string' instead.");
    if (node.FirstChild("string"))
        node.ReadChildString(m_stringName);
    if (node.FirstChild("font"))
        m_font = VX5FontManager::ReadFontDescription(GetApplication(), *node.CurrentChild());
    if (node.FirstChild("emsize"))
        node.ReadOwnedExpressions(&m_emSize, 1);
    else
        m_emSize.reset(new VX5ExpressionConst(1.0f));
    ReadBool(node, "wrap", m_wrap);
    if (node.FirstChild("scale"))
        node.ReadChildFloats(&m_scale, 1);
    if (node.FirstChild("vertbar"))
        node.ReadClassAndType(m_vertBar);
    if (node.FirstChild("horzbar"))
        node.ReadClassAndType(m_horzBar);
    m_vertBarMode = ReadBarMode(node, "vertbarmode");
    m_horzBarMode = ReadBarMode(node, "horzbarmode");
    ReadBool(node, "vertbarleft", m_vertBarLeft);
    // Without the key the four pointers stay null and count as 0.
    if (node.FirstChild("padding"))
        node.ReadOwnedExpressions(m_padding.data(), 4);
    ReadBool(node, "scroll", m_scroll);
    ReadBool(node, "firstlinecorrect", m_firstLineCorrect);
}

// A missing key or an unreadable string means Normal, but a word that is read must match exactly:
// "alwayson" is taken, while "AlwaysOn" throws.
VX5EntityGUIPageLayoutType::BarMode VX5EntityGUIPageLayoutType::ReadBarMode(VX5ConfigNode& node, const char* key)
{
    std::string word;
    if (!node.FirstChild(key) || !node.ReadChildString(word))
        return Normal;
    if (word == "normal")
        return Normal;
    if (word == "alwayson")
        return AlwaysOn;
    if (word == "alwaysoff")
        return AlwaysOff;
    VX5_THROW(VX5Exception, "Unknown scrollbar mode: " + word);
}

bool VX5EntityGUIPageLayoutType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

VX5EntityBase* VX5EntityGUIPageLayoutType::CreateEntity()
{
    return new VX5EntityGUIPageLayout(this);
}

// VX5EntityGUIFrameType: the frame keys, its frames and the class id test.
#include "vx5/GUI/VX5EntityGUIFrameType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIFrame.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Expression.h"

// Reads a frame's texture name, border expressions, scale and draw methods from a definition and
// makes the frames that use them. Nothing is evaluated or loaded for these keys here: each frame
// evaluates the expressions and fetches the texture when it lays out its cells. An absent key
// leaves its member at the default.
VX5EntityGUIFrameType::VX5EntityGUIFrameType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISpriteGroupType(application, node)
{
    if (node != nullptr)
        ReadKeys(*node);
}

// Defined here because the header only declares VX5ExpressionNode, and the unique_ptr members need
// the full type to delete it.
VX5EntityGUIFrameType::~VX5EntityGUIFrameType() = default;

void VX5EntityGUIFrameType::ReadKeys(VX5ConfigNode& node)
{
    if (node.FirstChild("texture"))
        node.ReadChildString(m_texture);
    // Fills the four slots in order, x0 to x3; the type owns the expressions and frames only
    // borrow them.
    if (node.FirstChild("xvals"))
        node.ReadOwnedExpressions(m_xValues.data(), 4);
    if (node.FirstChild("yvals"))
        node.ReadOwnedExpressions(m_yValues.data(), 4);
    if (node.FirstChild("scale"))
        node.ReadOwnedExpressions(&m_scale, 1);
    // Both spellings of the centre key write the same slot. The table is read in order, so
    // "centredrawmethod" wins when a definition has both.
    static constexpr std::array<std::pair<const char*, Edge>, 6> Keys = {{{"topdrawmethod", Top},
                                                                          {"leftdrawmethod", Left},
                                                                          {"centerdrawmethod", Centre},
                                                                          {"centredrawmethod", Centre},
                                                                          {"rightdrawmethod", Right},
                                                                          {"bottomdrawmethod", Bottom}}};
    for (const auto& [key, edge] : Keys)
    {
        std::string name;
        if (node.FirstChild(key) && node.ReadChildString(name))
            m_methods[edge] = MethodFromName(name);
    }
}

VX5EntityGUIFrameType::DrawMethod VX5EntityGUIFrameType::MethodFromName(const std::string& name)
{
    // Compares a lower-case copy, so "TileXY" gives Tile; a misspelt name stretches without an
    // error.
    std::string lower = name;
    VX5StringToLower(lower);
    if (lower == "tile" || lower == "tilexy")
        return DrawMethod::Tile;
    if (lower == "tilex")
        return DrawMethod::TileX;
    if (lower == "tiley")
        return DrawMethod::TileY;
    return DrawMethod::Stretch;
}

VX5EntityBase* VX5EntityGUIFrameType::CreateEntity()
{
    return new VX5EntityGUIFrame(this);
}

bool VX5EntityGUIFrameType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUISpriteGroupType::IsKindOf(classId);
}

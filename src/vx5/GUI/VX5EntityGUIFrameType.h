// VX5EntityGUIFrameType: the nine-part frame type: class id "GFRM", its texture, the texture's border lines,
// the scale and how each edge and the centre fill their cells.
#pragma once

#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

#include <array>
#include <memory>
#include <string>

class VX5ExpressionNode;

/*
 Keys besides the sprite group's: "texture" (the one texture), "xvals" and "yvals" (four
 expressions each: the texture-space columns x0..x3 and rows y0..y3 that split the texture into
 left border, centre, right border and top border, centre, bottom border), "scale" (one
 expression: texture lengths to window lengths) and the draw methods "topdrawmethod",
 "leftdrawmethod", "centerdrawmethod" (or "centredrawmethod"), "rightdrawmethod" and
 "bottomdrawmethod": "stretch", "tile" or "tilexy", "tilex", "tiley"; any other name, and an
 edge the definition does not name, stretches. The expressions are kept unevaluated; a missing
 one counts 0.
*/
class VX5EntityGUIFrameType : public VX5EntityGUISpriteGroupType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GFRM");

    enum class DrawMethod : uint32_t
    {
        Stretch = 0,
        Tile = 1,
        TileX = 2,
        TileY = 3,
    };
    // The cells whose draw method the definition chooses, in the type's order.
    enum Edge : size_t
    {
        Top = 0,
        Left = 1,
        Centre = 2,
        Right = 3,
        Bottom = 4,
        EdgeCount = 5,
    };

    VX5EntityGUIFrameType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityGUIFrameType() override;

    // A new VX5EntityGUIFrame of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // The method of a name ("stretch" for an unknown one).
    static DrawMethod MethodFromName(const std::string& name);

    const std::string& GetTextureName() const { return m_texture; }
    const std::array<std::unique_ptr<VX5ExpressionNode>, 4>& GetXValues() const { return m_xValues; }
    const std::array<std::unique_ptr<VX5ExpressionNode>, 4>& GetYValues() const { return m_yValues; }
    const VX5ExpressionNode* GetScale() const { return m_scale.get(); }
    DrawMethod GetDrawMethod(Edge edge) const { return m_methods[edge]; }

private:
    void ReadKeys(VX5ConfigNode& node);

    std::string m_texture;
    std::array<std::unique_ptr<VX5ExpressionNode>, 4> m_xValues;
    std::array<std::unique_ptr<VX5ExpressionNode>, 4> m_yValues;
    std::unique_ptr<VX5ExpressionNode> m_scale;
    std::array<DrawMethod, EdgeCount> m_methods{DrawMethod::Stretch, DrawMethod::Stretch, DrawMethod::Stretch,
                                                DrawMethod::Stretch, DrawMethod::Stretch};
};

// VX5EntityGUISpriteGroupType: the GUI sprite group type: class id "GSPG" and whether its vertices carry a colour.
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

// Besides the element keys it reads "usecolour" (bool, false by default): with it the sprite
// groups' vertices carry a colour (format XYZ, diffuse, one texture set), without it they are
// XYZ and one texture set.
class VX5EntityGUISpriteGroupType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSPG");

    VX5EntityGUISpriteGroupType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUISpriteGroup of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    bool GetUseColour() const { return m_useColour; }
    // For a type made in code, without a definition to read the key from; set it before the
    // type's groups are first cached.
    void SetUseColour(bool useColour) { m_useColour = useColour; }

private:
    bool m_useColour = false;
};

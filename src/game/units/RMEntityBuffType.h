// RMEntityBuffType: the buff type, as far as the entity manager, the objects' buffs and their icons need it, and the process's table of buff types by kind.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <array>
#include <cstdint>

/*
 Stands in for the buff type until the units are built: its entities are buffs. Built from a
 definition it reads "type" (the buff kind by name; "Unknown buff type: %s" otherwise),
 "article" (a string of the game's own table, 0 for none), "showtooltip", "showtitle", "show3d"
 (shown over the object in the world view), "showmini" (shown on the strategic map),
 "spriteent", "texturerect" and "texturerect2" (left, top, right, bottom; the second defaults to
 the first), "uv2default" and "portraitpos" (the icon position), and enters itself in the table of
 buff types under its kind: one type per kind ("Buff type already defined: %s" for a second),
 which it leaves again when it goes. A type made without a definition is in no table.

 It holds what the objects' buff icons show: the icon position (0 to 7 around a centre square,
 IconPositions for none), whether the icon is shown, the two icon rectangles and whether the
 second one is used. The buff kind's bit in an object's buff mask is 1 << kind. Main thread only.
*/
class RMEntityBuffType : public VX5EntityBaseType
{
public:
    RMEntityBuffType(VX5App* application, VX5ConfigNode* node);
    ~RMEntityBuffType() override;
    RMEntityBuffType(const RMEntityBuffType&) = delete;
    RMEntityBuffType& operator=(const RMEntityBuffType&) = delete;

    static constexpr uint32_t IconPositions = 8;
    static constexpr uint32_t KindCount = 32;

    // The type defined for the kind; null for none or a kind outside the table.
    static RMEntityBuffType* FindKind(uint32_t kind);
    uint32_t GetBit() const { return 1u << kind; }

    VX5EntityBase* CreateEntity() override;

    uint32_t kind = 0;
    uint32_t article = 0;
    bool showTooltip = false;
    bool showTitle = true;
    bool showInWorld = true;
    bool showOnMap = true;
    VX5EntitySpec sprite;
    uint32_t iconPosition = IconPositions;
    bool showIcon = false;
    std::array<float, 4> textureRect = {0.0f, 0.0f, 0.0f, 0.0f};
    std::array<float, 4> textureRect2 = {0.0f, 0.0f, 0.0f, 0.0f};
    bool uv2default = false;

private:
    void ReadDefinition(VX5ConfigNode& node);
    bool m_registered = false;
};

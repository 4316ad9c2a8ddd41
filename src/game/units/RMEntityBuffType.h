// RMEntityBuffType: the buff type, as far as the entity manager, the objects' buffs and their icons need it, and the process's table of buff types by kind.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <array>
#include <cstdint>

/*
 The buff type: its entities are buffs (class "buff", class id "BUFF"). Built from a definition it
 reads, in this order, "type" (the buff kind by its exact name; "Unknown buff type: %s"
 otherwise), "article" (a string of the game's own table, 0 for none), "showportrait", "show3d"
 (shown over the object in the world view), "showmini" (shown on the strategic map),
 "showtitle", "showremote", "showrollover", "showtooltip", "spriteent", "uv2default",
 "texturerect" and "texturerect2" (u min, v min, u max, v max; the second a copy of the first
 when absent), "wipetexturerect", "flashrate" (seconds a flash period, 0 for none) and
 "portraitpos" (the icon position); a key without a value leaves its field. It then enters itself
 in the table of buff types under its kind: one type per kind ("Buff type already defined: %s"
 for a second), which it leaves again when it goes. A type made without a definition is in no
 table.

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

    static constexpr uint32_t ClassId = VX5FourCC("BUFF");

    VX5EntityBase* CreateEntity() override;
    // True for "BUFF" and "UNKN".
    bool IsKindOf(uint32_t classId) const override;

    uint32_t kind = 0;
    uint32_t article = 0;
    bool showPortrait = true;
    bool showInWorld = true;
    bool showOnMap = true;
    bool showTitle = true;
    bool showRemote = false;
    bool showRollover = true;
    bool showTooltip = false;
    VX5EntitySpec sprite;
    bool uv2default = false;
    std::array<float, 4> textureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    std::array<float, 4> textureRect2 = {0.0f, 0.0f, 1.0f, 1.0f};
    std::array<float, 4> wipeTextureRect = {0.0f, 0.0f, 1.0f, 1.0f};
    float flashRate = 0.0f;
    uint32_t iconPosition = IconPositions;
    bool showIcon = false;

private:
    void ReadDefinition(VX5ConfigNode& node);
    bool m_registered = false;
};

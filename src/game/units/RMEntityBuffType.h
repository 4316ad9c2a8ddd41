// RMEntityBuffType: the buff type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

#include <array>
#include <cstdint>

// Stands in for the buff type until the units are built: it reads nothing of its definition beyond
// the variables, and its entities are buffs. It holds what the objects' buff icons show:
// the icon position (0 to 7 around a centre square, IconPositions for none), whether the icon is
// shown, the two icon rectangles (left, top, right, bottom) and whether the second one is used.
class RMEntityBuffType : public VX5EntityBaseType
{
public:
    RMEntityBuffType(VX5App* application, VX5ConfigNode* node);

    static constexpr uint32_t IconPositions = 8;

    VX5EntityBase* CreateEntity() override;

    uint32_t iconPosition = IconPositions;
    bool showIcon = false;
    std::array<float, 4> textureRect = {0.0f, 0.0f, 0.0f, 0.0f};
    std::array<float, 4> textureRect2 = {0.0f, 0.0f, 0.0f, 0.0f};
    bool uv2default = false;
};

// RMCmdObject: the icons of the object's buffs around an anchor.
#include "game/objects/RMCmdObject.h"

#include "game/scene/RMRenderList.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"

#include <algorithm>
#include <array>

namespace
{
constexpr float IconSide = 0.01875f;
// The eight places around a centre square, by icon position.
constexpr std::array<std::array<float, 2>, RMEntityBuffType::IconPositions> IconOffsets = {
    {{-0.00625f, -0.00625f},
     {0.015625f, -0.00625f},
     {0.0375f, -0.00625f},
     {-0.00625f, 0.015625f},
     {0.0375f, 0.015625f},
     {-0.00625f, 0.0375f},
     {0.015625f, 0.0375f},
     {0.0375f, 0.0375f}}};
} // namespace

void RMCmdObject::AddBuffIcons(RMRenderList& list, const VX5Vector& anchor) const
{
    for (const auto& [kind, buff] : buffs)
    {
        const RMEntityBuffType* type = buff != nullptr ? buff->GetBuffType() : nullptr;
        if (type == nullptr || type->iconPosition >= RMEntityBuffType::IconPositions ||
            buff->GetState() > 1 || !type->showIcon)
            continue;
        RMRenderList::IconSquare square;
        square.buffType = type;
        const auto& offset = IconOffsets[type->iconPosition];
        square.corner = VX5Vector(anchor.x + offset[0], anchor.y + offset[1]);
        square.side = IconSide;
        square.colour = VX5Colour(1.0f, 1.0f, 1.0f, 1.0f);
        const auto& rect = type->uv2default ? type->textureRect2 : type->textureRect;
        std::copy(rect.begin(), rect.end(), square.textureRect);
        list.AddIconSquare(square);
    }
}

// RMBrigade: its group links, its path region and the plates it stands on and carries.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// 0 not tested, 1 must be set, 2 must be clear.
bool PassesFlagTest(uint32_t test, bool flag)
{
    return test == 0 || (test == 1 ? flag : !flag);
}
} // namespace

void RMBrigade::JoinGroup(uint32_t direction, RMBrigade& parent, uint32_t slot)
{
    if (direction >= LinkDirections || slot >= GroupSlots)
        VX5_THROW(VX5Exception, VX5FormatString("Brigade group link %u, slot %u does not exist.", direction, slot));
    m_groups[direction].parent = parent.gameListLink;
    parent.m_groups[direction].children[slot] = gameListLink;
}

RMBrigade* RMBrigade::GetLinked(uint32_t layer, uint32_t direction) const
{
    if (layer >= LinkDirections || direction >= GroupSlots)
        return nullptr;
    if (RMBrigade* child = m_groups[layer].children[direction].Get())
        return child;
    RMBrigade* parent = GetGroupParent(layer);
    const uint32_t opposite = (direction + 2) % GroupSlots;
    return parent != nullptr && parent->m_groups[layer].children[opposite].Get() == this ? parent : nullptr;
}

void RMBrigade::LinkBrigade(uint32_t layer, uint32_t direction, RMBrigade& other)
{
    constexpr uint32_t Behind = 2;
    if (direction >= Behind)
        other.JoinGroup(layer, *this, direction);
    else
        JoinGroup(layer, other, (direction + 2) % GroupSlots);
}

RMBrigade* RMBrigade::GetGroupParent(uint32_t direction) const
{
    return direction < LinkDirections ? m_groups[direction].parent.Get() : nullptr;
}

RMBrigade* RMBrigade::FirstChildFrom(uint32_t direction, uint32_t slot) const
{
    if (direction >= LinkDirections)
        return nullptr;
    for (; slot < GroupSlots; ++slot)
        if (RMBrigade* child = m_groups[direction].children[slot].Get())
            return child;
    return nullptr;
}

RMCmdObject* RMBrigade::FollowLinkChain(uint32_t direction)
{
    RMBrigade* reached = this;
    // A group is a tree; the bound only guards against a cycle made by mistake.
    for (size_t steps = 0; steps < 65536; ++steps)
    {
        RMBrigade* parent = reached->GetGroupParent(direction);
        if (parent == nullptr || parent == this)
            break;
        reached = parent;
    }
    return reached;
}

bool RMBrigade::IsSlotOccupied(uint32_t direction) const
{
    return GetGroupParent(direction) != nullptr || FirstChildFrom(direction, 0) != nullptr;
}

RMBrigade* RMBrigade::GetNextGroupMember(uint32_t direction, uint32_t) const
{
    if (RMBrigade* child = FirstChildFrom(direction, 0))
        return child;
    const RMBrigade* node = this;
    for (RMBrigade* parent = node->GetGroupParent(direction); parent != nullptr && parent != this;
         parent = node->GetGroupParent(direction))
    {
        const auto& slots = parent->m_groups[direction].children;
        for (uint32_t slot = 0; slot < GroupSlots; ++slot)
            if (slots[slot].Get() == node)
                if (RMBrigade* sibling = parent->FirstChildFrom(direction, slot + 1))
                    return sibling;
        node = parent;
    }
    return nullptr;
}

bool RMBrigade::TestGroupFlags(uint32_t direction, uint32_t selectedTest, uint32_t hoverTest, uint32_t anyMember,
                               bool includeDummies) const
{
    // Asked of a group's leader, so the walk covers exactly its group.
    bool any = false;
    for (const RMBrigade* member = this; member != nullptr; member = member->GetNextGroupMember(direction, 0))
    {
        if (member->dummy && !includeDummies)
            continue;
        const bool passes = PassesFlagTest(selectedTest, member->IsSelected()) && PassesFlagTest(hoverTest, member->IsHovered());
        if (anyMember != 0 && passes)
            return true;
        if (anyMember == 0 && !passes)
            return false;
        any = any || passes;
    }
    return anyMember == 0 ? true : any;
}

void RMBrigade::MoveTo(const VX5Vector& position)
{
    RMGame* game = GetGame();
    if (game != nullptr && region != nullptr)
        game->GetPressurePlates().StepOn(*this);
    pos = position;
    UpdateRegion();
}

void RMBrigade::UpdateRegion()
{
    RMGame* game = GetGame();
    RMPathRegion* found = game != nullptr ? game->FindPathRegionAt(pos) : nullptr;
    if (found == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error setting brigade region. Region not found at pos (%.2f, %.2f) (%d, %s)",
                                                pos.x, pos.y, static_cast<int32_t>(GetID()),
                                                GetTypeName().c_str()));
    region = found;
    StepOffPlates();
    // A brigade of the player discovers the map region it enters.
    if (GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        if (RMMapRegion* mapRegion = game->FindFirstAnswering(pos); mapRegion != nullptr && !mapRegion->discovered)
            game->DiscoverRegion(*mapRegion);
}

void RMBrigade::StepOffPlates()
{
    // A callback may change the list; the walk covers the plates stood on now.
    const std::vector<RMPressurePlate*> plates = pressurePlates;
    for (RMPressurePlate* plate : plates)
    {
        const float radius = plate->GetRadius();
        bool stays = false;
        if (region != nullptr)
        {
            if (std::isinf(radius) && radius > 0.0f)
            {
                const std::vector<RMPressurePlate*>& listed = region->GetPlates();
                stays = std::find(listed.begin(), listed.end(), plate) != listed.end();
            }
            else
                stays = VX5Vector::DistanceSquared(pos, plate->GetOrigin()) <= radius * radius;
        }
        if (stays)
            continue;
        ForgetPlate(plate);
        if (plate->RemoveBrigade(*this))
            plate->NotifyCallbacks(*this);
    }
}

void RMBrigade::AddPressurePlate(RMPressurePlate* plate)
{
    if (std::find(pressurePlates.begin(), pressurePlates.end(), plate) == pressurePlates.end())
        pressurePlates.push_back(plate);
}

void RMBrigade::ForgetPlate(const RMPressurePlate* plate)
{
    std::erase(pressurePlates, plate);
}

void RMBrigade::CarryPlate(RMPressurePlateDynamic* plate)
{
    if (std::find(dynamicPlates.begin(), dynamicPlates.end(), plate) == dynamicPlates.end())
        dynamicPlates.push_back(plate);
}

void RMBrigade::ForgetCarriedPlate(const RMPressurePlateDynamic* plate)
{
    std::erase(dynamicPlates, plate);
}

// RMCmdObject: the object's buffs, added, refreshed and taken off by buff type, their icons around an anchor and over the object in the world.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMRenderList.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>

namespace
{
// Keeps at most one buff entity per buff type in buffs, and marks the active types by their bits
// in buffMask. AddBuff sets the bit and creates the entity or revives the one already there.
// RemoveBuff clears the bit at once but leaves the entity to fade, and UpdateBuffs deletes it once
// its state is Gone. HasTypeFlag reads only the mask, while the two icon methods walk the
// entities, so a buff can still be drawn in the world after its flag has gone.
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
        // The position test also guards the index into IconOffsets below. A buff whose state is
        // above 1 gets no square, even though it is still in the map.
        if (type == nullptr || type->iconPosition >= RMEntityBuffType::IconPositions ||
            buff->GetState() > 1 || !type->showIcon)
            continue;
        RMRenderList::IconSquare square;
        square.buffType = type;
        const auto& offset = IconOffsets[type->iconPosition];
        // Places are 0.021875 apart and squares 0.01875 wide, which leaves a gap of 0.003125. For
        // an anchor at (0.5, 0.5), icon position 2 puts the corner at (0.5375, 0.49375).
        square.corner = VX5Vector(anchor.x + offset[0], anchor.y + offset[1]);
        square.side = IconSide;
        square.colour = VX5Colour(1.0f, 1.0f, 1.0f, 1.0f);
        const auto& rect = type->uv2default ? type->textureRect2 : type->textureRect;
        std::copy(rect.begin(), rect.end(), square.textureRect);
        list.AddIconSquare(square);
    }
}

namespace
{
// The object or the holder it is in is selected.
bool ShowsInPanels(const RMCmdObject& object)
{
    const RMCmdObject* holder = object.containerLink.Get();
    return object.IsSelected() || (holder != nullptr && holder->IsSelected());
}

constexpr uint32_t BuffFadingIn = RMEntityBuff::FadingIn;
} // namespace

void RMCmdObject::AddBuff(uint32_t type, float strength)
{
    RMEntityBuffType* buffType = RMEntityBuffType::FindKind(type);
    if (buffType != nullptr)
    {
        const auto attached = buffs.find(type);
        if (attached != buffs.end() && attached->second != nullptr)
        {
            // Attached, or still fading out after RemoveBuff: the one buff is shown again.
            attached->second->SetStrength(strength);
            // A clear bit on an attached buff means RemoveBuff has been called, so the fade-in
            // starts again. If the bit is still set, only the strength changes and the icon does
            // not restart its fade.
            if ((buffMask & buffType->GetBit()) == 0)
            {
                attached->second->SetState(BuffFadingIn);
                buffMask |= buffType->GetBit();
            }
            return;
        }
    }
    if (buffType == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error adding buff. Buff type %d is not defined.", static_cast<int32_t>(type)));
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    VX5EntityBase* entity = entities != nullptr ? entities->CreateFromType(buffType) : nullptr;
    // A null entity and one of another class both give null here, so one branch handles both;
    // deleting a null pointer does nothing.
    auto* buff = dynamic_cast<RMEntityBuff*>(entity);
    if (buff == nullptr)
    {
        delete entity;
        const VX5EntitySpec& spec = buffType->GetSpec();
        VX5_THROW(VX5Exception, VX5FormatString("Unrecognized buff entity: (%s, %s)", spec.className.c_str(),
                                                spec.typeName.c_str()));
    }
    buff->SetStrength(strength);
    buffMask |= buffType->GetBit();
    // Stored only after every check has passed, so a throw above leaves buffs and buffMask as they
    // were. From here the object owns the raw pointer until UpdateBuffs deletes it.
    buffs[type] = buff;
    if (ShowsInPanels(*this))
        RaiseRefreshMask(RefreshAll);
}

void RMCmdObject::RemoveBuff(uint32_t type)
{
    const RMEntityBuffType* buffType = RMEntityBuffType::FindKind(type);
    // A second removal during the fade stops here, because the first one cleared the bit, so
    // FadeOut is not called again.
    if (buffType == nullptr || (buffMask & buffType->GetBit()) == 0)
        return;
    if (const auto attached = buffs.find(type); attached != buffs.end() && attached->second != nullptr)
    {
        attached->second->FadeOut();
        if (ShowsInPanels(*this))
            RaiseRefreshMask(RefreshPortraits | RefreshStatus);
    }
    // The entry stays in buffs with its bit clear, and that combination is how AddBuff recognises
    // a buff to revive.
    buffMask &= ~buffType->GetBit();
}

void RMCmdObject::UpdateBuffs(float milliseconds)
{
    // There is no step in the loop header: erase already returns the next entry, and stepping
    // again would skip one.
    for (auto entry = buffs.begin(); entry != buffs.end();)
    {
        RMEntityBuff* buff = entry->second;
        if (buff != nullptr)
            buff->Think(milliseconds);
        // Tested after Think, so a buff that finishes its fade in this step is deleted in the same
        // call. Entries with a null pointer are dropped too.
        if (buff == nullptr || buff->GetState() == RMEntityBuff::Gone)
        {
            delete buff;
            entry = buffs.erase(entry);
        }
        else
            ++entry;
    }
}

bool RMCmdObject::HasTypeFlag(uint32_t type) const
{
    const RMEntityBuffType* buffType = RMEntityBuffType::FindKind(type);
    // False from the moment RemoveBuff is called, even while the buff's icon is still fading out.
    return buffType != nullptr && (buffMask & buffType->GetBit()) != 0;
}

namespace
{
// Above this strategy-map blend the icons are those of the map view.
constexpr float MapViewBlend = 0.5f;
constexpr float MapViewLift = 2.0f;
constexpr float HoldingLift = 2.0f;
constexpr float HoldingSpacing = 2.0f;
constexpr float ObjectLift = 1.2f;

bool ShowsInView(const RMEntityBuff* buff, bool mapView)
{
    const RMEntityBuffType* type = buff != nullptr ? buff->GetBuffType() : nullptr;
    return type != nullptr && (mapView ? type->showOnMap : type->showInWorld);
}
} // namespace

void RMCmdObject::QueueBuffIcons(RMEntityWorldScene& scene) const
{
    const bool mapView = scene.GetStrategyMapBlend() > MapViewBlend;
    if (fogHidden != 0 || discovered == 0)
        return;
    // Counted before anything is queued, because the first slot depends on how many icons the row
    // will have.
    uint32_t shown = 0;
    for (const auto& entry : buffs)
        if (ShowsInView(entry.second, mapView))
            ++shown;
    if (shown == 0)
        return;
    float lift = ObjectLift;
    float spacing = 1.0f;
    // The map view is tested first, so a city or fort seen there is lifted by its radius and load
    // and keeps a spacing of 1.
    if (mapView)
        lift = GetSelectionRadius() + ComputeLoadFactor() + MapViewLift;
    else if (IsKindOf(KindCity) || IsKindOf(KindFort))
    {
        lift = HoldingLift;
        spacing = HoldingSpacing;
    }
    VX5Vector position;
    GetPosition(position);
    const RMGame* game = GetGame();
    const float ground = game != nullptr ? game->GetTerrainHeight(position.x, position.y, false) : 0.0f;
    // A map point (x, y) stands at world (y, height, x).
    const VX5Vector3D anchor(position.y, ground + lift, position.x);
    // Centres the row on the anchor: three icons get slots -1, 0 and 1, four get -1.5, -0.5, 0.5
    // and 1.5.
    float slot = -(static_cast<float>(shown) - 1.0f) / 2.0f;
    // The drawing finds the buffs again through the object's link; an object the game does not list
    // (none in play) is drawn with the buffs as they are now.
    const Link own = const_cast<RMCmdObject*>(this)->GetGameListLink();
    for (const auto& entry : buffs)
    {
        // This must be the same test as in the counting loop, or the row would sit off centre.
        // Skipped buffs take no slot.
        if (!ShowsInView(entry.second, mapView))
            continue;
        scene.QueueBuffIcon(RMEntityWorldScene::BuffIconRequest{entry.second, anchor, slot, spacing, own.IsValid(), own,
                                                                      entry.first});
        slot += 1.0f;
    }
}

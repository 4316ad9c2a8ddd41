// RMBrigade: leaving a group: one member detached with the gap closed, a whole group dissolved,
// and a brigade deleted when the scheduler drops it.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <limits>

namespace
{
using Dir = RMFormationManager::LinkDir;
using Slot = RMFormationManager::PosType;

// Consecutive rows stand this far apart.
constexpr float RowGap = 0.25f;

float LengthOf(const RMEntityFormation* formation)
{
    return formation != nullptr ? formation->GetLength() : 0.0f;
}

// A member's extent along the group's axis: its front is its group offset, its back lies its
// group formation's length behind that.
float FrontOf(const RMBrigade& member)
{
    return member.GetGroupOffset(Slot::GroupTarget).y;
}

// Depth falls towards the rear: a member with its front at -2 and a length of 3 has its back at
// -5.
float BackOf(const RMBrigade& member)
{
    return FrontOf(member) - LengthOf(member.formationManager.GetFormation(Slot::GroupTarget));
}
} // namespace

// A local formation already present wins and the group one is dropped; only an empty local slot
// takes the group formation over. The group offset is zeroed either way.
void RMBrigade::KeepGroupFormationAsLocal()
{
    if (formationManager.GetFormation(Slot::LocalTarget) == nullptr)
        formationManager.MoveFormation(Slot::LocalTarget, Slot::GroupTarget);
    else
        formationManager.SetFormation(Slot::GroupTarget, nullptr);
    formationManager.SetGroupOffset(Slot::GroupTarget, VX5Vector(0.0f, 0.0f));
}

void RMBrigade::LeaveGroupKeepingFormation(uint32_t layer)
{
    if (!IsInGroup(layer))
        return;
    LeaveGroup(layer);
    if (!dummy)
        KeepGroupFormationAsLocal();
}

// Measures this member against the rest of its row, moves the others into the gap, then unlinks.
// Measuring and moving walk the links, so LeaveGroup has to come after them. A dummy, an ungrouped
// brigade, a leader that is no dummy or a missing group formation throws before anything is
// changed.
void RMBrigade::DetachFromGroup(float& shift, bool sideways, bool preview)
{
    const uint32_t layer = preview ? 1 : 0;
    const RMBrigade* root = GetGroupLeader(layer);
    const bool frontRow = IsInFrontRow(layer);
    if (dummy)
        VX5_THROW(VX5Exception, "Cannot detach dummy brigade from group.");
    if (!root->dummy || !IsInGroup(layer))
        VX5_THROW(VX5Exception, "Cannot detach brigade. It's not in a group.");
    const RMEntityFormation* own = formationManager.GetFormation(Slot::GroupTarget);
    if (own == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot detach brigade (%d, %s). Group formation not defined.",
                                                static_cast<int32_t>(GetID()), GetTypeName().c_str()));

    shift = 0.0f;
    const float front = FrontOf(*this);
    const float back = BackOf(*this);
    // With nobody else in the row, these starting values make this member the foremost and, if its
    // back is below zero, the rearmost, so the alone cases below are reached.
    float othersFront = -std::numeric_limits<float>::infinity();
    float othersBack = 0.0f;
    bool alone = true;
    RMBrigade* rowStart = GetRowStart(layer);
    for (const RMBrigade* other = rowStart; other != nullptr; other = other->GetNextGroupMember(layer, 1))
    {
        if (other == this || other->dummy)
            continue;
        alone = false;
        othersFront = std::max(othersFront, FrontOf(*other));
        othersBack = std::min(othersBack, BackOf(*other));
    }

    if (root->frontLine == nullptr)
    {
        const float length = own->GetLength();
        // Base depths come from the GroupTarget slot and results go to the layer's own slot, so a
        // preview leaves the real layout as it is.
        const uint32_t shifted = Slot::GroupTarget + layer;
        // Rows behind close up by what this member alone occupied at the rear: its back at -5 and
        // the others' at -3 moves them forward 2. If it was the whole row, they gain its length
        // plus RowGap, 3.25 for a length of 3.
        if (othersBack > back)
            rowStart->ShiftGroupDepth(alone ? length + RowGap : othersBack - back, shifted, Slot::GroupTarget, layer);
        if (front > othersFront)
        {
            if (!alone)
            {
                RMBrigade* ahead = rowStart->GetLinkedBrigade(Dir::front, layer);
                if (ahead == nullptr)
                    VX5_THROW(VX5Exception, "Error detaching brigade. Cannot detach group leader.");
                // Called on the brigade ahead, the shift covers the rest of this row as well as
                // the rows behind it.
                ahead->ShiftGroupDepth(front - othersFront, shifted, Slot::GroupTarget, layer);
            }
            // Only a change at the very front is reported: with this front at 0 and the others' at
            // -1, they move forward 1 and shift becomes -1.
            if (frontRow)
                shift = alone ? -(length + RowGap) : othersFront - front;
        }
        // Both flanks share the freed width: for a width of 4 each side moves in by 2. At the end
        // of a row there is no gap to close.
        if (sideways && formationManager.IsLinked(Dir::left, layer) && formationManager.IsLinked(Dir::right, layer))
        {
            const float half = own->GetWidth() / 2.0f;
            PushBrigadesToGap(Dir::right, half, preview);
            PushBrigadesToGap(Dir::left, half, preview);
        }
    }

    LeaveGroup(layer);
    if (preview)
    {
        formationManager.SetGroupOffset(Slot::Preview, VX5Vector(0.0f, 0.0f));
        return;
    }
    KeepGroupFormationAsLocal();
    formationManager.SetGroupOffset(Slot::LocalTarget, VX5Vector(0.0f, 0.0f));
    UpdateFormationPositions();
}

void RMBrigade::DetachFromAnyGroup()
{
    if (!IsInGroup(0))
        return;
    float shift = 0.0f;
    DetachFromGroup(shift, GetGroupLeader(0)->frontLine != nullptr, false);
}

void RMBrigade::CollectGroupMembers(uint32_t layer, std::list<Link>& members) const
{
    for (RMBrigade* member = GetGroupLeader(layer); member != nullptr; member = member->GetNextGroupMember(layer, 0))
        if (!member->dummy)
            members.push_back(member->gameListLink);
}

// Members are gathered first because clearing links would cut the walk short. Without a dummy
// leader there is no group to dissolve, and members stays as it was.
void RMBrigade::DissolveGroup(uint32_t layer, std::list<Link>& members, bool pass)
{
    RMBrigade* root = GetGroupLeader(layer);
    if (!root->dummy)
        return;
    std::list<Link> group;
    root->CollectGroupMembers(layer, group);
    for (const Link& link : group)
    {
        RMBrigade* member = link.Get();
        member->formationManager.ClearLinks(layer);
        if (layer == 1)
        {
            member->formationManager.SetGroupOffset(Slot::Preview, VX5Vector(0.0f, 0.0f));
            continue;
        }
        member->formationManager.SetGroupOffset(Slot::LocalTarget, VX5Vector(0.0f, 0.0f));
        member->KeepGroupFormationAsLocal();
        member->UpdateFormationPositions();
    }
    // The leader is only marked here, which keeps root and its command usable below; one tied to a
    // front line outlives its group.
    if (root->frontLine == nullptr)
        root->deleted = true;
    root->formationManager.ClearLinks(layer);
    // Commands go out after the last link is cleared, so each member receives its command as a
    // single brigade. This brigade is left out.
    if (pass && root->currentCommand != nullptr)
        for (const Link& link : group)
            if (RMBrigade* member = link.Get(); member != nullptr && member != this)
                member->ExecuteCommand(root->currentCommand);
    members.splice(members.end(), group);
}

// Selection, hover, city, group and game list are dealt with in turn while the brigade still
// exists; without a game the steps that need one are skipped.
void RMBrigade::DeleteBrigade(RMApp* application, RMBrigade* brigade)
{
    if (brigade == nullptr)
        return;
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    if (game != nullptr)
    {
        const RMCmdObject* holder = brigade->containerLink.Get();
        if (brigade->IsSelected() || (holder != nullptr && holder->IsSelected()))
        {
            game->RemoveFromSelection(brigade);
            RaiseRefreshMask(RefreshAll);
        }
        if (brigade->IsHovered())
        {
            game->ClearHoverOfKind(0);
            RaiseRefreshMask(RefreshAll);
        }
    }
    brigade->LeaveTaskForce();
    if (auto* city = dynamic_cast<RMCity*>(brigade->home.Get()))
        city->RemoveBrigade(brigade->GetID());

    if (RMBrigade* last = brigade->dummy ? brigade->GetLinkedBrigade(Dir::behind, 0) : nullptr)
    {
        // The leader of a one-member group goes: the member keeps its place's formation as its own.
        last->KeepGroupFormationAsLocal();
        last->UpdateFormationPositions();
        // Once the front link is gone, a sole member has no links left. Any that remain show that
        // the group was larger, and the throw comes before the leader is freed.
        last->formationManager.SetLink(Dir::front, 0, RMFormationManager::TrackedLink());
        if (last->IsInGroup(0) && !last->deleted)
            VX5_THROW(VX5Exception,
                      "Error deleting leader of one brigade group. Remaining brigade is still in a group.");
    }
    else if (!brigade->dummy)
        // A leader's links go with it; a member closes the gap it leaves.
        brigade->DetachFromAnyGroup();

    if (RMEntityTerrainProp* prop = brigade->terrainProp.Get())
    {
        prop->SetState(RMEntityTerrainProp::StateEnded);
        brigade->terrainProp.Reset();
    }
    // The entry is found through a link stored in the brigade, so it has to go before the delete.
    if (game != nullptr && brigade->gameListLink.IsValid())
        game->GetBrigades().erase(brigade->gameListLink);
    delete brigade;
}

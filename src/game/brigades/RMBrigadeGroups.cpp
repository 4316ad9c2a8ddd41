// RMBrigade: its group walks, queries and row layout, its path region and the plates it stands on and carries.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
using Dir = RMFormationManager::LinkDir;

// 0 not tested, 1 must be set, 2 must be clear.
bool PassesFlagTest(uint32_t test, bool flag)
{
    return test == 0 || (test == 1 ? flag : !flag);
}

// Edges of the bounds rectangle that CalcGroupBounds fills.
constexpr size_t BoundsLeft = 0;
constexpr size_t BoundsFront = 1;
constexpr size_t BoundsRight = 2;
constexpr size_t BoundsBack = 3;
constexpr float FarBound = 8999999488.0f;
// Neighbours closer than this take each other's place.
constexpr float TightGap = 2.0f;
// The room beyond a pushed neighbour that ends a push.
constexpr float PushRoom = 0.25f;
// The squared distance to its goal under which a brigade stands still.
constexpr float StandingStill = 5.0f;
constexpr float DefaultSpeed = 100.0f;

// Layer 0 uses the GroupTarget slot and layer 1 the one right after it, so the order of those
// enumerators matters.
uint32_t LayoutSlot(uint32_t layer)
{
    return RMFormationManager::GroupTarget + layer;
}

[[noreturn]] void RaisePushDirection()
{
    VX5_THROW(VX5Exception, "Push brigades only supports left/right directions.");
}
} // namespace

RMBrigade* RMBrigade::GetLinkedBrigade(RMFormationManager::LinkDir dir, uint32_t layer) const
{
    // Brigades link only to brigades.
    return static_cast<RMBrigade*>(formationManager.GetLinked(dir, layer));
}

// Walks a group left to right, row by row: after the last member of a row it goes back to the
// row's start and follows the link behind. With noSearch set it ends with the row.
RMBrigade* RMBrigade::GetNextGroupMember(uint32_t layer, uint32_t noSearch) const
{
    if (RMBrigade* right = GetLinkedBrigade(Dir::right, layer))
        return right;
    if (noSearch != 0)
        return nullptr;
    return GetRowStart(layer)->GetLinkedBrigade(Dir::behind, layer);
}

// Not the exact reverse of GetNextGroupMember: from a row's start it goes to the start of the row
// ahead, not to that row's last member.
RMBrigade* RMBrigade::GetPrevGroupMember(uint32_t layer, uint32_t noSearch) const
{
    if (RMBrigade* left = GetLinkedBrigade(Dir::left, layer))
        return left;
    return noSearch != 0 ? nullptr : GetLinkedBrigade(Dir::front, layer);
}

RMBrigade* RMBrigade::GetRowStart(uint32_t layer) const
{
    const RMBrigade* reached = this;
    for (RMBrigade* left = reached->GetLinkedBrigade(Dir::left, layer); left != nullptr && left != this;
         left = reached->GetLinkedBrigade(Dir::left, layer))
        reached = left;
    return const_cast<RMBrigade*>(reached);
}

// Goes left before it goes front, since rows are linked to each other at their starts. A lone
// brigade is its own leader, so the result is never null.
RMBrigade* RMBrigade::GetGroupLeader(uint32_t layer) const
{
    const RMBrigade* reached = this;
    for (;;)
    {
        RMBrigade* next = reached->GetLinkedBrigade(Dir::left, layer);
        if (next == nullptr)
            next = reached->GetLinkedBrigade(Dir::front, layer);
        // The grid is mirrored link by link; a loop made by mistake ends the walk where it began.
        if (next == nullptr || next == this)
            break;
        reached = next;
    }
    return const_cast<RMBrigade*>(reached);
}

bool RMBrigade::IsInGroup(uint32_t layer) const
{
    return formationManager.IsLinked(Dir::front, layer) || formationManager.IsLinked(Dir::behind, layer) ||
           formationManager.IsLinked(Dir::left, layer) || formationManager.IsLinked(Dir::right, layer);
}

bool RMBrigade::HasGroupParent(uint32_t layer) const
{
    return formationManager.IsLinked(Dir::front, layer) || formationManager.IsLinked(Dir::left, layer);
}

bool RMBrigade::IsGroupRoot(uint32_t layer) const
{
    return (formationManager.IsLinked(Dir::behind, layer) || formationManager.IsLinked(Dir::right, layer)) &&
           !HasGroupParent(layer);
}

bool RMBrigade::IsInSameGroup(const RMBrigade& other, uint32_t layer) const
{
    return IsInGroup(layer) && GetGroupLeader(layer) == other.GetGroupLeader(layer);
}

// Both tests must pass on the same member. With anyMember the first pass decides, without it the
// first failure does; if no member is counted, the answer is false with anyMember and true
// without.
bool RMBrigade::TestGroupFlags(uint32_t layer, uint32_t selectedTest, uint32_t hoverTest, bool anyMember,
                               bool includeDummies) const
{
    for (const RMBrigade* member = GetGroupLeader(layer); member != nullptr;
         member = member->GetNextGroupMember(layer, 0))
    {
        if (member->dummy && !includeDummies)
            continue;
        const bool passes = PassesFlagTest(selectedTest, member->IsSelected()) &&
                            PassesFlagTest(hoverTest, member->IsHovered());
        if (anyMember && passes)
            return true;
        if (!anyMember && !passes)
            return false;
    }
    return !anyMember;
}

uint32_t RMBrigade::CountGroupMembers(uint32_t layer, bool all) const
{
    uint32_t count = 0;
    for (const RMBrigade* member = GetGroupLeader(layer); member != nullptr;
         member = member->GetNextGroupMember(layer, 0))
        if (all || !member->dummy)
            ++count;
    return count;
}

// A leader is kept while either layer holds two members: one real and two previewed members keep
// it, one and one do not. A leader with a front line goes only by its deleted flag.
bool RMBrigade::IsDefunct() const
{
    if (deleted)
        return true;
    if (!dummy || frontLine != nullptr)
        return false;
    return CountGroupMembers(0, false) < 2 && CountGroupMembers(1, false) < 2;
}

// Starts at this brigade, so the caller picks the range: the leader with noSearch 0 for the whole
// group, a row's start with 1 for one row. Centres -3 and 3 with widths 4 and 2 give left -5 and
// right 4. An offset marks the middle of the front edge, so depth is taken off only at the back.
void RMBrigade::CalcGroupBounds(float out[4], uint32_t slot, uint32_t layer, uint32_t noSearch) const
{
    float left = FarBound;
    float back = FarBound;
    float right = -FarBound;
    float front = -FarBound;
    bool counted = false;
    for (const RMBrigade* member = this; member != nullptr;
         member = member->GetNextGroupMember(layer, noSearch))
    {
        if (member->dummy)
            continue;
        const uint32_t kind = member->GetActualPosType(slot);
        const RMEntityFormation* formation = member->formationManager.GetFormation(kind);
        const VX5Vector& offset = member->GetGroupOffset(kind);
        const float width = formation != nullptr ? formation->GetWidth() : 0.0f;
        const float depth = formation != nullptr ? formation->GetLength() : 0.0f;
        left = std::min(left, offset.x - width / 2.0f);
        right = std::max(right, offset.x + width / 2.0f);
        front = std::max(front, offset.y);
        back = std::min(back, offset.y - depth);
        counted = true;
    }
    // With only dummies in range, zeros replace the huge starting bounds, which would spoil sums
    // made with them.
    if (!counted)
        left = front = right = back = 0.0f;
    out[BoundsLeft] = left;
    out[BoundsFront] = front;
    out[BoundsRight] = right;
    out[BoundsBack] = back;
}

void RMBrigade::CalcSpeeds()
{
    if (IsRoutingOrSurrendered() && m_type->GetMoveStyle() != RMBrigadeType::MoveCavalry)
    {
        runSpeed = 12.0f;
        walkSpeed = 6.0f;
        return;
    }
    const float run = m_type->GetConstant(RMBrigadeType::ConstRunSpeed);
    const float walk = m_type->GetConstant(RMBrigadeType::ConstWalkSpeed);
    // Written as a negated test so that a NaN constant is refused too.
    if (!(run > 0.0f && walk > 0.0f))
        VX5_THROW(VX5Exception, VX5FormatString("Brigade's walk and run speed cannot be zero. (%s)",
                                                GetTypeName().c_str()));
    runSpeed = run;
    walkSpeed = walk;
}

// The group moves at the pace of its slowest member. The walk begins after this brigade, so it
// belongs on the leader. Each member's speeds are refreshed before they are compared, and without
// members both speeds stay at 100.
void RMBrigade::CalcGroupSpeeds()
{
    walkSpeed = DefaultSpeed;
    runSpeed = DefaultSpeed;
    for (RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(0, 0))
    {
        if (member->dummy)
            continue;
        member->CalcSpeeds();
        walkSpeed = std::min(walkSpeed, member->walkSpeed);
        runSpeed = std::min(runSpeed, member->runSpeed);
    }
}

// The distance runs between the rims of two circles and stops at zero: centres 10 apart with radii
// 3 and 2 give 5. Over a group the nearest brigade counts, but a member only if it follows the
// group or has practically reached its goal.
float RMBrigade::GetEdgeDistance(const RMBrigade& other, bool overGroup) const
{
    const auto edge = [&other](const RMBrigade& from)
    { return std::max(0.0f, VX5Vector::Distance(from.centre, other.centre) - from.radius - other.radius); };
    float distance = edge(*this);
    if (!overGroup || !dummy)
        return distance;
    for (const RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(0, 0))
        if (member->followGroupCurrent ||
            VX5Vector::DistanceSquared(member->pos, member->goalPos) < StandingStill)
            distance = std::min(distance, edge(*member));
    return distance;
}

namespace
{
// An ungrouped brigade is its own leader, so the question then concerns its own command.
bool LeaderCommandIs(const RMBrigade& brigade, std::initializer_list<RMEntityCommandType::RMCommand> commands)
{
    const RMEntityCommand* command = brigade.GetGroupLeader(0)->currentCommand;
    return command != nullptr &&
           std::find(commands.begin(), commands.end(), command->GetCommand()) != commands.end();
}
} // namespace

bool RMBrigade::IsLeaderCapturing() const
{
    return LeaderCommandIs(*this, {RMEntityCommandType::CommandCapture});
}

bool RMBrigade::IsLeaderSieging() const
{
    return LeaderCommandIs(*this, {RMEntityCommandType::CommandSiege});
}

bool RMBrigade::IsRowStart(uint32_t layer) const
{
    const bool linked = GetLinkedBrigade(Dir::front, layer) != nullptr ||
                        GetLinkedBrigade(Dir::behind, layer) != nullptr ||
                        GetLinkedBrigade(Dir::right, layer) != nullptr;
    return linked && GetLinkedBrigade(Dir::left, layer) == nullptr;
}

bool RMBrigade::IsLeaderAttacking() const
{
    return LeaderCommandIs(*this, {RMEntityCommandType::CommandAttack, RMEntityCommandType::CommandSwarm});
}

bool RMBrigade::IsLeaderAttackingAtRange() const
{
    return LeaderCommandIs(*this, {RMEntityCommandType::CommandAttackRange});
}

bool RMBrigade::TestStateC() const
{
    if (currentCommand != nullptr)
        if (const RMCmdObject* target = currentCommand->GetTarget().Get();
            target != nullptr && target->TestStateB())
            return true;
    return HasGroupParent(0) && hasGoal && GetGroupLeader(0)->TestStateB();
}

// A dummy ahead is the leader rather than a row of the formation, so the row behind it still
// counts as the front one.
bool RMBrigade::IsInFrontRow(uint32_t layer) const
{
    const RMBrigade* ahead = GetRowStart(layer)->GetLinkedBrigade(Dir::front, layer);
    return ahead == nullptr || ahead->dummy;
}

// General and caravan are ruled out here only as the brigade to be joined. Its leader has to be
// without a command or on a move and have no front line; this brigade may sit in a container only
// if it has a front line itself.
bool RMBrigade::CanJoinGroupOf(const RMBrigade& other) const
{
    if (&other == this || other.IsRoutingOrSurrendered() ||
        other.GetControllingFaction() != GetControllingFaction() || other.dummy ||
        other.GetSubclass() == RMBrigadeType::SubclassGeneral ||
        other.GetSubclass() == RMBrigadeType::SubclassCaravan || other.m_type->waterunit != m_type->waterunit)
        return false;
    const RMBrigade* leader = other.GetGroupLeader(0);
    if (leader->frontLine != nullptr ||
        (leader->currentCommand != nullptr &&
         leader->currentCommand->GetCommand() != RMEntityCommandType::CommandMove))
        return false;
    return !(IsInContainer() && frontLine == nullptr);
}

// Measured edge to edge, so an overlap is negative: centres 6 apart with widths 4 and 3 leave 2.5.
// Zero also stands for no neighbour, so test the link first, as HasTightNeighbour does.
float RMBrigade::GetLateralGap(RMFormationManager::LinkDir dir, uint32_t slot, uint32_t layer) const
{
    if (dir != Dir::left && dir != Dir::right)
        return 0.0f;
    const RMBrigade* neighbour = GetLinkedBrigade(dir, layer);
    if (neighbour == nullptr)
        return 0.0f;
    const auto halfWidth = [slot](const RMBrigade& brigade)
    {
        const RMEntityFormation* formation =
            brigade.formationManager.GetFormation(brigade.GetActualPosType(slot));
        return formation != nullptr ? formation->GetWidth() / 2.0f : 0.0f;
    };
    return std::fabs(GetGroupOffset(slot).x - neighbour->GetGroupOffset(slot).x) - halfWidth(*this) -
           halfWidth(*neighbour);
}

bool RMBrigade::HasTightNeighbour(RMFormationManager::LinkDir dir, bool preview, float& gap) const
{
    const uint32_t layer = preview ? 1 : 0;
    if ((dir != Dir::left && dir != Dir::right) || !formationManager.IsLinked(dir, layer))
    {
        gap = 0.0f;
        return false;
    }
    gap = GetLateralGap(dir, LayoutSlot(layer), layer);
    return gap < TightGap;
}

// Centres the group's span on zero: bounds of -2 and 6 become -4 and 4, and the 2 taken off is
// returned. Bounds cover the whole group but only members after this brigade are moved, so it
// belongs on the leader.
float RMBrigade::CentreGroup(bool preview)
{
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t slot = LayoutSlot(layer);
    float bounds[4];
    GetGroupLeader(layer)->CalcGroupBounds(bounds, slot, layer, 0);
    const float middle = (bounds[BoundsLeft] + bounds[BoundsRight]) / 2.0f;
    for (RMBrigade* member = GetNextGroupMember(layer, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(layer, 0))
    {
        VX5Vector offset = member->GetGroupOffset(slot);
        offset.x -= middle;
        member->formationManager.SetGroupOffset(slot, offset);
    }
    return middle;
}

// The direction names the side whose brigades move, and they move towards this one. With amount 2
// and widths of 3, right-hand neighbours at 4, 7 and 12 end at 2, 5 and 12: the free space after
// the second ends the push.
void RMBrigade::PushBrigadesToGap(RMFormationManager::LinkDir dir, float amount, bool preview)
{
    if (dir != Dir::left && dir != Dir::right)
        RaisePushDirection();
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t slot = LayoutSlot(layer);
    for (RMBrigade* member = GetLinkedBrigade(dir, layer); member != nullptr && member != this;
         member = member->GetLinkedBrigade(dir, layer))
    {
        // Judged before the member moves, since its own step would widen the gap beyond it and
        // could end the push too early.
        const bool stop = member->formationManager.IsLinked(dir, layer) &&
                          member->GetLateralGap(dir, RMFormationManager::GroupTarget, layer) > PushRoom;
        VX5Vector offset = member->GetGroupOffset(slot);
        offset.x += dir == Dir::right ? -amount : amount;
        member->formationManager.SetGroupOffset(slot, offset);
        if (stop)
            break;
    }
}

// Begins at the link behind, so a leader moves its whole group, a row's start the rows after it,
// and a brigade without that link nothing. Positive deltas go forward. When the two slots differ,
// a second call replaces the first result instead of adding to it.
void RMBrigade::ShiftGroupDepth(float delta, uint32_t to, uint32_t from, uint32_t layer)
{
    for (RMBrigade* member = GetLinkedBrigade(Dir::behind, layer); member != nullptr && member != this;
         member = member->GetNextGroupMember(layer, 0))
    {
        VX5Vector offset = member->GetGroupOffset(to);
        offset.y = member->GetGroupOffset(from).y + delta;
        member->formationManager.SetGroupOffset(to, offset);
    }
}

namespace
{
// The width or depth of the member's formation of the kind (0.0 without one).
float WidthOf(const RMBrigade& member, uint32_t kind)
{
    const RMEntityFormation* formation = member.formationManager.GetFormation(kind);
    return formation != nullptr ? formation->GetWidth() : 0.0f;
}

float DepthOf(const RMBrigade& member, uint32_t kind)
{
    const RMEntityFormation* formation = member.formationManager.GetFormation(kind);
    return formation != nullptr ? formation->GetLength() : 0.0f;
}
} // namespace

// Keeps neighbours in a row overlapping in depth by a quarter of the member's depth, at most 0.3.
// Each member is held against its left neighbour as already corrected, so one change carries along
// the row.
void RMBrigade::CompactGroupDepth(bool preview)
{
    if (dummy)
        return;
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t kind = LayoutSlot(layer);
    const RMBrigade* previous = this;
    for (RMBrigade* member = GetNextGroupMember(layer, 1); member != nullptr && member != this;
         previous = member, member = member->GetNextGroupMember(layer, 1))
    {
        const float depth = DepthOf(*member, kind);
        const float give = std::min(0.3f, 0.25f * depth);
        const float ahead = previous->GetGroupOffset(kind).y;
        const float back = ahead - DepthOf(*previous, kind);
        VX5Vector offset = member->GetGroupOffset(kind);
        // Too far back, the member is drawn forward: a neighbour's back at -3 and an own depth of
        // 2 put its front at -2.7. Too far forward, it is set back: a neighbour's front at -3 puts
        // its front at -1.3. Neither correction goes beyond zero.
        if (offset.y - give < back)
            offset.y = std::min(back + give, 0.0f);
        else if (offset.y - depth > ahead - give)
            offset.y = std::min(ahead - give + depth, 0.0f);
        else
            continue;
        member->formationManager.SetGroupOffset(kind, offset);
    }
}

// Spans that merely touch count as free: a member at 5 with width 4 covers 3 to 7, so 7 to 9 is
// free and 6 to 9 is not.
bool RMBrigade::IsGroupSpanFree(float left, float right, bool preview) const
{
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t kind = LayoutSlot(layer);
    const RMBrigade* start = GetRowStart(layer);
    for (const RMBrigade* member = start; member != nullptr; member = member->GetNextGroupMember(layer, 1))
    {
        if (!member->dummy)
        {
            const float lateral = member->GetGroupOffset(kind).x;
            const float half = WidthOf(*member, kind) / 2.0f;
            if (left < lateral + half && right > lateral - half)
                return false;
        }
        if (member->GetLinkedBrigade(Dir::right, layer) == start)
            break;
    }
    return true;
}

// Relies on the row being ordered left to right. With members at -4, 0 and 5, lateral 2 gives the
// one at 0 with side right, and -6 gives the one at -4 with side left. On a tie the place is to
// the right.
RMBrigade* RMBrigade::FindGroupInsertPoint(float lateral, uint32_t& side, bool preview) const
{
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t kind = LayoutSlot(layer);
    RMBrigade* start = GetRowStart(layer);
    RMBrigade* last = nullptr;
    for (RMBrigade* member = start; member != nullptr; member = member->GetNextGroupMember(layer, 1))
    {
        if (member->GetGroupOffset(kind).x > lateral)
        {
            side = last == nullptr ? Dir::left : Dir::right;
            return last == nullptr ? member : last;
        }
        last = member;
        if (member->GetLinkedBrigade(Dir::right, layer) == start)
            break;
    }
    side = Dir::right;
    return last;
}

// Clears room beside this brigade, the reverse of PushBrigadesToGap. At 0 with width 4 and no gap
// the edge is 2, so a right neighbour at 3 of width 4 goes to 4 and the edge to 6; one at 9 of
// width 2 begins at 8 and ends the push.
void RMBrigade::PushBrigades(RMFormationManager::LinkDir side, bool preview, float gap)
{
    if (side != Dir::left && side != Dir::right)
        RaisePushDirection();
    const uint32_t layer = preview ? 1 : 0;
    const uint32_t kind = LayoutSlot(layer);
    const bool toRight = side == Dir::right;
    const float half = WidthOf(*this, kind) / 2.0f + gap;
    float edge = GetGroupOffset(kind).x + (toRight ? half : -half);
    for (RMBrigade* member = toRight ? GetNextGroupMember(layer, 1) : GetPrevGroupMember(layer, 1);
         member != nullptr && member != this;
         member = toRight ? member->GetNextGroupMember(layer, 1) : member->GetPrevGroupMember(layer, 1))
    {
        const float width = WidthOf(*member, kind);
        VX5Vector offset = member->GetGroupOffset(kind);
        if (toRight ? edge < offset.x - width / 2.0f : edge > offset.x + width / 2.0f)
            break;
        offset.x = toRight ? edge + width / 2.0f : edge - width / 2.0f;
        member->formationManager.SetGroupOffset(kind, offset);
        edge += toRight ? width : -width;
    }
}

// Unlinks the brigade, then opens a new row, joins the row next to the target's, or stands beside
// the target. The brigade needs a formation for the layer, since its size decides the places.
// Lateral is relative to the target's offset, and growth stays zero unless the brigade goes in
// front.
void RMBrigade::InsertIntoGroup(RMBrigade& target, RMFormationManager::LinkDir dir, float lateral,
                                float depth, uint32_t layer, float& growth)
{
    const bool preview = layer == 1;
    const uint32_t slot = LayoutSlot(layer);
    const RMEntityFormation* formation = preview ? GetPreviewFormation() : GetFinalTargetFormation();
    const float width = formation->GetWidth();
    const float ownDepth = formation->GetLength();
    const float x0 = target.GetGroupOffset(slot).x + lateral;
    // Leaving its old place first keeps the grid's links mirrored.
    formationManager.Detach(layer);
    formationManager.ClearLinks(layer);
    growth = 0.0f;
    const auto setOffset = [this, slot](float x, float y)
    { formationManager.SetGroupOffset(slot, VX5Vector(x, y)); };
    const auto rowBounds = [slot, layer](const RMBrigade& row, float bounds[4])
    { row.GetRowStart(layer)->CalcGroupBounds(bounds, slot, layer, 1); };
    const float spanLeft = x0 - width / 2.0f;
    const float spanRight = x0 + width / 2.0f;
    RMBrigade* rowStart = target.GetRowStart(layer);
    if (dir == Dir::front || dir == Dir::behind)
    {
        RMBrigade* neighbourRow = rowStart->GetLinkedBrigade(dir, layer);
        // The row in front of the front row is the leader's: a new row goes in there.
        const bool newRow = neighbourRow == nullptr || (dir == Dir::front && rowStart->IsInFrontRow(layer)) ||
                            !neighbourRow->IsGroupSpanFree(spanLeft, spanRight, preview);
        if (newRow)
        {
            float bounds[4];
            rowBounds(*rowStart, bounds);
            rowStart->formationManager.InsertLink(dir, layer, GetAnchorLink());
            // Placed behind a row whose back is at -4, the brigade gets its front at -4.25; with a
            // depth of 3, the rows after it move back 3.25 and keep their gap. Placed in front, it
            // takes the target's depth offset, and the target's row is among those moved.
            setOffset(x0, dir == Dir::front ? target.GetGroupOffset(slot).y : bounds[3] - PushRoom);
            ShiftGroupDepth(-(ownDepth + PushRoom), slot, slot, layer);
            if (dir == Dir::front && IsInFrontRow(layer))
                growth = ownDepth + PushRoom;
            return;
        }
        uint32_t side = Dir::right;
        RMBrigade* beside = neighbourRow->FindGroupInsertPoint(x0, side, preview);
        if (beside == nullptr)
            return;
        float bounds[4];
        // Measured before the insertion, or the newcomer would count towards the row's depth.
        rowBounds(*neighbourRow, bounds);
        const float rowDepth = bounds[1] - bounds[3];
        beside->formationManager.InsertLink(static_cast<Dir>(side), layer, GetAnchorLink());
        if (dir == Dir::front)
        {
            setOffset(x0, ownDepth - rowDepth);
            growth = std::max(rowDepth - ownDepth, 0.0f);
        }
        else
            setOffset(x0, bounds[1]);
        // Rows behind give way only by the excess: depth 5 in a row 3 deep moves them back 2.
        if (ownDepth > rowDepth)
            GetRowStart(layer)->ShiftGroupDepth(-(ownDepth - rowDepth), slot, slot, layer);
        return;
    }
    const RMEntityFormation* targetFormation =
        target.formationManager.GetFormation(target.GetActualPosType(slot));
    const float targetHalf = targetFormation != nullptr ? targetFormation->GetWidth() / 2.0f : 0.0f;
    float gap = 0.0f;
    // Read before the insertion, after which the target's neighbour on that side is this brigade.
    const bool tight = target.HasTightNeighbour(dir, preview, gap);
    float rowBack[4];
    rowBounds(target, rowBack);
    target.formationManager.InsertLink(dir, layer, GetAnchorLink());
    // Take a target at 0 with width 4 and a newcomer 2 wide on its right. With free space it
    // stands at 3, edge to edge. Before a tight neighbour it stands at 2, over the target's edge,
    // and the pushes below spread both sides, so the target goes to -1.
    const float reach = tight ? targetHalf : targetHalf + width / 2.0f;
    const VX5Vector& targetOffset = target.GetGroupOffset(slot);
    setOffset(dir == Dir::left ? targetOffset.x - reach : targetOffset.x + reach, targetOffset.y + depth);
    PushBrigades(Dir::right, preview, 0.0f);
    PushBrigades(Dir::left, preview, 0.0f);
    // What hangs out behind the row's former back pushes the rows after it: an own back at -5
    // against -4 moves them back 1.
    const float back = GetGroupOffset(slot).y - ownDepth;
    if (back < rowBack[3])
        GetRowStart(layer)->ShiftGroupDepth(back - rowBack[3], slot, slot, layer);
}

// A dummy leader shows the miniature its members share; if they differ, or there are none, it
// falls back on that of its own type. Other brigades make theirs only when they have none.
void RMBrigade::UpdateMiniature()
{
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (!dummy)
    {
        if (miniature == nullptr)
            MakeMiniature();
        return;
    }
    std::string name;
    bool first = true;
    for (const RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(0, 0))
    {
        const std::string& own = member->m_type->miniatureent.typeName;
        if (first)
            name = own;
        else if (own != name)
        {
            name.clear();
            break;
        }
        first = false;
    }
    if (name.empty())
        name = m_type->miniatureent.typeName;
    // A miniature of the right type is kept. Otherwise the old one goes first, and a new one is
    // made only if there is an entity manager and it finds the type.
    if (miniature != nullptr && miniature->GetType()->GetSpec().typeName != name)
        miniature.reset();
    if (miniature == nullptr && entities != nullptr && !name.empty())
        if (VX5EntityBaseType* found =
                entities->FindType({.className = "objectmesh", .typeName = name}, VX5EntityBaseType::ClassId))
            miniature.reset(entities->CreateFromType(found));
}

// StepOn comes first, while pos still holds the old place, and is skipped as long as the brigade
// has no region. UpdateRegion takes no argument, so pos has to be set before it.
void RMBrigade::MoveTo(const VX5Vector& position)
{
    RMGame* game = GetGame();
    if (game != nullptr && region != nullptr)
        game->GetPressurePlates().StepOn(*this);
    pos = position;
    UpdateRegion();
}

// A plate is listed once however often it is added. The list holds bare pointers, so ForgetPlate
// has to run before a plate is destroyed.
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

// Carried plates form a list of their own; forgetting one that is not listed does nothing.
void RMBrigade::ForgetCarriedPlate(const RMPressurePlateDynamic* plate)
{
    std::erase(dynamicPlates, plate);
}

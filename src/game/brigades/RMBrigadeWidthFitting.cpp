// RMBrigade: fitting a brigade's formation, or a group's layout, to the width free ahead (a gate,
// a bridge, an exit) and restoring it once the way is wide again.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMEntityFormationType.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;
using Slot = RMFormationManager::PosType;

// Widths this close count as the same.
constexpr float WidthTolerance = 0.1f;
// Rows, and the lines of a split row, stand this far apart.
constexpr float RowGap = 0.25f;
// Members closer to their targets than this (squared) step there at once.
constexpr float SnapDistanceSquared = 50.0f;

// Every member of a group has its place's formation; one without it cannot be laid out.
RMEntityFormation& GroupFormationOf(const RMBrigade& member)
{
    RMEntityFormation* formation = member.formationManager.GetFormation(Slot::GroupTarget);
    if (formation == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot fit brigade (%d, %s) to a width. Group formation not defined.",
                                                static_cast<int32_t>(member.GetID()), member.GetTypeName().c_str()));
    return *formation;
}

float GroupWidthOf(const RMBrigade& member)
{
    return GroupFormationOf(member).GetWidth();
}

// A copy of the source laid out to the width: at the type's closest spacing with fewer columns
// when even that is wider than the width, else with its rows kept and their spacing narrowed.
std::unique_ptr<RMEntityFormation> NarrowedCopy(RMEntityFormation& source, float width)
{
    std::unique_ptr<RMEntityFormation> copy(source.Clone());
    if (source.GetMinWidth() > width)
    {
        const RMEntityFormationType* type = source.GetFormationType();
        const float colspace = type->GetMinColSpacing();
        copy->SetMeasurements(copy->GetWidth(), copy->GetLength(), colspace, colspace * type->GetRowSpaceRatio());
        copy->Resize(width, 0);
    }
    else
        copy->Resize(width, 1);
    return copy;
}

// One line of a split row: its brigades from left to right and the sum of their group widths.
struct Line
{
    std::vector<RMBrigade*> members;
    float groupWidths = 0.0f;
    float minWidths = 0.0f;
};
} // namespace

void RMBrigade::NarrowFormation(float width)
{
    if (dummy)
    {
        if (frontLine != nullptr || (width > 0.0f && std::fabs(width - groupWidth) <= WidthTolerance))
            return;
        // A width of 0 leaves no room to lay a row out in: like a negative one it restores.
        const float limit = width > 0.0f ? width : -1.0f;
        float y = 0.0f;
        float widest = 0.0f;
        for (RMBrigade* rowStart = this; rowStart != nullptr; rowStart = rowStart->GetLinkedBrigade(Dir::behind, 0))
        {
            if (rowStart->dummy)
                continue;
            bool split = false;
            const RowExtent row = rowStart->FitRowToWidth(y, limit, split);
            y -= row.depth + RowGap;
            widest = std::max(widest, row.width);
        }
        groupWidth = widest;
        return;
    }

    RMEntityFormation* source = formationManager.GetFormation(GetActualPosType(Slot::LocalTarget));
    if (source->GetNumPositions() < GetFormationSize())
        source->SetSize(GetFormationSize());
    const RMEntityFormation* current = formationManager.GetFormation(Slot::Current);
    if (width > 0.0f && width < source->GetWidth() - WidthTolerance)
    {
        if (current != nullptr && std::fabs(current->GetTargetWidth() - width) <= WidthTolerance)
            return;
        formationManager.SetFormation(Slot::Current, NarrowedCopy(*source, width));
        UpdateFormationPositions();
    }
    else if (current != nullptr)
    {
        formationManager.SetFormation(Slot::Current, nullptr);
        UpdateFormationPositions();
    }
}

RMBrigade* RMBrigade::GetLastInDirection(RMFormationManager::LinkDir dir)
{
    RMBrigade* last = this;
    for (RMBrigade* next = GetLinkedBrigade(dir, 0); next != nullptr && next != this;
         next = next->GetLinkedBrigade(dir, 0))
        last = next;
    return last;
}

RMBrigade::RowExtent RMBrigade::FitRowToWidth(float frontY, float maxWidth, bool& split)
{
    split = false;
    RowExtent result;
    std::vector<RMBrigade*> row;
    for (RMBrigade* member = this; member != nullptr && (row.empty() || member != this);
         member = member->GetNextGroupMember(0, 1))
        row.push_back(member);
    const RMBrigade* last = GetLastInDirection(Dir::right);
    const float left = GetGroupOffset(Slot::GroupTarget).x - GroupWidthOf(*this) / 2.0f;
    const float right = last->GetGroupOffset(Slot::GroupTarget).x + GroupWidthOf(*last) / 2.0f;
    const float ownWidth = 2.0f * std::max(std::fabs(left), std::fabs(right));

    if (maxWidth < 0.0f || ownWidth <= maxWidth)
    {
        for (RMBrigade* member : row)
        {
            member->formationManager.SetGroupOffset(Slot::LocalTarget, VX5Vector(0.0f, 0.0f));
            member->formationManager.SetFormation(Slot::LocalTarget, nullptr);
            result.depth = std::max(result.depth, frontY - member->GetGroupOffset(Slot::GroupTarget).y +
                                                      GroupFormationOf(*member).GetLength());
        }
        result.width = ownWidth;
        return result;
    }

    float widths = 0.0f;
    float minFront = GetGroupOffset(Slot::GroupTarget).y;
    float free = ownWidth - (right - left);
    for (const RMBrigade* member : row)
    {
        widths += GroupWidthOf(*member);
        minFront = std::min(minFront, member->GetGroupOffset(Slot::GroupTarget).y);
        free += std::max(0.0f, member->GetLateralGap(Dir::left, Slot::GroupTarget, 0));
    }
    result.width = maxWidth;

    if (maxWidth > widths)
    {
        // Closing the gaps: each shrinks by the same share k of the room the row has to spare.
        const float k = free > 0.0f ? (maxWidth - widths) / free : 0.0f;
        float x = k * (left + ownWidth / 2.0f) - maxWidth / 2.0f;
        for (RMBrigade* member : row)
        {
            x += k * member->GetLateralGap(Dir::left, Slot::GroupTarget, 0);
            member->formationManager.CopyFormation(Slot::LocalTarget, Slot::GroupTarget);
            const float width = GroupWidthOf(*member);
            const VX5Vector place(x + width / 2.0f, member->GetGroupOffset(Slot::GroupTarget).y - minFront + frontY);
            member->formationManager.SetGroupOffset(Slot::LocalTarget, place);
            x = place.x + width / 2.0f;
            result.depth = std::max(result.depth, frontY - place.y + GroupFormationOf(*member).GetLength());
        }
        return result;
    }

    // Splitting into lines: those nearest the axis first, each line as full as its narrowest
    // formations allow.
    std::vector<RMBrigade*> byDistance = row;
    std::stable_sort(byDistance.begin(), byDistance.end(), [](const RMBrigade* a, const RMBrigade* b) {
        return std::fabs(a->GetGroupOffset(Slot::GroupTarget).x) < std::fabs(b->GetGroupOffset(Slot::GroupTarget).x);
    });
    std::vector<Line> lines;
    for (RMBrigade* member : byDistance)
    {
        const float minWidth = GroupFormationOf(*member).GetMinWidth();
        if (lines.empty() || lines.back().minWidths + minWidth >= maxWidth)
            lines.emplace_back();
        Line& line = lines.back();
        const bool toFront = !line.members.empty() && member->GetGroupOffset(Slot::GroupTarget).x <
                                                          line.members.front()->GetGroupOffset(Slot::GroupTarget).x;
        line.members.insert(toFront ? line.members.begin() : line.members.end(), member);
        line.groupWidths += GroupWidthOf(*member);
        line.minWidths += minWidth;
    }
    float y = frontY;
    result.depth = 0.0f;
    for (const Line& line : lines)
    {
        const float k = maxWidth / line.groupWidths;
        float x = 0.0f;
        float depth = 0.0f;
        for (RMBrigade* member : line.members)
        {
            member->formationManager.SetFormation(Slot::LocalTarget,
                                                  NarrowedCopy(GroupFormationOf(*member), GroupWidthOf(*member) * k));
            member->UpdateFormationPositions();
            const RMEntityFormation& narrowed = *member->formationManager.GetFormation(Slot::LocalTarget);
            member->formationManager.SetGroupOffset(Slot::LocalTarget, VX5Vector(x + narrowed.GetWidth() / 2.0f, y));
            x += narrowed.GetWidth();
            depth = std::max(depth, narrowed.GetLength());
        }
        for (RMBrigade* member : line.members)
        {
            VX5Vector place = member->GetGroupOffset(Slot::LocalTarget);
            place.x -= x / 2.0f;
            member->formationManager.SetGroupOffset(Slot::LocalTarget, place);
        }
        y -= depth + RowGap;
        result.depth += depth + RowGap;
    }
    split = lines.size() > 1;
    return result;
}

void RMBrigade::SnapGroupToTargets()
{
    RMGame* game = GetGame();
    // The medium a member may not cross: land for a water brigade, water for one on land.
    const uint32_t medium = IsWaterborne() ? 1 : 2;
    for (RMBrigade* member = GetGroupLeader(0); member != nullptr; member = member->GetNextGroupMember(0, 0))
    {
        if (member->dummy)
            continue;
        VX5Vector target;
        VX5Vector facing;
        member->GetFormationPos(target, Slot::LocalTarget, 0, 0.0f, 0.0f, nullptr, nullptr);
        member->GetFormationDir(facing, Slot::LocalTarget, 0, 0.0f, 0.0f, nullptr);
        if (VX5Vector::DistanceSquared(member->pos, target) >= SnapDistanceSquared ||
            (game != nullptr && game->IsLineBlocked(member->pos, target, member->region, medium, nullptr, nullptr)))
            continue;
        member->pos = target;
        member->goalPos = target;
        member->dir = facing;
        member->goalDir = facing;
        member->NarrowFormation(-1.0f);
        member->UpdateRegion();
    }
}

// RMBrigadeExit: a brigade leaving its container: placed at the exit facing out, its formation fitted to the way, the exit record whose slots its units file out by, the supplies it takes along and its release.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;

// Region flag bits that close a region to brigades leaving a container.
constexpr uint32_t RegionClosed = 0x80;
constexpr uint32_t RegionShallows = 0x10;

// Serves the exception texts in this part of the code, which are built from narrow strings.
std::string NameOf(RMCmdObject& object)
{
    return VX5ToNarrow(object.GetDisplayName().Expand());
}

// Null stands both for a brigade without a game and for a point with no region under it, so
// callers handle the two alike.
RMPathRegion* RegionAt(const RMBrigade& brigade, const VX5Vector& point)
{
    const RMGame* game = brigade.GetGame();
    return game != nullptr ? game->FindPathRegionAt(point) : nullptr;
}

// The supplies a brigade lacks to be full.
float Deficit(const RMBrigade& brigade)
{
    // Falls below zero when the cargo exceeds the range; TakeSuppliesFrom then loads nothing,
    // since its amount is capped by this value.
    return brigade.GetMaxRange() - brigade.cargo[RMCmdObject::CargoSupplies].amount;
}
} // namespace

// Wants the bit of the brigade's own medium set and both closing bits clear. A ship passes on a
// region flagged as water only; with 0x10 added to the flags the same region is refused.
bool RMBrigade::IsRegionUsable(const RMPathRegion* candidate) const
{
    if (candidate == nullptr)
        return false;
    const uint32_t flags = candidate->GetFlags();
    const uint32_t medium = m_type->waterunit ? RMPathRegion::FlagWater : RMPathRegion::FlagLand;
    return (flags & RMPathRegion::MediumBits) != 0 && (flags & (RegionClosed | RegionShallows)) == 0 &&
           (flags & medium) != 0;
}

// Lays out a row of slots across the exit: one in the middle, then pairs to both sides as far as
// the width allows. With width 10 and spacing 2, floor((5 - 1) / 2) gives 2 pairs, so slots lie at
// 0, 2 and 4 to each side, five at most.
RMBrigade::ContainerExit::ContainerExit(RMBrigade* leaving, const RMCmdObject::Link& from, const VX5Vector& point,
                                        const VX5Vector& direction, float width, float spacing)
    : brigade(leaving), container(from), exitPoint(point), exitDirection(direction), exitWidth(width)
{
    // No spacing means no slots: the region is not tested either, and TakeFreeSlot then finds
    // nothing to give.
    if (spacing <= 0.0f)
        return;
    const RMPathRegion* exitRegion = RegionAt(*brigade, exitPoint);
    // Also catches a null region, so the code after this block may use exitRegion without a test.
    if (!brigade->IsRegionUsable(exitRegion))
    {
        // The container may no longer resolve; the message then carries an empty name.
        RMCmdObject* holder = container.Get();
        const std::string holderName = holder != nullptr ? NameOf(*holder) : std::string();
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error initializing container exit. Path region is not valid. (%.2f, %.2f), Region: "
                                  "%d, %d, Container: %s",
                                  exitPoint.x, exitPoint.y,
                                  exitRegion != nullptr ? static_cast<int32_t>(exitRegion->GetID()) : 0,
                                  exitRegion != nullptr ? static_cast<int32_t>(exitRegion->GetFlags()) : 0,
                                  holderName.c_str()));
    }
    // The exit direction turned by a quarter: (0, -1) gives (1, 0). It is not normalised, so the
    // slots lie a true spacing apart only when the direction has length one.
    const VX5Vector side(-exitDirection.y, exitDirection.x);
    // In single precision, as the slot layouts of the exits are counted.
    const auto pairs = static_cast<int32_t>(std::floor((exitWidth * 0.5f - spacing * 0.5f) / spacing));
    // The middle slot is there whatever the width: with width 1 and spacing 2 the pair count comes
    // out as -1 and the loop below does not run.
    slots.push_back(ExitSlot{exitPoint, {}});
    for (int32_t i = 1; i <= pairs; ++i)
    {
        const float d = static_cast<float>(i) * spacing;
        // Working from the middle outwards sets the order in which TakeFreeSlot hands the slots
        // out.
        for (const VX5Vector& place : {exitPoint - side * d, exitPoint + side * d})
        {
            // The exit's own region is tried first, which saves the lookup in the game for places
            // that lie in it.
            const RMPathRegion* holding = exitRegion->ContainsPoint(place) ? exitRegion : RegionAt(*brigade, place);
            // A place on unusable ground is dropped alone, so the row may be longer on one side
            // than on the other.
            if (brigade->IsRegionUsable(holding))
                slots.push_back(ExitSlot{place, {}});
        }
    }
}

// Opens slots for the next units by dropping the link of a unit that is dead or has moved off. A
// link that no longer resolves needs no reset, because TakeFreeSlot reads it as free.
void RMBrigade::ContainerExit::FreeLeftSlots()
{
    // A unit this far from its slot has stepped clear of the exit.
    constexpr float ClearOfSlot = 0.05f;
    for (ExitSlot& slot : slots)
    {
        const RMEntityUnit* unit = slot.unit.Get();
        if (unit != nullptr &&
            (unit->hitPoints <= 0.0f || VX5Vector::DistanceSquared(unit->position, slot.position) > ClearOfSlot * ClearOfSlot))
            slot.unit.Reset();
    }
}

// Gives the first free slot and books it for the unit until FreeLeftSlots lets it go. Null means
// that all are taken. The pointer leads into the slot vector of this exit, so it must not outlive
// the exit record.
const RMBrigade::ExitSlot* RMBrigade::ContainerExit::TakeFreeSlot(RMEntityUnit& unit)
{
    for (ExitSlot& slot : slots)
        if (slot.unit.Get() == nullptr)
        {
            slot.unit = unit.unitListLink;
            return &slot;
        }
    return nullptr;
}

// Runs in a fixed order: checks that may refuse, then the formation, the exit record, the new
// place, the units, the supplies, and last the release from the container.
void RMBrigade::ExitContainer(const VX5Vector& point, const VX5Vector& direction, const float& width,
                              const uint32_t& gate)
{
    RMCmdObject* holder = containerLink.Get();
    if (holder == nullptr)
        VX5_THROW(VX5Exception, "Exit container called on brigade that is not in a container.");
    if (IsAttachedGeneral())
    {
        // A general leaves an army without being placed.
        holder->RemoveGeneral(GetID());
        return;
    }
    // A refusal by the gate is silent: the brigade stays inside, unchanged by this call, and no
    // exception is raised.
    if (holder->CheckExitStatus(gate))
        return;
    // Copies: the exit may be given by members of the records this call replaces.
    const VX5Vector exitPoint = point;
    const VX5Vector exitDirection = direction;
    const float exitWidth = width;
    // Looked up before anything changes, so that an exit off the map leaves the gate free and the
    // brigade as it was.
    if (RegionAt(*this, exitPoint) == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error brigade (%d, %s) exiting container (%d, %s). No region found at "
                                                "%.2f, %.2f.",
                                                static_cast<int32_t>(GetID()), NameOf(*this).c_str(),
                                                static_cast<int32_t>(holder->GetID()), NameOf(*holder).c_str(),
                                                exitPoint.x, exitPoint.y));
    // The formation is fitted to the clear ground measured in front of the exit, while the width
    // passed in only sets the length of the slot row.
    const RMGame* game = GetGame();
    const float freeWidth = game != nullptr ? game->MeasureClearWidth(exitPoint, nullptr, exitDirection,
                                                                       ExitProbeLength, GetMovementFlags())
                                            : ExitProbeLength;
    // Brigades carried in the contents are arranged as well; objects of other kinds fail the cast
    // and are passed over.
    const auto arrangeHeld = [](RMBrigade& owner) {
        for (const RMCmdObject::Link& held : owner.contents)
            if (auto* brigade = dynamic_cast<RMBrigade*>(held.Get()))
                brigade->ArrangeFormation(true);
    };
    if (dummy)
    {
        // A dummy leader has its members arranged one by one; it gets no exit record of its own
        // and takes no gate.
        for (RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr; member = member->GetNextGroupMember(0, 0))
        {
            member->ArrangeFormation(true);
            arrangeHeld(*member);
        }
        NarrowFormation(freeWidth);
        CalcGroupSpeeds();
    }
    else
    {
        ArrangeFormation(true);
        NarrowFormation(freeWidth);
        arrangeHeld(*this);
        CalcSpeeds();
        holder->GetExit(gate, gameListLink);
        containerExit.reset();
        containerExit = std::make_unique<ContainerExit>(this, containerLink, exitPoint, exitDirection, exitWidth,
                                                        ExitSlotSpacing);
        // Without a goal, GetFormationPos takes the local target from the brigade itself and not
        // from its group leader.
        hasGoal = false;
    }
    followGroupCurrent = false;
    // The facings are written directly and not through SetDirection, so the formations are not
    // flipped however far the brigade turns.
    pos = exitPoint;
    goalDir = exitDirection;
    dir = exitDirection;
    Cache();
    if (IsCached())
    {
        const float hitPoints = m_type->GetConstant(RMBrigadeType::ConstHitPoints);
        for (const UnitEntry& entry : units)
            if (RMEntityUnit* unit = entry.Live())
            {
                // Still inside until the unit step gives it a free slot of the exit.
                unit->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
                // Set above zero before any slot is taken, since FreeLeftSlots frees the slot of a
                // unit without hit points.
                unit->hitPoints = hitPoints;
                unit->StampUpdateTime();
            }
    }
    // The holder is drawn on before the brigade is released from it. RemoveGeneral goes by the id
    // and serves ordinary brigades here too.
    TakeSuppliesFrom(*holder);
    holder->RemoveGeneral(GetID());
    UpdateRegion();
}

// Carried brigades count towards the need, but the load never exceeds what this brigade lacks
// itself. Lacking 10, with a carried brigade lacking 5, it takes 8 from a stock of 8 and 10 from a
// stock of 100.
void RMBrigade::TakeSuppliesFrom(RMCmdObject& holder)
{
    float need = m_type->consumesupplies ? Deficit(*this) : 0.0f;
    for (const RMCmdObject::Link& held : contents)
        if (const auto* brigade = dynamic_cast<const RMBrigade*>(held.Get()); brigade != nullptr && brigade->m_type->consumesupplies)
            need += Deficit(*brigade);
    const float stock = holder.cargo[CargoSupplies].amount;
    if (need <= 0.0f || stock <= 0.0f)
        return;
    const float amount = std::min({need, stock, Deficit(*this)});
    if (amount > 0.0f)
    {
        // What TakeCargo hands back is added, not the amount asked for.
        cargo[CargoSupplies].amount += holder.TakeCargo(CargoSupplies, amount);
        RMRefreshObservers(*this);
    }
}

// Lets the container choose point, direction, width and gate for the target and the brigade's
// medium, then leaves by them.
void RMBrigade::ExitContainerTowards(const VX5Vector& target)
{
    RMCmdObject* holder = containerLink.Get();
    if (holder == nullptr)
        VX5_THROW(VX5Exception, "Exit container called on brigade that is not in a container.");
    VX5Vector point(0.0f, 0.0f);
    VX5Vector direction(0.0f, 0.0f);
    float width = 0.0f;
    uint32_t gate = 0;
    holder->GetExitPosition(target, m_type->waterunit, point, direction, width, gate);
    ExitContainer(point, direction, width, gate);
}

// Leaves by the exit stored in the command's variables; the gate is read as a raw word, the others
// as floats.
void RMBrigade::ExitContainerByCommand(RMEntityCommand* command)
{
    if (command == nullptr)
        VX5_THROW(VX5Exception, "Exiting a container requires an active command.");
    const RMEntityCommand::VariableData point = command->GetVariable(Variable::VariableExitPt);
    const RMEntityCommand::VariableData direction = command->GetVariable(Variable::VariableExitDir);
    const RMEntityCommand::VariableData width = command->GetVariable(Variable::VariableExitWidth);
    const RMEntityCommand::VariableData gate = command->GetVariable(Variable::VariableExitGate);
    ExitContainer(VX5Vector(point.GetFloat(0), point.GetFloat(1)), VX5Vector(direction.GetFloat(0), direction.GetFloat(1)),
                  width.GetFloat(), gate.words[0]);
}

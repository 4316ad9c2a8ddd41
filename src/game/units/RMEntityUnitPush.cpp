// RMEntityUnit: the pressure of units of other sides, and the contact test of a step ahead.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnitNeighbours.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitLogistic.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMWorldPatchUnitScan.h"

namespace
{
constexpr uint32_t PushScanCells = 3;
constexpr uint32_t ContactScanCells = 2;
constexpr uint32_t ShipContactScanCells = 5;
constexpr float PushStrength = 1.1f;
constexpr float FromBehind = -0.707f;
constexpr float AheadCone = 0.707f;
constexpr int32_t RoutingMode = 2;

// The reach of a shape: its radius and half its length.
float Reach(const RMEntityUnit& unit, uint32_t shape)
{
    const RMUnitMode* mode = unit.GetCurrentMode();
    const RMUnitBlockShape blockShape = mode != nullptr ? mode->blockshape[shape] : RMUnitBlockShape();
    return blockShape.radius + blockShape.length / 2.0f;
}

bool IsPhalangite(const RMEntityUnit& unit)
{
    const RMUnitMode* mode = unit.GetCurrentMode();
    return mode != nullptr && mode->movestyle == RMUnitMode::MovePhalangite;
}

// Shape 1 is the stance shape; a pike front keeps shape 0.
bool UsesStanceShape(const RMEntityUnit& unit, bool phalanxRule)
{
    return unit.combatStance != 0 && !(phalanxRule && RMIsMarchingAction(unit));
}
} // namespace

bool RMIsMarchingAction(const RMEntityUnit& unit)
{
    const RMUnitAction* action = unit.currentAction;
    if (action == nullptr)
        return false;
    return action->type == RMUnitAction::Idle || action->type == RMUnitAction::Shuffle ||
           action->type == RMUnitAction::Walk || action->type == RMUnitAction::Run;
}

bool RMIsUnitNeighbour(const RMEntityUnit& unit, const RMEntityUnit& other)
{
    if (&other == &unit || other.carrierLink.Get() == &unit || other.HasFlag(RMEntityUnit::FlagOutOfWorld))
        return false;
    const RMBrigade* brigade = other.GetBrigade();
    if (brigade != nullptr && brigade->containerLink.Get() != nullptr)
        return false;
    const RMUnitAction* action = other.currentAction;
    return action == nullptr || (action->type != RMUnitAction::Dead && action->type != RMUnitAction::SurrenderIdle);
}

void RMEntityUnit::PrefetchPushCells() const
{
    // The scan walks the 3 x 3 cells about the unit's own and reads of each unit its brigade link
    // and its link to the next in its cell, which stand side by side. Each unit met is a wait on
    // memory, as a unit's cell neighbours lie anywhere in the heap; asked for early, the first unit
    // of each cell is at hand when the scan comes to it. Only the cells inside the unit's patch are
    // asked for.
    constexpr int32_t n = static_cast<int32_t>(CellsPerSide);
    const auto x = static_cast<int32_t>(patchEntry % CellsPerSide);
    const auto y = static_cast<int32_t>(patchEntry / CellsPerSide);
    if (patch == nullptr || x < 1 || y < 1 || x > n - 2 || y > n - 2)
        return;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if (const RMEntityUnit* head = patch->GetUnitCell(static_cast<uint32_t>((y + dy) * n + x + dx));
                head != nullptr)
            {
                __builtin_prefetch(&head->chainNext);
                __builtin_prefetch(&head->brigadeLink);
            }
}

void RMEntityUnit::UpdatePushVector()
{
    pushVector = VX5Vector(0.0f, 0.0f);
    pushWeight = 0.0f;
    const RMBrigade* brigade = GetBrigade();
    if ((brigade != nullptr && brigade->HasFlag(RMBrigade::FlagEntering)) || patch == nullptr)
        return;
    const int32_t side = brigade != nullptr ? brigade->GetControllingFaction() : -1;
    const bool outOfFight = !CanFight() || (brigade != nullptr && brigade->IsRoutingOrSurrendered()) ||
                            modeIndex == RoutingMode;
    const bool phalangite = IsPhalangite(*this);
    const bool pikeFront = phalangite && (combatStance == 0 || RMIsMarchingAction(*this));
    const bool selfMelee = brigade != nullptr && brigade->CanMelee();

    // Whether a brigade's units press: its units come in runs, so the answer for the last brigade met is kept.
    const RMBrigade* askedBrigade = nullptr;
    bool asked = false;
    const auto presses = [&](const RMBrigade* otherBrigade)
    {
        if (otherBrigade != askedBrigade || otherBrigade == nullptr)
        {
            askedBrigade = otherBrigade;
            asked = otherBrigade != nullptr && !otherBrigade->IsRoutingOrSurrendered() &&
                    otherBrigade->GetSubclass() != RMBrigadeType::SubclassSheep &&
                    otherBrigade->GetControllingFaction() != side && (selfMelee || otherBrigade->CanMelee());
        }
        return asked;
    };

    RMVisitScanUnits(patch, patchEntry, PushScanCells, [&](const RMEntityUnit& other)
    {
        // Most units about a unit are of its own brigade, and so of its own side: they are passed
        // over before anything else of them is read.
        if (brigade != nullptr && other.brigadeLink == brigadeLink)
            return true;
        if (!RMIsUnitNeighbour(*this, other) || !presses(other.GetBrigade()))
            return true;
        const bool otherPikeFront = phalangite && (other.combatStance == 0 || RMIsMarchingAction(other));
        const uint32_t shape = pikeFront || otherPikeFront ? 0 : 1;
        VX5Vector mine;
        VX5Vector theirs;
        GetBlockShapeCentre(mine, shape, position, facing);
        other.GetBlockShapeCentre(theirs, shape, other.position, other.facing);
        float d = 0.0f;
        const VX5Vector v = VX5Vector::DirectionTo(mine, theirs, &d);
        const float reach = Reach(*this, shape) + Reach(other, shape);
        // Fast neighbours are felt from further away.
        const float s = 1.5f + 0.5f * RMLogisticStep((18.0f - other.speed) / 9.0f);
        if (d > reach * s || (outOfFight && v.Dot(facing) > FromBehind))
            return true;
        if (d > 0.0f)
        {
            const float gap = d - reach;
            const float w = gap < 0.0f ? 1.0f : RMLogisticStep(5.0f * gap / s);
            pushVector += v * (-PushStrength * w);
            pushWeight = std::max(pushWeight, PushStrength * w);
        }
        else if (other.GetID() > GetID())
            // Two units on one point: only the one of the smaller id is pushed.
            pushVector += VX5Vector(1.0f, 0.0f);
        return true;
    });
    pushVector.Normalize();
}

bool RMEntityUnit::TestContactAhead(const VX5Vector& from, float& step, const VX5Vector& along, bool includeOwnSide)
{
    if (patch == nullptr)
        return false;
    const RMUnitMode* mode = GetCurrentMode();
    const uint32_t cells =
        mode != nullptr && mode->movestyle == RMUnitMode::MoveShip ? ShipContactScanCells : ContactScanCells;
    const RMBrigade* brigade = GetBrigade();
    const int32_t side = brigade != nullptr ? brigade->GetControllingFaction() : -1;
    const bool phalangite = IsPhalangite(*this);
    const VX5Vector placed = from + along * step;

    const bool touches = RMVisitScanUnits(patch, patchEntry, cells, [&](const RMEntityUnit& other)
    {
        if (!RMIsUnitNeighbour(*this, other) || !(other.GetBlockWeight() > 0.0f))
            return true;
        const RMEntityUnit* carrier = other.carrierLink.Get();
        const RMBrigade* otherBrigade = carrier != nullptr ? carrier->GetBrigade() : other.GetBrigade();
        const bool ownSide = otherBrigade != nullptr && otherBrigade->GetControllingFaction() == side;
        if (!includeOwnSide && (ownSide || otherBrigade == nullptr))
            return true;
        if (VX5Vector::DirectionTo(position, other.position).Dot(along) < AheadCone)
            return true;
        const uint32_t shape = UsesStanceShape(*this, phalangite) && !(phalangite && ownSide) ? 1 : 0;
        const bool otherPhalangite = IsPhalangite(other);
        const uint32_t otherShape =
            UsesStanceShape(other, otherPhalangite) && !(otherPhalangite && ownSide) ? 1 : 0;
        // A touch ends the walk.
        return !(GetClearance(shape, placed, along, other, otherShape) < 0.0f);
    });
    if (touches)
        step = 0.0f;
    return touches;
}

// RMBrigade: the progress of the commands aimed at another object to take it: capture, execution and merges, with the merge test and the merging of slave brigades.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/quests/RMQuestManager.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"

#include <algorithm>

namespace
{
// Capture works four times as fast until the campaign's first leader phase.
constexpr float EarlyCaptureRate = 4.0f;
constexpr float CaptureRate = 1.0f;
constexpr RMGame::GamePhase LastEarlyPhase = RMGame::GamePhase::Prelude;
// A brigade hit by missiles this recently works at a quarter of its rate.
constexpr float UnderMissilesDays = 0.05f;
constexpr float UnderMissilesFactor = 0.25f;
// An execution goes at least as fast as ten units would do it.
constexpr float LeastExecutioners = 10.0f;
// Slave brigades hold at most this many units.
constexpr uint32_t SlaveCapacity = 40;
} // namespace

// The comparison is strict, so a timer of exactly 0.05 already gives the full rate. Capture and
// execution scale their amounts by this; merging does not.
float RMBrigade::GetWorkFactor() const
{
    return missileTimer < UnderMissilesDays ? UnderMissilesFactor : 1.0f;
}

// Handles one tick of the order. A missing target or a failed CanCapture ends the command, while
// being out of range merely returns, so the command stays and is tried again.
void RMBrigade::ProgressCapture(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr)
        return EndCommand();
    // The direction runs from the end point of the last path segment to the target. Once it has
    // unit length this step is skipped, and without a path it stays unset.
    if (!currentCommand->GetTargetDir().IsUnitLength() && path != nullptr)
    {
        const VX5PathSegment* last = path->GetLast();
        VX5Vector end;
        VX5Vector at;
        last->GetPointAt(last->length, end);
        currentCommand->SetTargetDir(VX5Vector::DirectionTo(end, target->GetPosition(at)));
    }
    if (!CanCapture(*target))
        return EndCommand();
    if (!IsCommandInRange(*target, currentCommand))
        return;
    if (EndsOnInterrupt(*target))
        return;
    if (RMBrigade* prisoner = RMCmdObject::GetLinkedBrigade(currentCommand->GetTarget());
        prisoner != nullptr && prisoner->captiveState != CaptiveSurrendered &&
        prisoner->GetSubclass() != RMBrigadeType::SubclassSheep &&
        prisoner->GetSubclass() != RMBrigadeType::SubclassMigrant)
        prisoner->SetCaptiveState(CaptiveSurrendered);
    // Reached only with the target in range and after EndsOnInterrupt has let the work go on; a
    // tick that returned earlier leaves the variable on the command.
    currentCommand->RemoveVariable(RMEntityCommandType::VariableInterrupt);

    const RMGame* game = GetGame();
    const float rate = game != nullptr && game->GetGamePhase() > LastEarlyPhase ? CaptureRate : EarlyCaptureRate;
    // With days at 0.02 in an early phase, a brigade just hit by missiles gets 0.25 * 0.02 * 4 =
    // 0.02, against 0.08 otherwise. The factor comes from this brigade alone, yet the amount is
    // used for every member below.
    const float amount = GetWorkFactor() * days * rate;
    // Each member that counts issues the full amount, so three of them issue three times as much;
    // a dummy leader issues nothing itself. currentCommand is tested on every round because each
    // call passes it on.
    for (RMBrigade* member = this; member != nullptr && currentCommand != nullptr;
         member = member->GetNextGroupMember(0, 0))
        if (!member->dummy && followGroupCurrent && member->followGroupCurrent)
            target->IssueCommandAt(currentCommand, member, amount);
}

void RMBrigade::ProgressExecute(float days)
{
    RMBrigade* target = RMCmdObject::GetLinkedBrigade(currentCommand->GetTarget());
    if (target == nullptr || !CanExecute(*target))
        return EndCommand();
    if (!IsCommandInRange(*target, currentCommand))
        return;
    if (EndsOnInterrupt(*target))
        return;
    // Its units must exist as entities while they are put to death.
    if (!target->IsCached())
        target->Cache();
    if (target->captiveState != CaptiveSurrendered && target->GetSubclass() != RMBrigadeType::SubclassSheep &&
        target->GetControllingFaction() != GetControllingFaction())
        target->SetCaptiveState(CaptiveSurrendered);
    currentCommand->RemoveVariable(RMEntityCommandType::VariableInterrupt);
    // Four units count as 10 and sixty as 60, so days of 0.01 without missiles issue 0.1 and 0.6.
    // Unlike capture, one call is made for this brigade, with no walk over group members.
    const float executioners = std::max(static_cast<float>(GetUnitCount()), LeastExecutioners);
    target->IssueCommandAt(currentCommand, this, executioners * days * GetWorkFactor());
}

// Who absorbs whom depends on the pair: a slave brigade gives its units to the target, a general
// is added to the target, and any other brigade takes the target in as its general. CanJoin is
// asked on each call, so a pair that stops qualifying on the way ends the command.
void RMBrigade::ProgressMerge()
{
    RMBrigade* other = RMCmdObject::GetLinkedBrigade(currentCommand->GetTarget());
    if (other == nullptr || !CanJoin(*other))
        return EndCommand();
    if (const RMCmdObject* otherHolder = other->containerLink.Get())
    {
        const RMCmdObject* holder = containerLink.Get();
        if (holder == nullptr || holder->GetID() != otherHolder->GetID())
            return EndCommand();
    }
    if (containerExit != nullptr)
        return;
    if (!IsCommandInRange(*other, nullptr))
        return;

    RMGame* game = GetGame();
    const auto selectAlone = [game](const RMCmdObject::Link& link)
    {
        if (game != nullptr)
            game->Select(RMGame::CmdLinkList{link}, false, true);
    };
    if (captiveState == CaptiveSlave)
    {
        const RMCmdObject::Link otherLink = currentCommand->GetTarget();
        // The target draws units from this brigade up to its capacity. With 30 slaves there and 25
        // here, 10 move and 15 stay behind, and the command ends all the same.
        other->MergeSlaveBrigade(gameListLink);
        if (IsSelected() && !other->IsSelected())
            selectAlone(otherLink);
    }
    else if (GetSubclass() == SubclassGeneral)
    {
        const RMCmdObject::Link otherLink = currentCommand->GetTarget();
        other->AddGeneral(this);
        other->ArrangeFormation(true);
        if (IsSelected())
            selectAlone(otherLink);
    }
    else
    {
        AddGeneral(other);
        other->ArrangeFormation(true);
        if (IsSelected())
            selectAlone(RMCmdObject::Link(gameListLink));
    }
    other->ClearCommandQueue();
    ClearCommandQueue();
    RaiseRefreshMask(RefreshAll);
    EndCommand();
}

bool RMBrigade::CanJoin(const RMBrigade& other) const
{
    if (&other == this || deleted || other.deleted || GetControllingFaction() != other.GetControllingFaction())
        return false;
    for (const RMBrigade* brigade : {this, &other})
        if (brigade->HasFlag(FlagNewRecruit) || brigade->HasFlag(FlagDefeated))
            return false;
    // Two slave brigades join only while both are below 40 units, so a full one can neither give
    // nor take.
    if (other.captiveState == CaptiveSlave)
        return captiveState == CaptiveSlave && GetUnitCount() < SlaveCapacity && other.GetUnitCount() < SlaveCapacity;
    if (captiveState == CaptiveSlave)
        return false;
    for (const RMBrigade* brigade : {this, &other})
    {
        const uint32_t subclass = brigade->GetSubclass();
        if (brigade->IsRoutingOrSurrendered() || !brigade->CanFight() || subclass == RMBrigadeType::SubclassTrireme ||
            subclass == RMBrigadeType::SubclassCatapult)
            return false;
    }
    if (containerLink.Get() == &other || other.containerLink.Get() == this)
        return false;
    // Exactly one of the two must be a general; two generals, or two brigades without one, compare
    // equal and are refused.
    return (GetSubclass() == SubclassGeneral) != (other.GetSubclass() == SubclassGeneral);
}

void RMBrigade::MergeSlaveBrigade(const Link& otherLink)
{
    RMBrigade* other = otherLink.Get();
    if (other == nullptr || other == this || captiveState != CaptiveSlave || other->captiveState != CaptiveSlave ||
        other->units.empty())
        return;
    // Taken before the loop shrinks the list, as the divisor for the supplies below. The empty
    // check above keeps it from being zero.
    const auto before = static_cast<float>(other->units.size());
    const bool bothCached = IsCached() && other->IsCached();
    uint32_t moved = 0;
    while (GetUnitCount() < SlaveCapacity && !other->units.empty())
    {
        // The entry is copied, because erasing it from the list would leave a reference dangling.
        UnitEntry entry = other->units.front();
        other->units.erase(other->units.begin());
        RMEntityUnit* unit = entry.Live();
        other->RemoveUnitCollisionObject(unit);
        if (bothCached && unit != nullptr)
        {
            unit->brigadeLink = gameListLink;
            unit->visible = viewState == 1 && IsOnScreen() ? 1 : 0;
            units.insert(units.begin(), entry);
        }
        else
        {
            // A unit entity of an uncached brigade has no place here: the entry takes its type only.
            if (unit != nullptr)
                DestroyUnitEntity(unit);
            AddUnit(UnitEntry(entry.unitType), false);
        }
        ++moved;
    }
    // The moved units take their share of supplies along: if 10 of 25 move and there are 50
    // supplies, 20 are asked for. What TakeCargo returns, not the share asked for, is added here.
    const float given = other->TakeCargo(CargoSupplies, other->cargo[CargoSupplies].amount * moved / before);
    cargo[CargoSupplies].amount += given;
    RMRefreshObservers(*this);
    if (other->units.empty())
    {
        other->deleted = true;
        other->DetachFromAnyGroup();
    }
    UpdateGeneralSkills();
    ArrangeFormation(true);
    if (RMGame* game = GetGame(); game != nullptr && !scriptTag.empty() && !other->scriptTag.empty())
        game->GetQuestManager().ConsiderMergeSubTasks(other->scriptTag, scriptTag);
}

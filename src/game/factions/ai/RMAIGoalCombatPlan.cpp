// RMAIGoalCombat: MakePlan, which turns an agent's task into a brigade command: attack, fire from range, or a general joining a brigade.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using CommandKind = RMEntityCommandType::RMCommand;

// A brigade whose second timer is below this runs.
constexpr float HurryTime = 0.05f;
// Widths: the clear width looked for, the least a fighting formation keeps, and the margin
// beyond the enemy's frontage.
constexpr float ClearWidthLimit = 5.0f;
constexpr float ContactMinWidth = 2.0f;
constexpr float AttackMinWidth = 1.0f;
constexpr float WidthMargin = 2.0f;
constexpr float WidenTolerance = 0.1f;
// A target formation whose width is off by no more than this is left alone, so small changes
// between passes do not lay it out again: a width of 4.0 stays when 4.15 is wanted, but is redone
// for 4.3.
constexpr float ResizeTolerance = 0.2f;
// Approach: a command stays while it keeps this close to the approach direction; the flank point
// lies this far beyond the enemy's radius; a flanking march runs below this distance.
constexpr float ApproachCosine = 0.96f;
constexpr float AttackKeepDistance = 5.0f;
constexpr float FlankMargin = 3.0f;
// Flanking is considered beyond the enemy's radius plus this. With a radius of 2 that is beyond 7,
// while the flank point lies at 2 + 3 = 5, so a brigade that has reached it goes on to the attack.
// FlankMargin has to stay below this value for that to hold.
constexpr float FlankClose = 5.0f;
constexpr float FlankSprintDistance = 15.0f;
constexpr float FlankWidth = 1.5f;
// The frontage an enemy offers with no attacker on it, and the side of it that counts.
constexpr float OpenFrontage = 20.0f;
// The cosine of about 135 degrees. An attacker whose approach differs by more than that comes from
// the far side and takes no frontage away.
constexpr float FrontageSide = -0.707f;
// Range: stepping back when this far inside the range, seeking a spot when this far outside.
constexpr float StepBackInside = 2.0f;
// Together with StepBackInside this leaves a band in which the brigade simply fires: with a range
// of 10, distances from 8 to 11 cause neither a step back nor a search.
constexpr float SeekOutside = -1.0f;
constexpr float StepBackMargin = 0.5f;
constexpr float NearGap = 5.0f;
constexpr float SpotMargin = 0.5f;
// The firing spots on the near half circle, as (side, along) pairs.
constexpr std::array<std::array<float, 2>, 5> FiringSpots = {
    {{-1.0f, 0.0f}, {-0.707f, -0.707f}, {0.0f, -1.0f}, {0.707f, -0.707f}, {1.0f, 0.0f}}};
// Merging: the base scores by task and the skill weight.
constexpr float MergeAttackBase = 6.0f;
constexpr float MergeRangeBase = 4.0f;
constexpr float MergeOtherBase = 1.0f;
constexpr float MergeMissileUnit = 0.1f;
constexpr float MergeMeleeUnit = 0.2f;
constexpr float MergeSkillTotal = 12.0f;
constexpr float MergeSkillWeight = 0.2f;
constexpr uint32_t LandMode = 2;

// The task force's land agents; none without a task force.
const RMFactionTaskForce::POIList& LandAgents(const RMFactionTaskForce* force)
{
    // The function returns a reference, so the empty list must outlive the call.
    static const RMFactionTaskForce::POIList none;
    return force != nullptr ? force->GetPOIs(RMFactionTaskForce::SideLand) : none;
}

// A null target matches a command of that kind on any target. Callers that mean one enemy must
// therefore rule out a null enemy first, as the attack and range plans do at their start.
bool IsCommand(const RMBrigade& brigade, CommandKind kind, const RMBrigade* target)
{
    const RMEntityCommand* command = brigade.currentCommand;
    return command != nullptr && command->GetCommand() == kind &&
           (target == nullptr || command->GetTarget().Get() == target);
}

bool IsEngagedWith(const RMBrigade& brigade, const RMBrigade* enemy)
{
    return enemy != nullptr && brigade.engagedBy.contains(enemy->GetID());
}

bool IsUsable(const RMGame* game, const RMBrigade& brigade, const VX5Vector& point, uint32_t mode)
{
    return game != nullptr && !game->IsPositionBlocked(point, brigade.region, mode);
}

float ClearWidth(const RMGame* game, const RMBrigade& brigade)
{
    return game != nullptr ? game->MeasureClearWidth(brigade.pos, brigade.region, brigade.GetDirection(),
                                                     ClearWidthLimit, brigade.GetMovementFlags())
                           : ClearWidthLimit;
}

RMEntityFormation* CurrentFormationOf(const RMBrigade& brigade)
{
    return brigade.dummy ? nullptr
                         : const_cast<RMFormationManager&>(brigade.formationManager).GetFormation(RMFormationManager::Current);
}

// The brigade's own target formation goes before the group's, which is used only while the brigade
// is in a group. The result may be null, for a dummy brigade among others, so callers check it.
RMEntityFormation* TargetFormationOf(const RMBrigade& brigade)
{
    if (brigade.dummy)
        return nullptr;
    auto& manager = const_cast<RMFormationManager&>(brigade.formationManager);
    if (RMEntityFormation* local = manager.GetFormation(RMFormationManager::LocalTarget))
        return local;
    return brigade.IsInGroup(0) ? manager.GetFormation(RMFormationManager::GroupTarget) : nullptr;
}

// The formation laid out anew at the width, its spacing back to its type's first, and the units
// sent to their new places.
void Reform(RMBrigade& brigade, RMEntityFormation& formation, float width, bool resetSpacing)
{
    // The spacing has to be restored before the resize, so that the new layout is made with it.
    if (resetSpacing)
        if (const RMEntityFormationType* type = formation.GetFormationType())
            formation.SetMeasurements(formation.GetWidth(), formation.GetLength(), type->GetMaxColSpacing(),
                                      type->GetMaxColSpacing() * type->GetRowSpaceRatio());
    formation.Resize(width, 0);
    if (brigade.IsCached())
        brigade.UpdateFormationPositions();
}

void ResizeTarget(RMBrigade& brigade, float width)
{
    RMEntityFormation* formation = TargetFormationOf(brigade);
    if (formation != nullptr && std::fabs(formation->GetTargetWidth() - width) > ResizeTolerance)
        Reform(brigade, *formation, width, false);
}

// Direction and distance from a to b; the direction is (0, 0) for equal points.
float DirectionTo(const VX5Vector& a, const VX5Vector& b, VX5Vector& direction)
{
    const VX5Vector delta = b - a;
    const float distance = delta.Length();
    // The zero vector for equal points avoids a division by zero. Its dot product with any
    // approach is 0, so such a direction fails the ApproachCosine tests instead of passing by
    // accident.
    direction = distance > 0.0f ? delta * (1.0f / distance) : VX5Vector();
    return distance;
}
} // namespace

// Builds the order by its type name and has the brigade execute it. With a target the offset stays
// zero; without one the point travels as the offset, which is how the move orders here name their
// destination. Nothing is returned when the type is unknown, so a caller cannot assume that the
// brigade has a command afterwards.
void RMAIGoalCombat::Command(RMBrigade& brigade, const char* name, const RMCmdObject* target, const VX5Vector& point,
                             bool sprint) const
{
    const RMGame* game = GetGame();
    std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateIfKnown(brigade.GetApplication(), name, RMEntityCommandType::ClassId);
    if (command == nullptr)
    {
        // A game without the command type cannot give the order; the fight goes on without it.
        VX5WriteLog(VX5FormatString("Combat goal %d: no command type \"%s\" for brigade %d.", GetId(), name,
                                    static_cast<int32_t>(brigade.GetID())));
        return;
    }
    RMEntityCommand::TargetLink link;
    // The link is looked up in the game by the target's id; without a game it stays empty.
    if (target != nullptr && game != nullptr)
        link = game->FindCmdObjectById(target->GetID());
    command->SetTarget(link);
    command->SetTargetOffset(target != nullptr ? VX5Vector() : point);
    command->SetTargetChosen(true);
    if (sprint)
        command->SetVariable(RMEntityCommand::Variable::VariableSprint, RMEntityCommand::VariableData::FromInt(1));
    // The brigade keeps what it needs of the command; the goal's own goes here.
    brigade.ExecuteCommand(command.get());
}

// How much of the enemy's front is left for an attacker coming along the direction. Each other
// attacker with a usable approach limits it to twice the angle between the two approaches, and the
// tightest limit wins. A second attacker at a right angle leaves 2 * 1.57 = 3.14, one on the same
// line leaves 0; PlanAttack then raises the result to AttackMinWidth.
float RMAIGoalCombat::FreeFrontage(const POILink& enemy, const VX5Vector& direction,
                                   const RMAIPointOfInterest* self) const
{
    float frontage = OpenFrontage;
    const POIEnemyCombatData* record = EnemyData(enemy, false);
    if (record == nullptr)
        return frontage;
    for (const POILink& attacker : record->attackers)
    {
        const POIAgentCombatData* other = AgentData(attacker, false);
        if (attacker.Get() == self || other == nullptr || other->task != TaskAttack ||
            !RMAIIsUnitDirection(other->approachDirection))
            continue;
        const float cosine = other->approachDirection.Dot(direction);
        // The clamp matters because approaches count as unit length within a tolerance, so a dot
        // product can pass 1 slightly and acos would give NaN.
        if (cosine >= FrontageSide)
            frontage = std::min(frontage, 2.0f * std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    }
    return frontage;
}

// Returns 2 when the point has no live brigade of this task force or no record, and 1 once a plan
// was made, even if that plan cleared the record. A brigade in contact may have its task replaced
// before the task is carried out, so the switch must come after the contact check.
int32_t RMAIGoalCombat::MakePlan(const POILink& agent)
{
    RMBrigade* brigade = RMAIBrigadeOf(agent);
    POIAgentCombatData* record = AgentData(agent, false);
    if (brigade == nullptr || !OwnsTaskForceBrigade(brigade) || record == nullptr)
        return 2;
    RMBrigade* enemy = RMAIBrigadeOf(record->target);
    // Contact overrides the assigned task, unless the brigade is already attacking an enemy it is
    // engaged with. Otherwise the first engaged brigade that is outside a container and has a
    // point becomes the target; if there is none, the old task stands.
    if (brigade->IsWithinRange(RMAIInContactDays) &&
        !(record->task == TaskAttack && enemy != nullptr && IsEngagedWith(*brigade, enemy)))
        for (const auto& [id, contact] : brigade->engagedBy)
        {
            RMBrigade* engaged = contact.brigade.Get();
            if (engaged == nullptr || engaged->IsInContainer())
                continue;
            const POILink point = FindObjectPOI(static_cast<int32_t>(engaged->GetID()));
            if (!point.IsValid())
                continue;
            // The new target's centre, as every other record keeps a position here.
            record->SetTask(TaskAttack, point, engaged->centre, VX5Vector());
            // Registering the agent lets FreeFrontage find it among the enemy's attackers. The
            // zero approach set with the task fails the unit-length test there, so it does not
            // narrow the front for others.
            EnemyData(point, true)->AddAttacker(agent);
            enemy = engaged;
            break;
        }
    // Out of its group it keeps the group's formation as its own.
    brigade->DetachFromAnyGroup();
    switch (record->task)
    {
    case TaskHold:
        brigade->ClearCommands();
        break;
    case TaskAttack:
        PlanAttack(*brigade, *record, enemy);
        break;
    case TaskRange:
        PlanRange(*brigade, *record, enemy);
        break;
    case TaskMergeGeneral:
        PlanMergeGeneral(*brigade);
        break;
    default:
        break;
    }
    return 1;
}

// Works down from the closest situation: fight on in contact, seize sheep or a surrendered enemy,
// march to the flank, then attack. The first three return early, so the approach direction is not
// used while in contact, where MakePlan may just have set it to zero.
void RMAIGoalCombat::PlanAttack(RMBrigade& brigade, POIAgentCombatData& record, RMBrigade* enemy)
{
    // A brigade without morale gives up an enemy that has an attack value, but may still go for a
    // surrendered or harmless one.
    if (enemy == nullptr || enemy->IsInContainer() ||
        (brigade.morale <= 0.0f && RMAIHasAttackValue(*enemy) &&
         enemy->GetCaptiveState() != RMBrigade::CaptiveSurrendered))
    {
        record.Clear();
        return;
    }
    const RMGame* game = GetGame();
    if (brigade.IsWithinRange(RMAIInContactDays))
    {
        // An attack already aimed at this enemy is left running; anything else is dropped first,
        // which makes room for the new order below.
        if (brigade.currentCommand != nullptr && !IsCommand(brigade, CommandKind::CommandAttack, enemy))
            brigade.ClearCommands();
        if (brigade.currentCommand == nullptr)
            Command(brigade, "attack", enemy, VX5Vector(), false);
        const RMEntityFormation* current = CurrentFormationOf(brigade);
        RMEntityFormation* target = TargetFormationOf(brigade);
        if (current == nullptr || target == nullptr)
            return;
        // With a current width of 4 and a clear width of 5 this gives min(5, 6) = 5. As the
        // current width grows from pass to pass, the line can widen by up to WidthMargin each time
        // until the ground limits it.
        const float width =
            std::max(ContactMinWidth, std::min(ClearWidth(game, brigade), current->GetWidth() + WidthMargin));
        // In contact the formation is only widened. A target that is already wider than the
        // measured width stays as it is.
        if (target->GetTargetWidth() + WidenTolerance < width)
            Reform(brigade, *target, width, true);
        return;
    }
    // A capturable enemy is taken, a surrendered one executed, rather than fought.
    struct Seizure
    {
        bool applies;
        CommandKind kind;
        const char* name;
    };
    // Order matters: sheep that have also surrendered are captured, since the first seizure that
    // applies ends the plan.
    for (const Seizure& seizure :
         {Seizure{RMAIIsCapturable(*enemy), CommandKind::CommandCapture, "capture"},
          Seizure{enemy->GetCaptiveState() == RMBrigade::CaptiveSurrendered, CommandKind::CommandExecute, "execute"}})
    {
        if (!seizure.applies)
            continue;
        if (brigade.currentCommand != nullptr && !IsCommand(brigade, seizure.kind, enemy))
            brigade.ClearCommands();
        if (brigade.currentCommand == nullptr)
            Command(brigade, seizure.name, enemy, VX5Vector(), false);
        return;
    }
    VX5Vector direction;
    const float distance = DirectionTo(brigade.pos, enemy->pos, direction);
    const VX5Vector& approach = record.approachDirection;
    if (brigade.currentCommand != nullptr)
    {
        // A march is judged by its destination, not by where the brigade is now, because it may
        // have to circle round to get there. An attack is judged by the present direction, but
        // within AttackKeepDistance it stays whatever the angle, so a brigade about to strike does
        // not turn away. Commands of other kinds are dropped.
        bool keep = false;
        if (IsCommand(brigade, CommandKind::CommandMove, nullptr))
        {
            VX5Vector fromGoal;
            DirectionTo(brigade.goalPos, enemy->pos, fromGoal);
            keep = fromGoal.Dot(approach) >= ApproachCosine;
        }
        else if (IsCommand(brigade, CommandKind::CommandAttack, enemy))
            keep = distance <= AttackKeepDistance || direction.Dot(approach) >= ApproachCosine;
        if (!keep)
            brigade.ClearCommands();
    }
    if (brigade.currentCommand == nullptr && distance > enemy->radius + FlankClose)
    {
        // The brigade may go straight in when it is within about 16 degrees of the planned
        // approach and the line to the enemy is open. Without a game the line cannot be checked,
        // so it does not count as straight.
        const bool straight = direction.Dot(approach) >= ApproachCosine && game != nullptr &&
                              !game->IsLineBlocked(brigade.pos, enemy->pos, brigade.region,
                                                   brigade.GetMovementFlags(), nullptr, nullptr);
        if (!straight)
        {
            // The approach points towards the enemy, so the flank point lies back along it. For an
            // enemy at (20, 10) with radius 2 and approach (1, 0) that is (15, 10). Seen from
            // there the enemy lies exactly along the approach, which is why the next pass keeps
            // this march.
            const VX5Vector flank = enemy->pos - approach * (enemy->radius + FlankMargin);
            if (IsUsable(game, brigade, flank, brigade.GetMovementFlags()))
            {
                Command(brigade, "move", nullptr, flank,
                        distance < FlankSprintDistance || brigade.IsBelowLevel(HurryTime));
                ResizeTarget(brigade, FlankWidth);
            }
            // No attack is ordered from the wrong side: if the flank point is blocked, the brigade
            // waits without a new command until a later pass.
            return;
        }
    }
    const RMEntityFormation* enemyFormation = CurrentFormationOf(*enemy);
    const float enemyWidth = enemyFormation != nullptr ? enemyFormation->GetWidth() : 0.0f;
    // The tightest of free front, clear ground and enemy width decides. Alone against an enemy of
    // width 2 on clear ground this is min(20, 5, 4) = 4; a second attacker at a right angle brings
    // it down to 3.14. It is also applied when a command was kept above.
    const float width = std::max(AttackMinWidth, std::min({FreeFrontage(record.target, approach, record.GetOwner()),
                                                           ClearWidth(game, brigade), enemyWidth + WidthMargin}));
    ResizeTarget(brigade, width);
    if (brigade.currentCommand == nullptr)
        Command(brigade, "attack", enemy, VX5Vector(), brigade.IsBelowLevel(HurryTime) || RMAICanFire(brigade));
}

// Keeps the brigade near its missile range: it steps back when too deep inside, looks for a firing
// spot when too far out, and otherwise fires. When no step or spot can be used, both cases fall
// through to the firing order.
void RMAIGoalCombat::PlanRange(RMBrigade& brigade, POIAgentCombatData& record, RMBrigade* enemy)
{
    if (enemy == nullptr || enemy->IsInContainer())
    {
        record.Clear();
        return;
    }
    const RMGame* game = GetGame();
    const RMFactionTaskForce* force = taskForce.Get();
    VX5Vector direction;
    const float distance = DirectionTo(brigade.centre, enemy->centre, direction);
    const float range = brigade.GetType()->GetConstant(RMBrigadeType::ConstMissileRange);
    const float diff = range - distance;
    if (diff > StepBackInside)
    {
        const float ownThreat = RMAIGameThreat(brigade);
        VX5Vector sum;
        float total = 0.0f;
        bool near = false;
        for (const POILink& other : enemies)
        {
            const RMBrigade* opponent = RMAIBrigadeOf(other);
            // Opponents with less than half the brigade's own threat are ignored, so they neither
            // cause a step back nor affect its length.
            if (opponent == nullptr || RMAIGameThreat(*opponent) < ownThreat * 0.5f)
                continue;
            VX5Vector towards;
            const float gap = std::max(0.0f, DirectionTo(brigade.centre, opponent->centre, towards) - brigade.radius -
                                                 opponent->radius);
            const float weight = 3.0f * gap + 2.0f;
            near |= gap < NearGap;
            sum = sum + towards * weight;
            total += weight;
        }
        for (const POILink& other : LandAgents(force))
        {
            const RMBrigade* friendly = RMAIBrigadeOf(other);
            if (friendly == nullptr || friendly == &brigade || friendly->TestStateB())
                continue;
            VX5Vector towards;
            const float d = DirectionTo(brigade.centre, friendly->centre, towards);
            const float s = brigade.radius + friendly->radius;
            const float m = std::max(0.0f, s - 2.0f);
            // For a radius sum s of at least 2 this comes to s - 2 + 2d: with s = 3 and d = 4 it
            // is 1 + 2 * 4 = 9. Below 2 it is s * d.
            const float weight = m + (s - m) * d;
            sum = sum + towards * weight;
            total += weight;
        }
        const VX5Vector mean = total > 0.0f ? sum * (1.0f / total) : direction;
        if (near)
        {
            // The mean is an average of unit directions, so its length is at most 1 and the step
            // cannot exceed diff - 0.5. With range 10, distance 6 and everything lying ahead, the
            // step is 3.5 and ends at 9.5, still inside the range. Friends behind the brigade
            // shorten it, and a result of 0 or less cancels it.
            const float back = (diff - StepBackMargin) * direction.Dot(mean);
            if (back > 0.0f)
            {
                const VX5Vector step = brigade.pos - direction * back;
                if (IsUsable(game, brigade, step, brigade.GetMovementFlags()))
                {
                    Command(brigade, "move", nullptr, step, true);
                    return;
                }
            }
        }
    }
    else if (diff < SeekOutside)
    {
        const VX5Vector side(-direction.y, direction.x);
        const float clearance = brigade.radius + SpotMargin;
        // Besides opponents, this checks the points recorded for the other land agents, so two
        // agents do not pick the same spot. The brigade's own record is skipped, or its last
        // choice would block itself.
        const auto tooClose = [&](const VX5Vector& spot)
        {
            for (const POILink& other : enemies)
                if (const RMBrigade* opponent = RMAIBrigadeOf(other);
                    opponent != nullptr && VX5Vector::Distance(spot, opponent->centre) < clearance)
                    return true;
            for (const POILink& other : LandAgents(force))
                if (const POIAgentCombatData* data = AgentData(other, false);
                    data != nullptr && other.Get() != record.GetOwner() &&
                    VX5Vector::Distance(spot, data->point) < clearance)
                    return true;
            return false;
        };
        bool found = false;
        VX5Vector best;
        float bestScore = 0.0f;
        for (const auto& [a, b] : FiringSpots)
        {
            // The spots lie on a circle of missile range around the enemy. From (0, 0) against an
            // enemy at (20, 0) with range 10, the pair (0, -1) gives (10, 0), straight ahead, and
            // (1, 0) gives (20, 10), off to the side.
            const VX5Vector spot = enemy->centre + (direction * b + side * a) * range;
            if (!IsUsable(game, brigade, spot, LandMode) || tooClose(spot))
                continue;
            // The nearest spot wins. Distances below 1 count as 1, and on a tie the earlier spot
            // in the list stays.
            const float score = 1.0f / std::max(VX5Vector::Distance(brigade.pos, spot), 1.0f);
            if (!found || score > bestScore)
            {
                found = true;
                best = spot;
                bestScore = score;
            }
        }
        if (found)
        {
            Command(brigade, "move", nullptr, best, true);
            // Recording the spot claims it: agents planned later see it in tooClose.
            record.point = best;
            return;
        }
    }
    if (!IsCommand(brigade, CommandKind::CommandAttackRange, enemy))
    {
        if (brigade.currentCommand != nullptr)
            brigade.ClearCommands();
        Command(brigade, "attackrange", enemy, VX5Vector(), true);
        // A brigade that fires from where it stands claims that place in the same way as a chosen
        // spot.
        record.point = brigade.centre;
    }
}

// Sends an unattached general to the best brigade of the task force. A merge under way is kept
// while its target still belongs to the force, even if a better candidate has turned up.
void RMAIGoalCombat::PlanMergeGeneral(RMBrigade& brigade)
{
    if (!RMAIIsGeneral(brigade))
        VX5_THROW(VX5Exception, L"Error in combat goal. Non-general is assigned merge general task.");
    RMFactionTaskForce* force = taskForce.Get();
    const bool attached = brigade.IsAttachedGeneral();
    if (!attached && IsCommand(brigade, CommandKind::CommandMerge, nullptr))
    {
        const auto* joined = dynamic_cast<const RMBrigade*>(brigade.currentCommand->GetTarget().Get());
        if (joined == nullptr || force == nullptr || !force->HasBrigade(joined->GetID()))
            brigade.ClearCommands();
    }
    if (attached || force == nullptr || IsCommand(brigade, CommandKind::CommandMerge, nullptr))
        return;
    RMCmdObject* ownOutermost = brigade.GetOutermostContainer();
    RMBrigade* best = nullptr;
    float bestScore = 0.0f;
    for (const POILink& other : force->GetPOIs(RMFactionTaskForce::SideLand))
    {
        RMBrigade* candidate = RMAIBrigadeOf(other);
        if (candidate == nullptr || !RMAIHasAttackValue(*candidate) || RMAIIsGeneral(*candidate) ||
            candidate->IsTypeState3() || candidate->IsWaterborne())
            continue;
        // A candidate inside a container counts only when the general is in the same outermost
        // one.
        RMCmdObject* outermost = candidate->GetOutermostContainer();
        if (outermost != candidate && outermost != ownOutermost)
            continue;
        const POIAgentCombatData* data = AgentData(other, false);
        const int32_t task = data != nullptr ? data->task : TaskHold;
        const float base = task == TaskAttack ? MergeAttackBase : task == TaskRange ? MergeRangeBase : MergeOtherBase;
        const float skills = static_cast<float>(candidate->skillLevels[0] + candidate->skillLevels[1] +
                                                candidate->skillLevels[2]);
        // Size, task and lack of skill add up and are divided by the distance. Twenty melee units
        // on an attack with skills of 3, at distance 2, score (4 + 6 + 1.8) / 2 = 5.9. The floor
        // of 1 avoids a division by zero and makes all closer candidates count as equally near.
        const float score = (static_cast<float>(candidate->GetUnitCount()) *
                                 (RMAICanFire(*candidate) ? MergeMissileUnit : MergeMeleeUnit) +
                             base + (MergeSkillTotal - skills) * MergeSkillWeight) /
                            std::max(brigade.GetEdgeDistance(*candidate, false), 1.0f);
        if (best == nullptr || score > bestScore)
        {
            best = candidate;
            bestScore = score;
        }
    }
    if (best == nullptr)
        return;
    Command(brigade, "merge", best, VX5Vector(), false);
    brigade.UpdateCommandState();
}

// RMAIGoalCombat: construction, enemies, the staged think, scoring and assignment, the debug text and the saved keys of the combat goal.
#include "game/factions/ai/RMAIGoalCombat.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5NumericHelpers.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Enemies are written as repeated child elements under this one key, one object id per element,
// and read back in the same order.
constexpr const wchar_t* TaskForceIdKey = L"taskforceid";
constexpr const wchar_t* EnemyKey = L"enemy";
// Route requests ask for a way this wide.
constexpr float RoutePathWidth = 2.0f;
// An agent in contact within this combat time is not routed.
constexpr float RouteContactTime = 0.1f;
// Scoring: the engaged base, and the falloffs of route length and threat ratio.
constexpr float EngagedBase = 10.0f;
constexpr float RouteBase = 10.0f;
constexpr float ThreatWeight = 4.0f;
constexpr float MeleeOnlyBonus = 2.0f;
constexpr float MissileDefenceWeight = 10.0f;
// Below zero because only scores above zero are put into the candidate lists.
constexpr float UnfitScore = -1.0f;
// A ranged agent takes on an enemy that cannot shoot back when the enemy is this much stronger.
constexpr float RangeThreatFactor = 1.5f;
// Attackers of one enemy come from directions a sixth of a turn apart, no further than this
// cosine from their own route's arrival.
constexpr float SpreadAngle = static_cast<float>(std::numbers::pi / 3.0);
// The cosine of 60 degrees. It serves twice in SpreadApproach: as the closeness at which two
// attackers count as coming from the same side, and as the limit on the turn away from an agent's
// own arrival.
constexpr float SpreadLimit = 0.5f;
// A 60 degree turn computed in floats can come out a hair under 0.5, so the limit is tested as
// 0.49999.
constexpr float SpreadRounding = 1e-5f;
// Remainders 51 to 99 try the positive turn first, the rest the negative one.
constexpr int32_t SpreadDrawModulo = 100;
constexpr int32_t SpreadDrawAbove = 50;

} // namespace

// Tasks without a case here, such as TaskMergeGeneral, show as an empty name in the debug text.
const char* RMAIGoalCombat::GetTaskName(int32_t task)
{
    switch (task)
    {
    case TaskAttack:
        return "attack";
    case TaskRange:
        return "range";
    case TaskEvade:
        return "evade";
    case TaskHold:
        return "hold";
    default:
        return "";
    }
}

// Keeps the list in falling score order, so front() is the best candidate. The new entry goes
// before the first strictly lower score, which leaves equal scores in order of arrival: 10 put
// into 12, 8, 8 lands second, while another 8 goes last.
void RMAIGoalCombat::InsertCandidate(CandidateList& list, float score, const POILink& poi)
{
    auto position = std::find_if(list.begin(), list.end(), [score](const Candidate& entry) { return entry.score < score; });
    list.insert(position, Candidate{score, poi});
}

// Changes the agent's side of the assignment only. For TaskAttack the caller must also add the
// agent to the enemy's attackers, or SpreadApproach will not keep later agents away from its
// direction.
void RMAIGoalCombat::POIAgentCombatData::SetTask(int32_t newTask, const POILink& newTarget, const VX5Vector& newPoint,
                                                 const VX5Vector& newDirection)
{
    task = newTask;
    target = newTarget;
    point = newPoint;
    approachDirection = newDirection;
}

// Frees the agent: TaskHold is what the route requests and both assignment passes take as having
// no task. The candidate list is kept, so the agent can still be matched from the scores of this
// cycle.
void RMAIGoalCombat::POIAgentCombatData::Clear()
{
    target.Reset();
    approachDirection = VX5Vector();
    task = TaskHold;
}

// Used at the start of a cycle, when old scores must go as well. The enemyPaths verdicts stay and
// are overwritten pair by pair in CheckNextRoute.
void RMAIGoalCombat::POIAgentCombatData::Reset()
{
    Clear();
    candidateEnemies.clear();
}

// Finds the agent record hung on the point, or makes one when create is set. Returns null for a
// dead link, and for a point without a record when create is false, so read-only callers must test
// the result.
RMAIGoalCombat::POIAgentCombatData* RMAIGoalCombat::AgentData(const POILink& poi, bool create)
{
    RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return nullptr;
    // The type tag passed to FindUserData is what makes the downcast valid, so a record class must
    // keep its own tag.
    if (auto* found = static_cast<POIAgentCombatData*>(point->FindUserData(DataTypeAgent)))
        return found;
    if (!create)
        return nullptr;
    auto* made = new POIAgentCombatData(point);
    point->SetUserData(made);
    return made;
}

// The enemy counterpart of AgentData, with the same null rules. The separate tag keeps the two
// kinds of record apart.
RMAIGoalCombat::POIEnemyCombatData* RMAIGoalCombat::EnemyData(const POILink& poi, bool create)
{
    RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return nullptr;
    if (auto* found = static_cast<POIEnemyCombatData*>(point->FindUserData(DataTypeEnemy)))
        return found;
    if (!create)
        return nullptr;
    auto* made = new POIEnemyCombatData(point);
    point->SetUserData(made);
    return made;
}

RMAIGoalCombat::RMAIGoalCombat(RMEntityFaction* faction, const GoalLink& parent) : RMAIGoal(faction, parent) {}

// Builds the goal and links it with the task force in both directions. A null task force throws,
// and a VX5Exception during setup is passed on after the goal has been marked finished.
RMAIGoalCombat* RMAIGoalCombat::Create(RMEntityFaction* faction, const GoalLink& parent,
                                       const TaskForceLink& taskForce, const std::list<BrigadeLink>& enemies)
{
    // Checked before the goal joins the faction's list, so a refusal leaves nothing behind.
    if (taskForce.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating Combat goal. Taskforce is not valid.");
    auto* goal = new RMAIGoalCombat(faction, parent);
    try
    {
        goal->taskForce = taskForce;
        // Think compares the force's goal with this one and lets the force go when they differ, so
        // the link back has to be set along with taskForce.
        taskForce->SetGoal(goal->GetSelf());
        for (const BrigadeLink& enemy : enemies)
        {
            const RMBrigade* brigade = enemy.Get();
            if (brigade == nullptr)
                continue;
            // Enemies inside a container count here. Evaluate works the flag out again without
            // them.
            if (RMAICanFight(*brigade))
                goal->enemyCanFight = true;
            goal->enemies.push_back(goal->AddObjectPOI(ObjectLink(brigade->gameListLink), false, nullptr, nullptr));
        }
    }
    catch (const VX5Exception&)
    {
        // The faction's list owns the goal already: it goes at the next think, and gives the task
        // force up then.
        goal->SetFinished(true);
        throw;
    }
    return goal;
}

// Detaches the task force only while it still names this goal. Another goal may have taken it over
// in the meantime, and that link must stay.
RMAIGoalCombat::~RMAIGoalCombat()
{
    if (RMFactionTaskForce* force = taskForce.Get())
    {
        const RMAIGoal* owner = force->GetGoal().Get();
        if (owner != nullptr && owner->GetId() == GetId())
            force->DetachGoal();
    }
    agentWork.clear();
    enemyWork.clear();
    enemies.clear();
}

// A null pointer is refused first, because a list entry whose point has gone also yields null and
// would match it.
bool RMAIGoalCombat::IsEnemyListed(const RMAIPointOfInterest* enemy) const
{
    return enemy != nullptr &&
           std::any_of(enemies.begin(), enemies.end(), [enemy](const POILink& entry) { return entry.Get() == enemy; });
}

// Brings the enemy list in line with the given brigades while keeping the points, and so the
// records, of those that stay. With 4 and 7 listed and 7 and 9 given, 4 is erased and its agents
// freed, 7 is untouched and 9 is added. The stage is not changed: queued pairs with a removed
// enemy are sorted out by IsValidPair.
void RMAIGoalCombat::SetEnemies(const std::list<BrigadeLink>& brigades)
{
    const auto listed = [&brigades](uint32_t objectId)
    {
        return std::any_of(brigades.begin(), brigades.end(), [objectId](const BrigadeLink& brigade)
                           { return brigade.Get() != nullptr && brigade->GetID() == objectId; });
    };
    for (auto entry = enemies.begin(); entry != enemies.end();)
    {
        const RMBrigade* brigade = RMAIBrigadeOf(*entry);
        // A vanished brigade has no id left to search the agents by, so its entry is just dropped.
        if (brigade == nullptr)
        {
            entry = enemies.erase(entry);
            continue;
        }
        if (!listed(brigade->GetID()))
        {
            ReleaseAgentsOf(brigade->GetID());
            entry = enemies.erase(entry);
            continue;
        }
        ++entry;
    }
    for (const BrigadeLink& link : brigades)
    {
        RMBrigade* brigade = link.Get();
        if (brigade == nullptr)
            continue;
        // The search covers entries added earlier in this loop too, so a brigade given twice is
        // listed once.
        const bool known = std::any_of(enemies.begin(), enemies.end(), [brigade](const POILink& entry)
                                       { return RMAIBrigadeOf(entry) == brigade; });
        if (!known)
            enemies.push_back(AddObjectPOI(ObjectLink(brigade->gameListLink), false, nullptr, nullptr));
    }
}

// Puts agents whose target is this enemy back on hold. It looks records up without creating them,
// and the targets are compared by object id.
void RMAIGoalCombat::ReleaseAgentsOf(uint32_t enemyObjectId)
{
    RMFactionTaskForce* force = taskForce.Get();
    if (force == nullptr)
        return;
    for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
        for (const POILink& agent : force->GetPOIs(side))
        {
            POIAgentCombatData* record = AgentData(agent, false);
            const RMBrigade* target = record != nullptr ? RMAIBrigadeOf(record->target) : nullptr;
            if (target != nullptr && target->GetID() == enemyObjectId)
                record->Clear();
        }
}

const float* RMAIGoalCombat::GetConstants() const
{
    return GetKindConstants(GoalCombat);
}

// The argument is ignored: the same table serves whatever value is passed.
const float* RMAIGoalCombat::GetThreatTable(int32_t) const
{
    return GetKindThreatTable(GoalCombat);
}

// Does nothing without a task force or a brigade. The agent work list is a copy, so a brigade
// added in mid cycle is not visited until RebuildWorkLists runs again.
void RMAIGoalCombat::AddBrigade(RMBrigade* brigade)
{
    if (RMFactionTaskForce* force = taskForce.Get(); force != nullptr && brigade != nullptr)
        force->AddBrigade(BrigadeLink(brigade->gameListLink));
}

// Runs one stage per call, so that a full evaluation is spread over many frames. The cycle goes
// from Evaluate through melee contacts, route requests, route checks, scoring, assignment by
// enemy, assignment by agent and planning to waiting. Wait then starts either a new evaluation or
// planning alone. The cursors carry the position inside a stage from one call to the next.
void RMAIGoalCombat::Think(float)
{
    CheckReinforcement();
    if (GetParent().Get() == nullptr && stage != StageFinished)
        VX5_THROW(VX5Exception, L"Combat goal parent should always be valid.");
    // Another goal may have claimed the force since the last think. Letting go of it here stops
    // two goals from ordering the same brigades.
    if (RMFactionTaskForce* force = taskForce.Get())
    {
        const RMAIGoal* owner = force->GetGoal().Get();
        if (owner == nullptr || owner->GetId() != GetId())
            taskForce.Reset();
    }
    // With nobody to command or nobody to fight, the plans are dropped and the cycle is broken off
    // wherever it stood, so the switch below runs Wait.
    if (taskForce.Get() == nullptr || enemies.empty())
    {
        DropActivePlans();
        DropScoredPlans();
        stage = StageWaiting;
    }
    switch (stage)
    {
    case StageEvaluate:
        Evaluate();
        break;
    case StageContacts:
        FindMeleeContacts();
        break;
    case StageRouteChecksDone:
        stage = StageScoring;
        break;
    case StageRouteRequests:
        RequestRoutes();
        break;
    case StageRouteChecks:
        CheckNextRoute();
        break;
    case StageScoring:
        ScoreNextPair();
        break;
    case StageAssignByEnemy:
        AssignByEnemy();
        break;
    case StageAssignByAgent:
        AssignByAgent();
        break;
    case StagePlanning:
        PlanNextAgent();
        break;
    case StageWaiting:
        Wait();
        break;
    case StageFinished:
        SetFinished(true);
        break;
    default:
        break;
    }
}

// Sets the flag when at least one living enemy can fight. While it is set, scoring marks down
// enemies without threat and AssignByEnemy passes over those that cannot fight; once no fighter is
// left, the others become targets. With skipContained, fighters inside a container do not count.
void RMAIGoalCombat::UpdateEnemyCanFight(bool skipContained)
{
    enemyCanFight = false;
    for (const POILink& enemy : enemies)
    {
        const RMBrigade* brigade = RMAIBrigadeOf(enemy);
        if (brigade != nullptr && RMAICanFight(*brigade) && !(skipContained && brigade->IsInContainer()))
            enemyCanFight = true;
    }
}

// Opens a cycle by wiping what the last one left. Lost points are deleted before the enemy list is
// purged, since the purge recognises them by their dead links.
void RMAIGoalCombat::Evaluate()
{
    Restart();
    DeleteLostObjectPOIs();
    RefreshPOIPositions();
    if (RMFactionTaskForce* force = taskForce.Get())
    {
        force->ResetLeaders();
        // Agents must return to TaskHold here, otherwise the later stages would pass over them as
        // already assigned.
        for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
            for (const POILink& agent : force->GetPOIs(side))
                if (POIAgentCombatData* record = AgentData(agent, false))
                    record->Reset();
    }
    // Enemies whose points went are out of the list too.
    std::erase_if(enemies, [](const POILink& enemy) { return enemy.Get() == nullptr; });
    UpdateEnemyCanFight(true);
    // Old attackers would make AssignByEnemy treat the enemy as taken, and old candidates would
    // stand beside the new scores.
    for (const POILink& enemy : enemies)
        if (POIEnemyCombatData* record = EnemyData(enemy, false))
        {
            record->candidateAgents.clear();
            record->attackers.clear();
        }
    stage = StageContacts;
}

// Gives agents already in melee an attack on the enemy they are engaged with, before routes and
// scores are looked at. Both assignment passes then leave them alone, as they are no longer on
// hold.
void RMAIGoalCombat::FindMeleeContacts()
{
    RMFactionTaskForce* force = taskForce.Get();
    for (int32_t side = RMFactionTaskForce::SideLand; force != nullptr && side < RMFactionTaskForce::SideCount; ++side)
        for (const POILink& agent : force->GetPOIs(side))
        {
            RMBrigade* brigade = RMAIBrigadeOf(agent);
            if (brigade == nullptr || !RMAICanMelee(*brigade))
                continue;
            for (const auto& [id, contact] : brigade->engagedBy)
            {
                const RMBrigade* engaged = contact.brigade.Get();
                // A land brigade and a waterborne one are not matched, even if they are listed as
                // engaged.
                if (engaged == nullptr || engaged->IsInContainer() || engaged->IsWaterborne() != brigade->IsWaterborne())
                    continue;
                const POILink enemy = FindObjectPOI(static_cast<int32_t>(engaged->GetID()));
                if (!enemy.IsValid())
                    continue;
                // No route is involved, so the brigade's own facing stands as its approach
                // direction. SpreadApproach later turns other attackers away from it.
                AgentData(agent, true)->SetTask(TaskAttack, enemy, engaged->centre, brigade->GetDirection());
                EnemyData(enemy, true)->AddAttacker(agent);
                // The first contact that fits wins: an agent has one task, however many enemies
                // engage it.
                break;
            }
        }
    stage = StageRouteRequests;
}

// Asks for the routes of all suitable pairs at once, so they can be worked on while CheckNextRoute
// goes through the pairs one at a time. Pairs left out here are still requested there if they are
// valid.
void RMAIGoalCombat::RequestRoutes()
{
    RMFactionTaskForce* force = taskForce.Get();
    RMGame* game = GetGame();
    for (int32_t side = RMFactionTaskForce::SideLand;
         force != nullptr && game != nullptr && side < RMFactionTaskForce::SideCount; ++side)
        for (const POILink& agent : force->GetPOIs(side))
        {
            const RMBrigade* brigade = RMAIBrigadeOf(agent);
            const POIAgentCombatData* record = AgentData(agent, false);
            if (brigade == nullptr || (record != nullptr && record->task != TaskHold) ||
                brigade->IsWithinRange(RouteContactTime))
                continue;
            for (const POILink& enemy : enemies)
            {
                const RMBrigade* target = RMAIBrigadeOf(enemy);
                // Agents on the water side are only routed to waterborne enemies. Those on the
                // land side have no such filter.
                if (target == nullptr || (side == RMFactionTaskForce::SideWater && !target->IsWaterborne()))
                    continue;
                agent->GetRoute(enemy, brigade->IsWaterborne()).RequestPath(*game, RoutePathWidth);
            }
        }
    RebuildWorkLists();
    stage = StageRouteChecks;
}

// Takes copies of the agents and enemies, so that changes to the task force or to the enemy list
// between thinks cannot invalidate the cursors. Clearing the lists does invalidate them, hence
// both are set anew at the end.
void RMAIGoalCombat::RebuildWorkLists()
{
    agentWork.clear();
    if (const RMFactionTaskForce* force = taskForce.Get())
        for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
            for (const POILink& agent : force->GetPOIs(side))
                if (agent.Get() != nullptr && agent->GetObject().Get() != nullptr)
                    agentWork.push_back(agent);
    enemyWork = enemies;
    agentCursor = agentWork.begin();
    enemyCursor = enemyWork.begin();
}

// The work lists may be several thinks old. This checks that the agent's brigade still exists and
// belongs to the force, and that the enemy still lives and is listed.
bool RMAIGoalCombat::IsValidPair(const POILink& agent, const POILink& enemy) const
{
    const RMFactionTaskForce* force = taskForce.Get();
    const RMBrigade* brigade = RMAIBrigadeOf(agent);
    return force != nullptr && brigade != nullptr && force->HasBrigade(brigade->GetID()) &&
           RMAIBrigadeOf(enemy) != nullptr && IsEnemyListed(enemy.Get());
}

// A nested loop spread over calls, with enemies inside and agents outside. Agents A and B against
// enemies 1 and 2 give A1, A2, B1, B2, and the step after B2 returns true. With no enemies, a call
// moves on to the next agent.
bool RMAIGoalCombat::AdvancePair()
{
    if (agentCursor == agentWork.end())
        return true;
    if (enemyCursor != enemyWork.end())
        ++enemyCursor;
    if (enemyCursor == enemyWork.end())
    {
        ++agentCursor;
        enemyCursor = enemyWork.begin();
    }
    return agentCursor == agentWork.end();
}

// Settles one pair per think by recording whether the agent's way to the enemy is blocked. When
// the pairs run out, the cursors are rewound, because ScoreNextPair walks the same lists with
// them.
void RMAIGoalCombat::CheckNextRoute()
{
    RMGame* game = GetGame();
    // Also guards the dereferences below: with no enemies, enemyCursor is the end iterator.
    if (agentCursor == agentWork.end() || enemyWork.empty() || game == nullptr)
    {
        agentCursor = agentWork.begin();
        enemyCursor = enemyWork.begin();
        stage = StageRouteChecksDone;
        return;
    }
    const POILink agent = *agentCursor;
    const POILink enemy = *enemyCursor;
    if (IsValidPair(agent, enemy))
    {
        POIAgentCombatData* record = AgentData(agent, true);
        if (record == nullptr)
            VX5_THROW(VX5Exception, L"Error checking enemy paths. Agent data is NULL.");
        const RMBrigade* brigade = RMAIBrigadeOf(agent);
        RMPOIRoute& route = agent->GetRoute(enemy, brigade->IsWaterborne());
        const int32_t answer = route.RequestPath(*game, RoutePathWidth);
        // No answer yet. The cursor stays put, so the next think asks about the same pair again.
        if (answer == 0)
            return;
        // Stays true for an answer other than 1, so a pair without a usable path counts as
        // blocked.
        bool blocked = true;
        if (answer == 1)
        {
            const RMBrigade* target = RMAIBrigadeOf(enemy);
            if (target == nullptr)
                VX5_THROW(VX5Exception, L"Error checking enemy paths. Enemy POI object not valid.");
            float blockAt = -1.0f;
            const int32_t scan =
                FindRouteBlock(*this, &blockAt, route.GetPathSegments(), target->GetRangeValue(), enemies, enemy);
            // The way is open only if the scan returned 1 and left blockAt negative. A scan of 1
            // with blockAt at 12.5 means blocked, as does another scan result.
            blocked = scan != 1 || blockAt >= 0.0f;
        }
        record->enemyPaths[RMAIBrigadeOf(enemy)->GetID()] = blocked;
    }
    if (AdvancePair())
    {
        agentCursor = agentWork.begin();
        enemyCursor = enemyWork.begin();
        stage = StageRouteChecksDone;
    }
}

// Rates one pair and enters it in the lists of both sides. Returns 2 if the pair is ruled out
// before it gets a score and 1 if it was scored, even when the score was too low to be entered.
int32_t RMAIGoalCombat::ScoreEnemyForAgent(const POILink& agent, const POILink& enemy)
{
    const RMBrigade* brigade = RMAIBrigadeOf(agent);
    const RMBrigade* target = RMAIBrigadeOf(enemy);
    if (brigade == nullptr || target == nullptr)
        return 2;
    POIAgentCombatData* agentRecord = AgentData(agent, true);
    POIEnemyCombatData* enemyRecord = EnemyData(enemy, true);
    const RMPOIRoute& route = agent->GetRoute(enemy, brigade->IsWaterborne());
    const bool blocked = agentRecord->enemyPaths[target->GetID()];
    float score = 0.0f;
    // Being engaged with this very enemy gives a flat 10 and ignores the route. An agent in
    // contact with someone else, or whose way is blocked, is ruled out. Otherwise the length of
    // the route decides.
    if (brigade->engagedBy.contains(target->GetID()))
        score = EngagedBase;
    else if (brigade->IsWithinRange(RMAIInContactDays) || blocked)
        return 2;
    else
        score = RouteBase * VX5LogisticFalloff(route.GetLength(), 2.0f, 15.0f);
    const float enemyThreat = RMAIGameThreat(*target);
    // The agent's threat counts as at least 1, which avoids a division by zero: an enemy of 30
    // against an agent of 10 gives a ratio of 3, against an agent of 0 a ratio of 30.
    score += ThreatWeight * VX5LogisticFalloff(enemyThreat / std::max(RMAIGameThreat(*brigade), 1.0f), 1.0f, 3.0f);
    if (enemyCanFight && enemyThreat <= 0.0f)
        score = UnfitScore;
    else if (RMAICanMelee(*brigade) && !RMAICanFire(*brigade))
        score += MeleeOnlyBonus;
    if (RMAICanFire(*brigade))
        score += (1.0f - brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileDefence)) * MissileDefenceWeight;
    // The same score goes into both lists, so AssignByEnemy can pick the best agent for an enemy
    // and AssignByAgent the best enemy for an agent.
    if (score > 0.0f)
    {
        InsertCandidate(agentRecord->candidateEnemies, score, enemy);
        InsertCandidate(enemyRecord->candidateAgents, score, agent);
    }
    return 1;
}

// Scores one pair per think. A pair that is no longer valid is skipped, but still uses up the
// think.
void RMAIGoalCombat::ScoreNextPair()
{
    if (agentCursor == agentWork.end() || enemyWork.empty())
    {
        stage = StageAssignByEnemy;
        return;
    }
    if (IsValidPair(*agentCursor, *enemyCursor))
        ScoreEnemyForAgent(*agentCursor, *enemyCursor);
    if (AdvancePair())
        stage = StageAssignByEnemy;
}

// The water flag must match the one used when the route was requested, as it selects which route
// of the pair is read.
VX5Vector RMAIGoalCombat::ArrivalDirection(const POILink& agent, const POILink& enemy) const
{
    const RMBrigade* brigade = RMAIBrigadeOf(agent);
    return agent->GetRoute(enemy, brigade != nullptr && brigade->IsWaterborne()).GetEndDirection();
}

// Turns the proposed direction away from attackers already assigned, trying one side and then the
// other. Take a proposal of 0 degrees with attackers at 0 and 60. The positive side goes to 60,
// then to 120, which is too far from the proposal; the negative side goes to -60 and passes. With
// a third attacker at -60 both sides fail, and the zero vector is returned, so callers must test
// for a unit direction.
VX5Vector RMAIGoalCombat::SpreadApproach(const POILink& enemy, const VX5Vector& proposed, float limit) const
{
    const POIEnemyCombatData* record = EnemyData(enemy, false);
    const float side = VX5Rand() % SpreadDrawModulo > SpreadDrawAbove ? 1.0f : -1.0f;
    for (const float attempt : {side, -side})
    {
        VX5Vector candidate = proposed;
        bool passed = true;
        for (const POILink& attacker : record != nullptr ? record->attackers : std::list<POILink>())
        {
            const POIAgentCombatData* other = AgentData(attacker, false);
            // The attacker list can hold agents that have since been given up or freed, so their
            // current task is checked before they take up room.
            if (RMAIBrigadeOf(attacker) == nullptr || other == nullptr || other->task != TaskAttack ||
                !RMAIIsUnitDirection(other->approachDirection))
                continue;
            const VX5Vector& a = other->approachDirection;
            if (a.Dot(candidate) <= SpreadLimit)
                continue;
            // The turn is measured from the other attacker's direction, not from the candidate's,
            // which puts the candidate exactly a sixth of a turn from that attacker.
            const float angle = std::atan2(a.y, a.x) + attempt * SpreadAngle;
            candidate = VX5Vector(std::cos(angle), std::sin(angle));
            // Exactly a sixth of a turn away passes: the allowance takes up the rounding of the turn.
            if (candidate.Dot(proposed) < limit - SpreadRounding)
            {
                passed = false;
                break;
            }
        }
        if (passed)
            return candidate;
    }
    return VX5Vector();
}

// First pass: gives an enemy nobody attacks yet at most one agent, trying its candidates from the
// best score down. It finishes in a single think.
void RMAIGoalCombat::AssignByEnemy()
{
    for (const POILink& enemy : enemies)
    {
        RMBrigade* target = RMAIBrigadeOf(enemy);
        POIEnemyCombatData* enemyRecord = EnemyData(enemy, false);
        if (target == nullptr || enemyRecord == nullptr || enemyRecord->candidateAgents.empty() ||
            !enemyRecord->attackers.empty())
            continue;
        if (enemyCanFight && !RMAICanFight(*target))
            continue;
        for (const Candidate& candidate : enemyRecord->candidateAgents)
        {
            RMBrigade* brigade = RMAIBrigadeOf(candidate.poi);
            POIAgentCombatData* record = AgentData(candidate.poi, false);
            // An enemy earlier in the list may have taken this agent already, and a second task
            // would overwrite the first.
            if (brigade == nullptr || record == nullptr || record->task != TaskHold)
                continue;
            if (RMAIIsGeneral(*brigade))
                break;
            // A ranged task needs a target that can neither shoot back nor be captured and has not
            // surrendered. Its threat must also exceed two thirds of the agent's: 10 times 1.5 is
            // 15, which beats an agent of 12 but not one of 15.
            if (RMAICanFire(*brigade) && !RMAICanFire(*target) && !RMAIIsCapturable(*target) &&
                target->GetCaptiveState() != RMBrigade::CaptiveSurrendered &&
                RMAIGameThreat(*target) * RangeThreatFactor > RMAIGameThreat(*brigade))
            {
                // The agent's own centre is the task point and there is no approach direction,
                // since a shooter does not close in. It is not entered as an attacker either.
                record->SetTask(TaskRange, enemy, brigade->centre, VX5Vector());
                break;
            }
            if (!RMAICanMelee(*brigade))
                break;
            const VX5Vector direction =
                SpreadApproach(enemy, ArrivalDirection(candidate.poi, enemy), SpreadLimit);
            // When no free direction is found, the loop goes on to the next best candidate.
            if (RMAIIsUnitDirection(direction))
            {
                record->SetTask(TaskAttack, enemy, target->centre, direction);
                enemyRecord->AddAttacker(candidate.poi);
                break;
            }
        }
    }
    // Scoring ran this cursor through the agents, so it is rewound for the next pass.
    agentCursor = agentWork.begin();
    stage = StageAssignByAgent;
}

// Second pass: agents still on hold take the enemy at the top of their own list, even if others
// attack it already. Generals and shooters are handled in one go, while a melee assignment ends
// the call and agentCursor remembers where to resume.
void RMAIGoalCombat::AssignByAgent()
{
    const RMFactionTaskForce* force = taskForce.Get();
    for (; agentCursor != agentWork.end(); ++agentCursor)
    {
        const POILink agent = *agentCursor;
        RMBrigade* brigade = RMAIBrigadeOf(agent);
        POIAgentCombatData* record = AgentData(agent, false);
        if (force == nullptr || brigade == nullptr || !force->HasBrigade(brigade->GetID()) || record == nullptr ||
            record->task != TaskHold || !OwnsTaskForceBrigade(brigade))
            continue;
        if (RMAIIsGeneral(*brigade))
        {
            // A general is its own target here, with its own centre as the point.
            record->SetTask(TaskMergeGeneral, agent, brigade->centre, VX5Vector());
            continue;
        }
        if (record->candidateEnemies.empty() || !(RMAICanFire(*brigade) || RMAICanMelee(*brigade)))
            continue;
        // Only the best enemy is tried. If it has gone, or no approach to it is free, the agent
        // stays on hold.
        const POILink enemy = record->candidateEnemies.front().poi;
        const RMBrigade* target = RMAIBrigadeOf(enemy);
        if (target == nullptr)
            continue;
        // Unlike the first pass, this does not compare threats: an agent that can fire gets the
        // ranged task.
        if (RMAICanFire(*brigade))
        {
            record->SetTask(TaskRange, enemy, brigade->centre, VX5Vector());
            continue;
        }
        const VX5Vector direction = SpreadApproach(enemy, ArrivalDirection(agent, enemy), SpreadLimit);
        if (!RMAIIsUnitDirection(direction))
            continue;
        record->SetTask(TaskAttack, enemy, target->centre, direction);
        EnemyData(enemy, true)->AddAttacker(agent);
        // One melee assignment a frame: the next agent waits for the next frame.
        ++agentCursor;
        // After the last agent the stage is closed now, instead of spending another think on an
        // empty list.
        if (agentCursor == agentWork.end())
            break;
        return;
    }
    // Wait measures ReplanDays from this stamp, so the planning that follows is not repeated
    // straight away.
    lastPlanningDay = GetCurrentDay();
    agentCursor = agentWork.begin();
    stage = StagePlanning;
}

// Makes the plan of one agent per think. An agent that has left the force gets none, but the
// cursor still moves on.
void RMAIGoalCombat::PlanNextAgent()
{
    if (agentCursor == agentWork.end())
    {
        stage = StageWaiting;
        return;
    }
    // Planning stretches over many thinks while brigades move, so the positions are brought up to
    // date before the next plan.
    RefreshPOIPositions();
    const POILink agent = *agentCursor;
    const RMBrigade* brigade = RMAIBrigadeOf(agent);
    const RMFactionTaskForce* force = taskForce.Get();
    if (brigade != nullptr && force != nullptr && force->HasBrigade(brigade->GetID()))
        MakePlan(agent);
    ++agentCursor;
    if (agentCursor == agentWork.end())
        stage = StageWaiting;
}

// Idles between cycles and decides when to work again. The position of the force is kept current
// even when there are no enemies.
void RMAIGoalCombat::Wait()
{
    RMFactionTaskForce* force = taskForce.Get();
    if (force == nullptr)
        return;
    // The first point of a side stands for the position of that whole side.
    for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
        if (!force->GetPOIs(side).empty() && force->GetPOIs(side).front().Get() != nullptr)
            force->SetPosition(side, force->GetPOIs(side).front()->GetPos());
    if (enemies.empty())
        return;
    const float day = GetCurrentDay();
    // A full evaluation is tested first, so it wins when both periods have run out. Replanning
    // alone keeps the present tasks and only makes the plans again.
    if (day - lastEvaluationDay > ReevaluateDays)
    {
        lastEvaluationDay = day;
        stage = StageEvaluate;
    }
    else if (day - lastPlanningDay > ReplanDays)
    {
        lastPlanningDay = day;
        // Planning left agentCursor at the end, and the force may have changed since, so both
        // lists and cursors are renewed.
        RebuildWorkLists();
        stage = StagePlanning;
    }
}

// Appends to the caller's text and returns the same string. Agents without a record are shown as
// holding, with target 0.
std::string& RMAIGoalCombat::GetDebugText(std::string& text)
{
    const RMAIGoal* parent = GetParent().Get();
    text += VX5FormatString("%d - Combat (Parent: %d)\n\n", GetId(), parent != nullptr ? parent->GetId() : 0);
    const RMFactionTaskForce* force = taskForce.Get();
    for (int32_t side = RMFactionTaskForce::SideLand; force != nullptr && side < RMFactionTaskForce::SideCount; ++side)
        for (const POILink& agent : force->GetPOIs(side))
        {
            const RMBrigade* brigade = RMAIBrigadeOf(agent);
            if (brigade == nullptr)
                continue;
            const POIAgentCombatData* record = AgentData(agent, false);
            const int32_t task = record != nullptr ? record->task : TaskHold;
            const RMAIPointOfInterest* target = record != nullptr ? record->target.Get() : nullptr;
            const VX5Vector direction = record != nullptr ? record->approachDirection : VX5Vector();
            text += VX5FormatString("\t%d (%d, %s) - %s: %d (%d), (%.2f, %.2f)", static_cast<int32_t>(agent->GetId()),
                                    static_cast<int32_t>(brigade->GetID()), brigade->GetTypeName().c_str(),
                                    GetTaskName(task), target != nullptr ? static_cast<int32_t>(target->GetId()) : 0,
                                    0, direction.x, direction.y);
        }
    return text;
}

// Stores only the task force id, with 0 for none, and the object ids of the enemies. Stage, tasks
// and scores are left out, as a new evaluation produces them again.
void RMAIGoalCombat::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    uint32_t taskForceId = taskForce.Get() != nullptr ? taskForce->GetId() : 0;
    VX5Serializer<uint32_t>().Bind(taskForceId)->SaveChild(TaskForceIdKey, element);
    // Points without an object are skipped, because Load throws on an id it cannot resolve to a
    // brigade.
    for (const POILink& enemy : enemies)
        if (const RMAIPointOfInterest* poi = enemy.Get(); poi != nullptr && poi->GetObject().Get() != nullptr)
        {
            uint32_t objectId = poi->GetObject()->GetID();
            VX5Serializer<uint32_t>().Bind(objectId)->SaveChild(EnemyKey, element);
        }
}

void RMAIGoalCombat::Load(const VX5XMLTree& element)
{
    // Must run before the enemies are read: they are looked up among the goal's existing points,
    // and nothing here creates them.
    RMAIGoal::Load(element);
    uint32_t taskForceId = 0;
    VX5Serializer<uint32_t>().Bind(taskForceId)->LoadChildren(TaskForceIdKey, element);
    for (VX5XMLChildIterator child(element, EnemyKey); !child.AtEnd(); child.Next())
    {
        uint32_t objectId = 0;
        VX5Serializer<uint32_t>().Bind(objectId)->LoadFrom(child.Current());
        const POILink enemy = FindObjectPOI(static_cast<int32_t>(objectId));
        if (RMAIBrigadeOf(enemy) == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Error loading combat goal enemy. ID %d was not found or is not "
                                                    "a brigade.",
                                                    static_cast<int32_t>(objectId)));
        enemies.push_back(enemy);
    }
    taskForce = taskForceId != 0 ? GetFaction()->FindTaskForceById(taskForceId) : TaskForceLink();
    // Restores the link back to this goal. Without it the first think would find another owner, or
    // none, and drop the force.
    if (RMFactionTaskForce* force = taskForce.Get())
        force->SetGoal(GetSelf());
    stage = StageWaiting;
    // With both stamps at zero, Wait starts a fresh evaluation as soon as the current day is past
    // ReevaluateDays.
    lastEvaluationDay = 0.0f;
    lastPlanningDay = 0.0f;
}

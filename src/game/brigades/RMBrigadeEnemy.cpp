// RMBrigadeEnemy: the enemy brigade a brigade keeps: the drop rules, the periodic search of the near regions, the records of who hit and engaged it, and the facing towards the enemy.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMRegionBrigadeWalk.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// The enemy reach: a shooter's missile range plus this margin, else the melee reach; an enemy is
// kept up to this much beyond the reach.
constexpr float ShooterMargin = 3.0f;
constexpr float MeleeReach = 7.0f;
constexpr float KeepMargin = 5.0f;
// The search runs once this many game days have gone by since the last.
constexpr float SearchPeriod = 0.1f;
// Records of hits and of engagements are forgotten after so many game days.
constexpr float HitMemoryDays = 1.0f;
constexpr float EngagedMemoryDays = 0.5f;
// An enemy edge this close, or melee this recent, counts as an enemy near.
constexpr float NearDistance = 3.3f;
constexpr float NearMeleeDays = 0.2f;
// A brigade of this move style keeps its facing while it looks nearly at its enemy: within this
// cosine while the enemy moves, within the tighter one while it stands.
constexpr int32_t SteadyFacingStyle = 3;
constexpr float FacingMovingCosine = 0.86f;
constexpr float FacingStandingCosine = 0.965f;

void PruneContacts(std::map<uint32_t, RMBrigade::Contact>& contacts, float now, float memoryDays)
{
    std::erase_if(contacts, [&](const auto& entry) {
        const RMBrigade* other = entry.second.brigade.Get();
        return other == nullptr || other->IsInContainer() || now - entry.second.time > memoryDays;
    });
}
} // namespace

bool RMBrigade::IsShooter() const
{
    return m_type->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f && !IsRoutingOrSurrendered() &&
           captiveState != CaptiveSlave;
}

float RMBrigade::GetEnemyReach() const
{
    return IsShooter() ? m_type->GetConstant(RMBrigadeType::ConstMissileRange) + ShooterMargin : MeleeReach;
}

bool RMBrigade::IsCommandTarget(uint32_t objectId) const
{
    const RMCmdObject* target = currentCommand != nullptr ? currentCommand->GetTarget().Get() : nullptr;
    return target != nullptr && target->GetID() == objectId;
}

bool RMBrigade::IsEnemyCandidate(const RMBrigade& other) const
{
    // The side and the fog flag stand at the head of the record, which the walk to this brigade
    // has read already; they turn away most brigades before the rest is asked for from memory.
    return other.GetControllingFaction() != GetControllingFaction() && other.fogHidden == 0 && !other.dummy &&
           other.captiveState != CaptiveSurrendered && !other.IsInContainer() &&
           other.m_type->waterunit == m_type->waterunit;
}

RMBrigade* RMBrigade::FindNearestEnemy(float reach, float& bestDistance) const
{
    RMBrigade* candidate = nullptr;
    bestDistance = reach;
    for (RMPathRegion* near : nearRegions)
    {
        if (near == nullptr)
            continue;
        RMForEachRegionBrigade(*near, [&](RMBrigade& other)
        {
            if (&other == this || !IsEnemyCandidate(other))
                return;
            // Strictly nearer only, so that of two at the same distance the one met first stays.
            const float distance = GetEdgeDistance(other, false);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                candidate = &other;
            }
        });
    }
    return candidate;
}

void RMBrigade::UpdateEnemy()
{
    if (IsInContainer() || !CanFight())
    {
        enemy.Reset();
        enemyDir = VX5Vector(0.0f, 0.0f);
        hitBy.clear();
        engagedBy.clear();
        enemyNear = false;
        return;
    }
    const float reach = GetEnemyReach();
    const RMGame* game = GetGame();
    if (const RMBrigade* current = enemy.Get())
    {
        const bool player = game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
        if ((current->fogHidden != 0 && player) || current->captiveState == CaptiveSurrendered ||
            GetEdgeDistance(*current, false) > reach + KeepMargin)
            enemy.Reset();
    }
    if (enemy.Get() == nullptr)
        enemyDir = VX5Vector(0.0f, 0.0f);

    enemySearchTimer += GetDaysSinceUpdate();
    if (enemySearchTimer > SearchPeriod)
        SearchEnemy(reach, game != nullptr ? game->GetGameTime().GetDay() : 0.0f);

    if (const RMBrigade* current = enemy.Get())
        FaceEnemy(*current);
}

void RMBrigade::SearchEnemy(float reach, float now)
{
    PruneContacts(hitBy, now, HitMemoryDays);
    PruneContacts(engagedBy, now, EngagedMemoryDays);

    const RMBrigade* leader = GetGroupLeader(0);
    const RMEntityCommand* groupCommand = (leader != nullptr ? leader : this)->currentCommand;
    auto* commandTarget = groupCommand != nullptr ? dynamic_cast<RMBrigade*>(groupCommand->GetTarget().Get()) : nullptr;

    float bestDistance = reach;
    RMBrigade* candidate = FindNearestEnemy(reach, bestDistance);
    enemyNear = bestDistance < NearDistance || meleeTimer < NearMeleeDays;
    if (enemyNear)
    {
        Cache();
        if (candidate != nullptr)
            candidate->Cache();
    }

    if (commandTarget != nullptr && commandTarget->GetControllingFaction() != GetControllingFaction())
    {
        if (commandTarget->dummy)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error setting enemy brigade. Target brigade is a dummy brigade. (%d %s -> %d %s)",
                                      static_cast<int32_t>(GetID()), GetTypeName().c_str(),
                                      static_cast<int32_t>(commandTarget->GetID()),
                                      commandTarget->GetTypeName().c_str()));
        enemy = commandTarget->gameListLink;
    }
    else
    {
        const RMBrigade* kept = enemy.Get();
        const bool keep = kept != nullptr && !kept->IsRoutingOrSurrendered() && HasFlag(FlagInMelee);
        if (!keep)
        {
            if (candidate != nullptr)
                enemy = candidate->gameListLink;
            else
                enemy.Reset();
        }
    }
    enemySearchTimer = 0.0f;
}

void RMBrigade::FaceEnemy(const RMBrigade& current)
{
    if (!current.CanFight() && !IsCommandTarget(current.GetID()))
    {
        enemyDir = dir;
        return;
    }
    float distance = 0.0f;
    const VX5Vector toEnemy = VX5Vector::DirectionTo(centre, current.centre, &distance);
    const VX5Vector facing = distance > 0.0f ? toEnemy : VX5Vector(0.0f, 0.0f);
    if (m_type->GetMoveStyle() == SteadyFacingStyle)
    {
        const float cosine = current.TestStateB() ? FacingMovingCosine : FacingStandingCosine;
        enemyDir = facing.Dot(dir) < cosine ? facing : dir;
        return;
    }
    enemyDir = facing;
}

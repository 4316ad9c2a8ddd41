// RMBrigade: the progress of the commands that keep a brigade at work in one place: camping with its campfires, and building or pulling down.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Random.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
using VariableData = RMEntityCommandType::RMCommandVariableData;

// Fire or melee this recent breaks a camp up, and melee stops building.
constexpr float FightDays = 0.05f;
// A campfire further than this (squared) from its brigade is put out.
constexpr float CampfireReachSq = 0.05f;
// Campfires, like piles, draw their ids from the space of objects made during play.
constexpr uint32_t IdAndMask = 0xffff;
constexpr uint32_t IdOrMask = 0x10000;
// The turn of a campfire is a draw times pi, taken as this float.
constexpr float Pi = 3.1415927410125732f;
// A foreign mine or outpost may be worked on up to this stage, any other building only as ruins.
constexpr float MineOrOutpostLimit = 1.0f;
constexpr float RuinsLimit = 0.0f;

bool IsPlayers(const RMGame* game, const RMCmdObject& object)
{
    return game != nullptr && object.GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}
} // namespace

void RMBrigade::PutOutCampfire()
{
    if (RMEntityTerrainProp* prop = terrainProp.Get())
    {
        prop->SetState(RMEntityTerrainProp::StateEnded);
        terrainProp.Reset();
    }
}

void RMBrigade::LightCampfire()
{
    RMGame* game = GetGame();
    if (game == nullptr || game->GetCampfireSpecs().empty())
        return;
    const std::vector<VX5EntitySpec>& specs = game->GetCampfireSpecs();
    const VX5EntitySpec& spec = specs[static_cast<size_t>(VX5Rand()) % specs.size()];
    // A spec the entity manager cannot make leaves the brigade without a fire until the next try.
    std::unique_ptr<RMEntityTerrainProp> prop =
        RMMakeBuildingEntity<RMEntityTerrainProp>(GetApplication(), spec, RMEntityTerrainPropType::ClassId);
    if (prop == nullptr)
        return;
    const float angle = static_cast<float>(VX5Rand() % 1000) / 1000.0f * Pi;
    prop->AssignID(IdAndMask, IdOrMask);
    prop->Place(pos.x, pos.y, game->SampleTerrainAt(pos.x, pos.y), angle);
    prop->SetAlpha(0.0f);
    prop->SetState(RMEntityTerrainProp::StateActive);
    terrainProp = game->AddTerrainProp(prop.release(), true);
}

void RMBrigade::TendCampfire()
{
    if (const RMEntityTerrainProp* prop = terrainProp.Get())
    {
        VX5Vector at;
        if (VX5Vector::DistanceSquared(prop->GetPosition(at), pos) > CampfireReachSq)
            PutOutCampfire();
    }
    if (terrainProp.Get() == nullptr)
        LightCampfire();
}

void RMBrigade::ProgressCamp()
{
    if (IsRoutingOrSurrendered())
        return EndCommand();
    if (IsBelowLevel(FightDays) || IsWithinRange(FightDays))
        return EndCommand();
    const bool placed = followGroupCurrent;
    const bool leader = dummy;
    bool anyCanCamp = false;
    for (RMBrigade* member = this; member != nullptr; member = member->GetNextGroupMember(0, 0))
    {
        if (member->dummy)
            continue;
        const bool canCamp = member->CanCamp();
        anyCanCamp = anyCanCamp || canCamp;
        const bool settled = placed && member->followGroupCurrent && (!leader || member->hasGoal) && canCamp;
        if (!settled)
        {
            member->PutOutCampfire();
            if (member->IsInCampFormation())
                member->ChangeFormation(static_cast<uint32_t>(member->m_type->defaultformation));
            continue;
        }
        member->TendCampfire();
        // A single brigade camps in its camp formation; a group's members keep their group's.
        if (!leader && !member->IsInCampFormation())
            member->ChangeFormation(CampFormationKind);
        else if (leader && member->IsInCampFormation())
            member->ChangeFormation(static_cast<uint32_t>(member->m_type->defaultformation));
    }
    if (!anyCanCamp)
        EndCommand();
}

void RMBrigade::ProgressConstruction(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr)
        return EndCommand();
    const bool building = currentCommand->GetCommand() == RMEntityCommandType::CommandConstruct;
    if ((building ? target->GetCommandCodeA() : target->GetCommandCodeB()) != 0)
        return EndCommand();
    const float limit =
        target->IsKindOf(KindOutpost) || target->IsKindOf(KindMine) ? MineOrOutpostLimit : RuinsLimit;
    const int32_t side = GetControllingFaction();
    if (target->GetControllingFaction() != side)
    {
        // Of another side's holdings only ruins, mines and outposts are built on, and only
        // outposts pulled down.
        const auto* foreign = dynamic_cast<const RMEntityBuilding*>(target);
        const bool workable = foreign != nullptr && target->IsKindOf(KindBuilding) &&
                              (building || target->IsKindOf(KindOutpost));
        if (!workable || foreign->GetStage() > limit)
            return EndCommand();
    }
    if (IsWithinRange(FightDays))
        return EndCommand();

    uint32_t workers = 0;
    float weighted = 0.0f;
    bool worked = false;
    const std::string typeName = currentCommand->GetType()->GetSpec().typeName;
    const uint32_t kind = static_cast<uint32_t>(currentCommand->GetCommand());
    for (RMBrigade* member = this; member != nullptr && currentCommand != nullptr;
         member = member->GetNextGroupMember(0, 0))
    {
        if (member->dummy || !member->followGroupCurrent || !followGroupCurrent)
            continue;
        if (building && target->IsKindOf(KindBuilding) && target->GetControllingFaction() != side)
        {
            RMCmdObject::Link taken;
            target->Capture(taken, side, 0);
        }
        const uint32_t units = member->GetUnitCount();
        const float bonus = member->GetSkillBonus(SkillEngineering);
        workers += units;
        weighted += static_cast<float>(units) * bonus;
        worked = worked || (units != 0 && days > 0.0f);
        target->IssueCommand(kind, typeName, this, static_cast<float>(units) * (1.0f + bonus) * days);
    }
    if (target->IsSelected())
        RaiseRefreshMask(RefreshStatus);
    if (RMEntityCommand* work = target->pendingCommand)
    {
        work->SetVariable(RMEntityCommandType::VariableSiegeBesiegers, VariableData::FromInt(static_cast<int32_t>(workers)));
        work->SetVariable(RMEntityCommandType::VariableSiegeEngineering,
                          VariableData::FromInt(static_cast<int32_t>(std::floor(weighted + 0.5f))));
    }
    RMGame* game = GetGame();
    if (worked && !building && IsPlayers(game, *target) && !IsPlayers(game, *this))
        if (RMEntityGameScene* scene = game->GetGameScene())
            scene->GetAlertManager().TrackObjectNow(target->GetGameListLink());
}

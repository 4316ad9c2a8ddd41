// RMCity: the city's update over the game days since its last one, in its fixed order, and whether it needs one every frame.
#include "game/settlements/RMCity.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/sound/RMObjectSound.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityParticleSystem.h"

namespace
{
// A city whose turrets held a target this recently is updated every frame.
constexpr float TurretCombatWindow = 2.0f;
constexpr float FireSoundLevel = 0.33f;
// The play flags of the city's construction and fire sounds.
constexpr uint32_t CitySoundFlags = 2048;

bool InState(int32_t state)
{
    return state == 1 || state == 2;
}

bool IsWallWork(const RMEntityCommand* command)
{
    return command != nullptr && (command->GetCommand() == RMEntityCommandType::CommandConstruct ||
                                  command->GetCommand() == RMEntityCommandType::CommandDestruct);
}
} // namespace

bool RMCity::NeedsFrameUpdate() const
{
    const RMGame* game = GetGame();
    const float now = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    // A NaN difference compares false.
    return now - turretCombatStamp < TurretCombatWindow;
}

void RMCity::Update()
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    const float days = GetDaysSinceUpdate();
    const float milliseconds = GetSecondsSinceUpdate() * 1000.0f;
    const bool inView = InState(viewState);
    const bool inViewArea = InState(mapViewState);

    UpdateBuffs(milliseconds);
    UpdateSupplyNetwork(days);
    // A city taken here goes on with its new holder and the unrest that the capture reset.
    UpdateSiege(days, hitpoints, daysUnattacked, garrisonShotStamp);
    UpdateUnrest(days);
    UpdateFires(days);
    UpdateResidentialStages(false);
    SetWallLevel(false);
    UpdateTurrets(days, inView);
    UpdateResidentialClusters();
    if (scene != nullptr && inView)
        QueueBuffIcons(*scene);
    if (inView && viewLevel == 1)
        AdvanceConstructionDust();
    // The quest goals on the garrison are looked at on every update.
    for (Observer* observer : std::vector<Observer*>(observers))
        observer->Refresh();
    if (inViewArea)
    {
        if (IsWallWork(pendingCommand) && pendingCommand->IsProgressRecent())
            RMObjectSound::PlayLayer(static_cast<int32_t>(LayerConstruction), this, 1.0f, CitySoundFlags);
        if (activeburnlevel > FireSoundLevel)
            RMObjectSound::PlayLayer(static_cast<int32_t>(LayerFire), this, 1.0f, CitySoundFlags);
    }
    RMCmdObject::Update();
}

void RMCity::UpdateTurrets(float days, bool inView)
{
    const RMGame* game = GetGame();
    for (const TurretLink& link : turrets)
    {
        RMEntityTurret* turret = link.Get();
        if (turret == nullptr)
            continue;
        turret->inView = inView;
        turret->Update(days);
        if (turret->HasLiveTarget())
            turretCombatStamp = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    }
}

void RMCity::UpdateResidentialClusters()
{
    // The trade nodes stand in the game's building list and are updated there.
    for (const BuildingLink& link : clusterBuildings)
    {
        RMEntityBuilding* building = Live(link);
        if (building == nullptr || building->GetBuildingType()->tradenode != TradeNodeNone)
            continue;
        building->Update();
        building->StampUpdateTime();
    }
}

void RMCity::AdvanceConstructionDust()
{
    const RMCmdObject* worker = nullptr;
    for (const Link& linked : linkedObjects)
    {
        const RMCmdObject* object = linked.Get();
        if (object != nullptr && object->IsKindOf(KindBrigade) && !object->TestStateB())
        {
            worker = object;
            break;
        }
    }
    if (worker == nullptr || !IsWallWork(worker->currentCommand) || !worker->currentCommand->IsProgressRecent())
        return;
    // The dust moves with the frame, not with the time the update covers.
    const RMGame* game = GetGame();
    const float frame = game != nullptr ? game->GetGameTime().GetFrameTime() : 0.0f;
    if (wallDust != nullptr)
        wallDust->Think(frame);
    if (towerDust != nullptr)
        towerDust->Think(frame);
}

int32_t RMCity::GetLatestFiringTurret() const
{
    int32_t best = -1;
    float bestDay = 0.0f;
    for (size_t k = 0; k < turrets.size(); ++k)
    {
        const RMEntityTurret* turret = turrets[k].Get();
        if (turret == nullptr || !turret->IsReadyToFire())
            continue;
        if (best < 0 || turret->GetLastShotDay() > bestDay)
        {
            best = static_cast<int32_t>(k);
            bestDay = turret->GetLastShotDay();
        }
    }
    return best;
}

RMEntityTurret* RMCity::GetTurret() const
{
    const int32_t index = GetLatestFiringTurret();
    return index >= 0 ? turrets[static_cast<size_t>(index)].Get() : nullptr;
}

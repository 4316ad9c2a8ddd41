// RMGamePrototypes: the game's prototypes in their order.
#include "RMGamePrototypes.h"

#include "RMAssetListPrototype.h"
#include "RMBrigadePrototype.h"
#include "RMEntityBloodParticlesPrototype.h"
#include "RMEntityBuffPrototype.h"
#include "RMEntityBuildingPrototype.h"
#include "RMEntityCargoPilePrototype.h"
#include "RMEntityCommandPrototype.h"
#include "RMEntityDifficultyMessageBoxPrototype.h"
#include "RMEntityDustParticlesPrototype.h"
#include "RMEntityFactionPrototype.h"
#include "RMEntityFarmPrototype.h"
#include "RMEntityFireParticlesPrototype.h"
#include "RMEntityFormationBoxPrototype.h"
#include "RMEntityFormationCirclePrototype.h"
#include "RMEntityFormationWedgePrototype.h"
#include "RMEntityFortPrototype.h"
#include "RMEntityGameScenePrototype.h"
#include "RMEntityHarvestParticlesPrototype.h"
#include "RMEntityLoadingScenePrototype.h"
#include "RMEntityMinePrototype.h"
#include "RMEntityMissilePrototype.h"
#include "RMEntityOutpostPrototype.h"
#include "RMEntityParticleBasePrototype.h"
#include "RMEntityShrinePrototype.h"
#include "RMEntitySmokeParticlesPrototype.h"
#include "RMEntitySplashParticlesPrototype.h"
#include "RMEntitySplinterParticlesPrototype.h"
#include "RMEntityStoneImpactParticlesPrototype.h"
#include "RMEntityTerrainPropPrototype.h"
#include "RMEntityTurretPrototype.h"
#include "RMEntityUnitPrototype.h"
#include "RMEntityVillaPrototype.h"
#include "RMEntityWaveParticlesPrototype.h"
#include "RMEntityWorldScenePrototype.h"
#include "RMGeneralPoolPrototype.h"
#include "RMLevelUpWindowPrototype.h"
#include "RMLoadGameScenePrototype.h"
#include "RMMessageWindowPrototype.h"
#include "RMOptionsScenePrototype.h"
#include "RMPediaWindowPrototype.h"
#include "RMQuestWindowPrototype.h"
#include "RMSaveGameScenePrototype.h"
#include "RMTitleSceneWindowPrototype.h"
#include "RMWorldPatchPrototype.h"
#include "vx5/Entities/VX5EntityManager.h"

namespace
{
constexpr const char* ClassNames[RMGamePrototypeCount] = {
    "RMWorldScene",
    "RMGameScene",
    "RMTitleSceneWindow",
    "RMLoadingScene",
    "RMSaveGameScene",
    "RMLoadGameScene",
    "RMOptionsScene",
    "worldpatch",
    "formationbox",
    "formationwedge",
    "formationcircle",
    "unit",
    "brigade",
    "command",
    "buff",
    "faction",
    "particlebase",
    "smokeparticles",
    "fireparticles",
    "harvestparticles",
    "dustparticles",
    "bloodparticles",
    "splinterparticles",
    "waveparticles",
    "splashparticles",
    "stoneimpactparticles",
    "building",
    "farm",
    "mine",
    "fort",
    "villa",
    "cargopile",
    "turret",
    "shrine",
    "outpost",
    "terrainprop",
    "missile",
    "RMPediaWindow",
    "RMGeneralPool",
    "RMQuestWindow",
    "RMLevelUpWindow",
    "RMMessageWindow",
    "RMAssetList",
    "difficultymessagebox",
};

template <class Prototype> void Register(VX5EntityManager& entityManager)
{
    static Prototype prototype;
    entityManager.RegisterPrototype(&prototype, Prototype::ClassKeyword);
}
} // namespace

std::span<const char* const, RMGamePrototypeCount> RMGamePrototypeClassNames()
{
    return ClassNames;
}

void RMRegisterGamePrototypes(VX5EntityManager& entityManager)
{
    Register<RMEntityWorldScenePrototype>(entityManager);
    Register<RMEntityGameScenePrototype>(entityManager);
    Register<RMTitleSceneWindowPrototype>(entityManager);
    Register<RMEntityLoadingScenePrototype>(entityManager);
    Register<RMSaveGameScenePrototype>(entityManager);
    Register<RMLoadGameScenePrototype>(entityManager);
    Register<RMOptionsScenePrototype>(entityManager);
    Register<RMWorldPatchPrototype>(entityManager);
    Register<RMEntityFormationBoxPrototype>(entityManager);
    Register<RMEntityFormationWedgePrototype>(entityManager);
    Register<RMEntityFormationCirclePrototype>(entityManager);
    Register<RMEntityUnitPrototype>(entityManager);
    Register<RMBrigadePrototype>(entityManager);
    Register<RMEntityCommandPrototype>(entityManager);
    Register<RMEntityBuffPrototype>(entityManager);
    Register<RMEntityFactionPrototype>(entityManager);
    Register<RMEntityParticleBasePrototype>(entityManager);
    Register<RMEntitySmokeParticlesPrototype>(entityManager);
    Register<RMEntityFireParticlesPrototype>(entityManager);
    Register<RMEntityHarvestParticlesPrototype>(entityManager);
    Register<RMEntityDustParticlesPrototype>(entityManager);
    Register<RMEntityBloodParticlesPrototype>(entityManager);
    Register<RMEntitySplinterParticlesPrototype>(entityManager);
    Register<RMEntityWaveParticlesPrototype>(entityManager);
    Register<RMEntitySplashParticlesPrototype>(entityManager);
    Register<RMEntityStoneImpactParticlesPrototype>(entityManager);
    Register<RMEntityBuildingPrototype>(entityManager);
    Register<RMEntityFarmPrototype>(entityManager);
    Register<RMEntityMinePrototype>(entityManager);
    Register<RMEntityFortPrototype>(entityManager);
    Register<RMEntityVillaPrototype>(entityManager);
    Register<RMEntityCargoPilePrototype>(entityManager);
    Register<RMEntityTurretPrototype>(entityManager);
    Register<RMEntityShrinePrototype>(entityManager);
    Register<RMEntityOutpostPrototype>(entityManager);
    Register<RMEntityTerrainPropPrototype>(entityManager);
    Register<RMEntityMissilePrototype>(entityManager);
    Register<RMPediaWindowPrototype>(entityManager);
    Register<RMGeneralPoolPrototype>(entityManager);
    Register<RMQuestWindowPrototype>(entityManager);
    Register<RMLevelUpWindowPrototype>(entityManager);
    Register<RMMessageWindowPrototype>(entityManager);
    Register<RMAssetListPrototype>(entityManager);
    Register<RMEntityDifficultyMessageBoxPrototype>(entityManager);
}

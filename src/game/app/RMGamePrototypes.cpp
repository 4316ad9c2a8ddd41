// RMGamePrototypes: the game's prototypes in their order.
#include "game/app/RMGamePrototypes.h"

#include "game/brigades/RMBrigadePrototype.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/frontend/RMAssetListPrototype.h"
#include "game/frontend/RMEntityDifficultyMessageBoxPrototype.h"
#include "game/frontend/RMEntityLoadingScenePrototype.h"
#include "game/frontend/RMGeneralPoolPrototype.h"
#include "game/frontend/RMLevelUpWindowPrototype.h"
#include "game/frontend/RMLoadGameScenePrototype.h"
#include "game/frontend/RMMessageWindowPrototype.h"
#include "game/frontend/RMOptionsScenePrototype.h"
#include "game/frontend/RMPediaWindowPrototype.h"
#include "game/frontend/RMQuestWindowPrototype.h"
#include "game/frontend/RMSaveGameScenePrototype.h"
#include "game/frontend/RMTitleSceneWindowPrototype.h"
#include "game/hud/RMEntityGameScenePrototype.h"
#include "game/objects/RMEntityCargoPilePrototype.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/scene/RMEntityBloodParticlesPrototype.h"
#include "game/scene/RMEntityDustParticlesPrototype.h"
#include "game/scene/RMEntityFireParticlesPrototype.h"
#include "game/scene/RMEntityHarvestParticlesPrototype.h"
#include "game/scene/RMEntityParticleBasePrototype.h"
#include "game/scene/RMEntitySmokeParticlesPrototype.h"
#include "game/scene/RMEntitySplashParticlesPrototype.h"
#include "game/scene/RMEntitySplinterParticlesPrototype.h"
#include "game/scene/RMEntityStoneImpactParticlesPrototype.h"
#include "game/scene/RMEntityTerrainPropPrototype.h"
#include "game/scene/RMEntityWaveParticlesPrototype.h"
#include "game/scene/RMEntityWorldScenePrototype.h"
#include "game/settlements/RMEntityBuildingPrototype.h"
#include "game/settlements/RMEntityFarmPrototype.h"
#include "game/settlements/RMEntityFortPrototype.h"
#include "game/settlements/RMEntityMinePrototype.h"
#include "game/settlements/RMEntityOutpostPrototype.h"
#include "game/settlements/RMEntityShrinePrototype.h"
#include "game/settlements/RMEntityTurretPrototype.h"
#include "game/settlements/RMEntityVillaPrototype.h"
#include "game/units/RMEntityBuffPrototype.h"
#include "game/units/RMEntityFormationBoxPrototype.h"
#include "game/units/RMEntityFormationCirclePrototype.h"
#include "game/units/RMEntityFormationWedgePrototype.h"
#include "game/units/RMEntityMissilePrototype.h"
#include "game/units/RMEntityUnitPrototype.h"
#include "game/world/RMWorldPatchPrototype.h"
#include "vx5/Entities/VX5EntityManager.h"

namespace
{
// Registers the game's entity prototypes with the entity manager and offers their class names as a
// list. The two sides are separate: this table serves RMGamePrototypeClassNames, while
// RMRegisterGamePrototypes passes on each prototype's own ClassKeyword through the Register
// helper. They correspond by position, so a class is added at the same place in both and the count
// in the header is raised with them. The array's size is fixed: a name too many does not compile,
// while a name too few leaves a null pointer at the end.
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

// Gives each prototype type its own object, since a function-local static in a template belongs to
// that one instantiation. The type must be default-constructible and have a static ClassKeyword
// that RegisterPrototype takes as the name.
template <class Prototype> void Register(VX5EntityManager& entityManager)
{
    // Made when the first call for this type gets here and destroyed at program exit, so the
    // pointer handed over below stays valid while main runs. A second call, for example with
    // another entity manager, passes the same object again, so any state kept in a prototype is
    // shared between the managers.
    static Prototype prototype;
    // The name comes from the type itself and not from ClassNames, so a changed keyword needs the
    // same change in the table.
    entityManager.RegisterPrototype(&prototype, Prototype::ClassKeyword);
}
} // namespace

std::span<const char* const, RMGamePrototypeCount> RMGamePrototypeClassNames()
{
    // The span points into the constant table and copies nothing. Its length is part of its type,
    // so a table of another size would not convert.
    return ClassNames;
}

void RMRegisterGamePrototypes(VX5EntityManager& entityManager)
{
    // This call stands for index 0 of ClassNames, "RMWorldScene"; the order of the calls is the
    // order in which the entity manager gets the prototypes.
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
    // The particle base goes in at index 16, ahead of the nine particle types at 17 to 25.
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
    // Index 43, the last of the 44; a class added after it needs a new last name in ClassNames and
    // a larger RMGamePrototypeCount.
    Register<RMEntityDifficultyMessageBoxPrototype>(entityManager);
}

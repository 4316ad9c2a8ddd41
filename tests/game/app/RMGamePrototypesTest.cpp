// Tests of the game's entity prototypes: their names and order, and the type each class name builds.
#include "game/app/RMGamePrototypes.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/frontend/RMAssetListType.h"
#include "game/frontend/RMEntityDifficultyMessageBoxType.h"
#include "game/frontend/RMEntityLoadingSceneType.h"
#include "game/frontend/RMGeneralPoolType.h"
#include "game/frontend/RMLevelUpWindowType.h"
#include "game/frontend/RMLoadGameSceneType.h"
#include "game/frontend/RMMessageWindowType.h"
#include "game/frontend/RMOptionsSceneType.h"
#include "game/frontend/RMPediaWindowType.h"
#include "game/frontend/RMQuestWindowType.h"
#include "game/frontend/RMSaveGameSceneType.h"
#include "game/frontend/RMTitleSceneWindowType.h"
#include "game/hud/RMEntityGameSceneType.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityBloodParticlesType.h"
#include "game/scene/RMEntityDustParticlesType.h"
#include "game/scene/RMEntityFireParticlesType.h"
#include "game/scene/RMEntityHarvestParticlesType.h"
#include "game/scene/RMEntityParticleBaseType.h"
#include "game/scene/RMEntitySmokeParticlesType.h"
#include "game/scene/RMEntitySplashParticlesType.h"
#include "game/scene/RMEntitySplinterParticlesType.h"
#include "game/scene/RMEntityStoneImpactParticlesType.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMEntityWaveParticlesType.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMEntityOutpostType.h"
#include "game/settlements/RMEntityShrineType.h"
#include "game/settlements/RMEntityTurretType.h"
#include "game/settlements/RMEntityVillaType.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMEntityFormationWedgeType.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/VX5App.h"

#include "support/EntityTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The cast also succeeds for classes derived from Type, which the family checks rely on: a farm
// type passes as RMEntityBuildingType. A null pointer gives false. Each use in the table takes the
// address of one instantiation, so checks for unrelated classes fit in one plain function pointer
// type.
template <class Type> bool IsA(const VX5EntityBaseType* type)
{
    return dynamic_cast<const Type*>(type) != nullptr;
}

using TypeTest = bool (*)(const VX5EntityBaseType*);

// The rows serve two tests. One builds a type from each row, the other compares the row's position
// with the list of class names, so a new class has to be entered here at the same place as in that
// list.
struct PrototypeCase
{
    // Also becomes the name of the row's test, so it must stay unique and hold nothing but
    // letters, digits or underscores, as GoogleTest demands of parameter names.
    const char* className;
    TypeTest isOwnType;
    // A base class further up, down to plain VX5EntityBaseType where no narrower family is
    // expected. It catches a type that has the right class but was moved under another parent.
    TypeTest isOfFamily;
    // Several rows may expect the same id: farm, mine, fort, villa, shrine and outpost all have to
    // answer to BLDG, just as building does.
    uint32_t classId; // 0 when the class has none of its own
};

// Every game class with the type it builds and the family that type belongs to.
const PrototypeCase Cases[] = {
    {"RMWorldScene", &IsA<RMEntityWorldSceneType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMGameScene", &IsA<RMEntityGameSceneType>, &IsA<RMEntityWorldSceneType>, 0},
    {"RMTitleSceneWindow", &IsA<RMTitleSceneWindowType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMLoadingScene", &IsA<RMEntityLoadingSceneType>, &IsA<VX5EntityGUISceneType>, VX5FourCC("LOAD")},
    {"RMSaveGameScene", &IsA<RMSaveGameSceneType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMLoadGameScene", &IsA<RMLoadGameSceneType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMOptionsScene", &IsA<RMOptionsSceneType>, &IsA<VX5EntityGUISceneType>, 0},
    {"worldpatch", &IsA<RMWorldPatchType>, &IsA<VX5EntityTerrainPatchType>, 0},
    {"formationbox", &IsA<RMEntityFormationBoxType>, &IsA<RMEntityFormationType>, VX5FourCC("FBOX")},
    {"formationwedge", &IsA<RMEntityFormationWedgeType>, &IsA<RMEntityFormationType>, VX5FourCC("FWDG")},
    {"formationcircle", &IsA<RMEntityFormationCircleType>, &IsA<RMEntityFormationType>, VX5FourCC("FCRL")},
    {"unit", &IsA<RMEntityUnitType>, &IsA<VX5EntityBaseType>, 0},
    {"brigade", &IsA<RMBrigadeType>, &IsA<VX5EntityBaseType>, VX5FourCC("BRGD")},
    {"command", &IsA<RMEntityCommandType>, &IsA<VX5EntityBaseType>, 0},
    {"buff", &IsA<RMEntityBuffType>, &IsA<VX5EntityBaseType>, 0},
    {"faction", &IsA<RMEntityFactionType>, &IsA<VX5EntityBaseType>, VX5FourCC("FACT")},
    {"particlebase", &IsA<RMEntityParticleBaseType>, &IsA<VX5EntityParticleSystemType>, 0},
    {"smokeparticles", &IsA<RMEntitySmokeParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"fireparticles", &IsA<RMEntityFireParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"harvestparticles", &IsA<RMEntityHarvestParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"dustparticles", &IsA<RMEntityDustParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"bloodparticles", &IsA<RMEntityBloodParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"splinterparticles", &IsA<RMEntitySplinterParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"waveparticles", &IsA<RMEntityWaveParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"splashparticles", &IsA<RMEntitySplashParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"stoneimpactparticles", &IsA<RMEntityStoneImpactParticlesType>, &IsA<RMEntityParticleBaseType>, 0},
    {"building", &IsA<RMEntityBuildingType>, &IsA<VX5EntityBaseType>, VX5FourCC("BLDG")},
    {"farm", &IsA<RMEntityFarmType>, &IsA<RMEntityBuildingType>, VX5FourCC("BLDG")},
    {"mine", &IsA<RMEntityMineType>, &IsA<RMEntityBuildingType>, VX5FourCC("BLDG")},
    {"fort", &IsA<RMEntityFortType>, &IsA<RMEntityBuildingType>, VX5FourCC("BLDG")},
    {"villa", &IsA<RMEntityVillaType>, &IsA<RMEntityBuildingType>, VX5FourCC("BLDG")},
    {"cargopile", &IsA<RMEntityCargoPileType>, &IsA<VX5EntityBaseType>, VX5FourCC("PILE")},
    {"turret", &IsA<RMEntityTurretType>, &IsA<VX5EntityBaseType>, 0},
    {"shrine", &IsA<RMEntityShrineType>, &IsA<RMEntityBuildingType>, VX5FourCC("BLDG")},
    {"outpost", &IsA<RMEntityOutpostType>, &IsA<RMEntityBuildingType>, VX5FourCC("BLDG")},
    {"terrainprop", &IsA<RMEntityTerrainPropType>, &IsA<VX5EntityBaseType>, VX5FourCC("PROP")},
    {"missile", &IsA<RMEntityMissileType>, &IsA<VX5EntityBaseType>, 0},
    {"RMPediaWindow", &IsA<RMPediaWindowType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMGeneralPool", &IsA<RMGeneralPoolType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMQuestWindow", &IsA<RMQuestWindowType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMLevelUpWindow", &IsA<RMLevelUpWindowType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMMessageWindow", &IsA<RMMessageWindowType>, &IsA<VX5EntityGUISceneType>, 0},
    {"RMAssetList", &IsA<RMAssetListType>, &IsA<VX5EntityGUISceneType>, 0},
    {"difficultymessagebox", &IsA<RMEntityDifficultyMessageBoxType>, &IsA<VX5EntityGUIMessageBoxType>, 0},
};

// Adds nothing to the GoogleTest base but a name and the row type. The application is created
// inside the test body, so no prototype or defined type carries over from one row to the next.
class RMGamePrototypesBuild : public testing::TestWithParam<PrototypeCase>
{
};

TEST_P(RMGamePrototypesBuild, ShouldBuildTheTypeOfTheClassInItsFamily)
{
    TestApplication application;
    // The game's prototypes are added without a call to RegisterPrototypes, so the test does not
    // ask for the engine's classes first.
    RMRegisterGamePrototypes(application.Entities());
    const PrototypeCase& c = GetParam();
    // The class name selects the prototype that builds the type. The type name is arbitrary and
    // can be the same in every row, because each row has its own manager.
    const VX5EntitySpec* spec =
        application.Entities().DefineType(VX5EntitySpec{.className = c.className, .typeName = "sample"});
    // Fatal, because the spec is dereferenced in the next statement.
    ASSERT_NE(nullptr, spec);
    const VX5EntityBaseType* type = application.Entities().FindType(*spec, VX5EntityManager::AnyClass);
    // Fatal as well: a null type would make both casts below report a wrong class, and the calls
    // on the type would then go through a null pointer.
    ASSERT_NE(nullptr, type);
    EXPECT_TRUE(c.isOwnType(type));
    EXPECT_TRUE(c.isOfFamily(type));
    // Zero means that the row makes no claim about an id. It does not mean that the type has to
    // answer to zero, so the check is skipped.
    if (c.classId != 0)
    {
        EXPECT_TRUE(type->IsKindOf(c.classId));
    }
    // Defining a type and looking it up must not count as using it. The count is expected to be
    // zero with no release in between.
    EXPECT_EQ(0, type->GetUseCount());
}

INSTANTIATE_TEST_SUITE_P(Classes, RMGamePrototypesBuild, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PrototypeCase>& info)
                         { return std::string(info.param.className); });

TEST(RMGamePrototypes, ShouldNameFortyFourClassesOnceInTheirOrder)
{
    // Fatal because the loop below uses an index from the name list to read the table of 44 rows.
    // A longer list would run past the end of the table.
    ASSERT_EQ(44u, RMGamePrototypeClassNames().size());
    // Holds strings rather than the pointers of the list, so that two equal names at different
    // addresses count as a duplicate. For a duplicate, insert returns a pair whose second member
    // is false.
    std::set<std::string> names;
    for (size_t k = 0; k < RMGamePrototypeClassNames().size(); ++k)
    {
        EXPECT_TRUE(names.insert(RMGamePrototypeClassNames()[k]).second) << RMGamePrototypeClassNames()[k];
        // Checks the order by position: index 0 must be RMWorldScene and index 43
        // difficultymessagebox. Swapping two names in the list fails here even though the set
        // accepts both.
        EXPECT_STREQ(Cases[k].className, RMGamePrototypeClassNames()[k]);
    }
}

TEST(RMGamePrototypes, ShouldAddTheGameClassesBesideTheEngineClasses)
{
    TestApplication application;
    // Both groups go into the same manager, the engine's first. The loops below then ask for all
    // of the game's names and for a sample of five engine names, to show that the second
    // registration left the first in place.
    application.RegisterPrototypes();
    RMRegisterGamePrototypes(application.Entities());
    for (const char* name : RMGamePrototypeClassNames())
        EXPECT_TRUE(application.Entities().HasPrototype(name)) << name;
    for (const char* engine : {"guiscene", "terrainpatch", "guimessagebox", "console", "loftmesh"})
        EXPECT_TRUE(application.Entities().HasPrototype(engine)) << engine;
}

// A class name that has a prototype already keeps it: the game adds names but replaces none.
TEST(RMGamePrototypes, ShouldKeepAPrototypeRegisteredBeforeUnderTheSameName)
{
    // Declared before the application, whose types write to the log when they go.
    EntityTestLog log;
    // Registered by its address, so it too stands before the application: locals are destroyed in
    // reverse order, and the manager must be gone before the prototype it points to.
    TestEntityPrototype earlier("unit", VX5FourCC("TEST"), &log);
    TestApplication application;
    application.Entities().RegisterPrototype(&earlier, "unit");
    RMRegisterGamePrototypes(application.Entities());
    // The second call finds the game's names already taken. Registering again has to be harmless
    // and must still leave the earlier prototype under "unit".
    RMRegisterGamePrototypes(application.Entities());

    const VX5EntitySpec* spec =
        application.Entities().DefineType(VX5EntitySpec{.className = "unit", .typeName = "spearman"});
    ASSERT_NE(nullptr, spec);
    // The cast alone would also be false for a null type. The single call counted on the earlier
    // prototype is the positive half of the proof: one DefineType reached it, and reached it once.
    EXPECT_FALSE(IsA<RMEntityUnitType>(application.Entities().FindType(*spec, VX5EntityManager::AnyClass)));
    EXPECT_EQ(1u, earlier.GetCalls());
}
} // namespace

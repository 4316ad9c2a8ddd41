// Tests of the sample game's unit types: they read with the game's sound groups, in the order a game
// start reads the definition files, and the loading step prepares them one a step.
#include "game/RMLoadingTestSupport.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5SoundManager.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGameTime.h"
#include "game/world/UnitModeLoadItem.h"
#include "platform/PlatformDebugOutput.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace
{
const std::array<const char*, 14> SampleUnits = {
    "sampleinfantry", "samplegeneral", "samplepikeman", "samplerider",      "sampleskirmisher",
    "sampleship",     "sampleox",      "samplecart",    "samplesiegetower", "samplecatapult",
    "samplesheep",    "samplemigrant", "sampleworker",  "slaveunit",
};

// The sample game's files beside the fixture's folder, read as a game start reads them: the sound
// groups when the designer is made, then the unit folder's definition files.
class RMSampleUnitTypesTest : public RMLoadingFixture
{
protected:
    RMSampleUnitTypesTest()
    {
        App()->GetFileManager()->Mount(new VX5Win32FileSystem(SampleGameDir().wstring()), VX5FourCC("ENTS"));
        App()->SetSoundManager(new VX5SoundManager(App()));
        auto* designer = new RMSoundDesigner(App());
        App()->SetSoundDesigner(designer);
        designer->LoadRolloffCurves();
        designer->LoadSoundGroups(false);
        EXPECT_FALSE(designer->GetSoundGroups().empty());
        // The unit folder's files in the order of its listing, as every definition file is read.
        for (const wchar_t* file : {L"meshes.xnt", L"skeletons.xnt", L"units.xnt"})
            App()->GetEntityManager()->LoadEntityFile(
                VX5FileReference(std::wstring(L"resources\\entities\\units\\") + file));
    }

    RMEntityUnitType* Unit(const std::string& name) const
    {
        return dynamic_cast<RMEntityUnitType*>(App()->GetEntityManager()->FindType(
            {.className = "unit", .typeName = name}, RMEntityUnitType::ClassId));
    }
};

TEST_F(RMSampleUnitTypesTest, ShouldReadEveryTypeWithItsSkeletonsAndMeshes)
{
    for (const char* name : SampleUnits)
    {
        const RMEntityUnitType* type = Unit(name);
        ASSERT_NE(nullptr, type) << name;
        ASSERT_NE(nullptr, type->GetMode(type->defaultmode)) << name;
        for (int32_t index = 0; index < RMEntityUnitType::ModeCount; ++index)
            if (const RMUnitMode* mode = type->GetMode(index))
            {
                EXPECT_NE(nullptr, mode->skeleton) << name;
                ASSERT_EQ(1u, mode->lod.size()) << name;
                EXPECT_NE(nullptr, mode->lod[0]->mesh) << name;
                EXPECT_NE(nullptr, type->PickRandomAction(index, RMUnitAction::Idle)) << name;
            }
    }
    EXPECT_EQ(1, Unit("samplegeneral")->defaultmode);
    EXPECT_EQ(RMUnitMode::MovePhalangite, Unit("samplepikeman")->GetMode(0)->movestyle);
    EXPECT_EQ(RMUnitMode::ShieldSail, Unit("sampleship")->GetMode(0)->shieldtype);
    EXPECT_EQ(1, Unit("samplecart")->linkedunits.at(0)->linktype);
    EXPECT_EQ(3u, Unit("samplesiegetower")->firepos.size());
    EXPECT_EQ("samplestone", Unit("samplecatapult")->missileType);
}

// While its brigade is in the combat stance a unit plays the combat form of its idle and of each
// way it moves, and the game stops when it has none: every sample type's default mode has the combat
// idle and the combat form of each of those actions it has.
TEST_F(RMSampleUnitTypesTest, ShouldGiveEveryTypeTheCombatFormsOfItsIdleAndMoves)
{
    const std::array<std::pair<RMUnitAction::ActionType, RMUnitAction::ActionType>, 4> forms{{
        {RMUnitAction::Idle, RMUnitAction::IdleCombat},
        {RMUnitAction::Walk, RMUnitAction::WalkCombat},
        {RMUnitAction::Run, RMUnitAction::RunCombat},
        {RMUnitAction::Shuffle, RMUnitAction::ShuffleCombat},
    }};
    for (const char* name : SampleUnits)
    {
        const RMEntityUnitType* type = Unit(name);
        ASSERT_NE(nullptr, type) << name;
        for (const auto& [plain, combat] : forms)
            if (plain == RMUnitAction::Idle || type->PickRandomAction(type->defaultmode, plain) != nullptr)
                EXPECT_NE(nullptr, type->PickRandomAction(type->defaultmode, combat)) << name << " action " << combat;
    }
}

TEST_F(RMSampleUnitTypesTest, ShouldMakeUnitsOfEveryTypeByNameStandingInTheirIdleAction)
{
    for (const char* name : SampleUnits)
    {
        VX5EntityBase* made =
            App()->GetEntityManager()->AddEntity({.className = "unit", .typeName = name}, RMEntityUnitType::ClassId);
        auto* unit = dynamic_cast<RMEntityUnit*>(made);
        ASSERT_NE(nullptr, unit) << name;
        EXPECT_EQ(Unit(name), unit->GetType()) << name;
        EXPECT_EQ(unit->GetType()->defaultmode, unit->modeIndex) << name;
        ASSERT_NE(nullptr, unit->currentAction) << name;
        EXPECT_EQ(RMUnitAction::Idle, unit->currentAction->type) << name;
        EXPECT_EQ(unit, unit->unitListLink.Get()) << name;
    }
    EXPECT_EQ(SampleUnits.size(), Game().GetUnits().size());
    Game().ClearUnits();
}

TEST_F(RMSampleUnitTypesTest, ShouldGiveTheInfantryItsRefinedActions)
{
    const RMEntityUnitType& infantry = *Unit("sampleinfantry");
    const RMUnitMode& foot = *infantry.GetMode(0);
    ASSERT_EQ(2u, foot.actions[RMUnitAction::Idle].size());
    EXPECT_FLOAT_EQ(0.75f, foot.actions[RMUnitAction::Idle][0]->weight);
    EXPECT_NE(nullptr, infantry.FindModeAction(0, RMUnitAction::Dead, "surrender", RMUnitAction::None, ""));
    EXPECT_EQ(RMUnitAction::Idle, foot.actions[RMUnitAction::IdleCrouch].at(0)->nextactiontype);
    const RMUnitAction& taunt = *foot.actions[RMUnitAction::Taunt].at(0);
    EXPECT_EQ(foot.actions[RMUnitAction::IdleCombat].at(0)->firststate, taunt.firststate);
    const RMUnitAction& attack = *foot.actions[RMUnitAction::AttackMelee].at(0);
    // The blow its partner answers with a parry, and the killing blow its partner falls to, both in step.
    ASSERT_EQ(2u, attack.syncactions.size());
    EXPECT_EQ(RMUnitAction::DefendMelee, attack.syncactions[0]->actionType);
    EXPECT_EQ(RMUnitAction::None, attack.syncactions[0]->nextActionType);
    EXPECT_EQ(RMUnitAction::IdleCombat, attack.syncactions[1]->actionType);
    EXPECT_EQ(RMUnitAction::Dead, attack.syncactions[1]->nextActionType);
    for (const auto& sync : attack.syncactions)
        EXPECT_FLOAT_EQ(6.0f / 30.0f * 1000.0f / RMGameTime::DefaultMsecInDay, sync->time);
    // The fall the killing blow asks for: the combat stance leading into Dead, never drawn as a plain idle.
    const RMUnitAction* fall = infantry.FindModeAction(0, RMUnitAction::IdleCombat, "", RMUnitAction::Dead, "");
    ASSERT_NE(nullptr, fall);
    EXPECT_NE(fall, infantry.PickRandomAction(0, RMUnitAction::IdleCombat));
    ASSERT_EQ(1u, attack.soundtrigger.size());
    ASSERT_EQ(1u, attack.soundtrigger[0]->soundgroups.size());
    EXPECT_EQ("unitclash", attack.soundtrigger[0]->soundgroups[0]->GetName());
    EXPECT_NE(nullptr, infantry.GetMode(2));
    EXPECT_EQ(nullptr, infantry.GetMode(1));
}

// A surrendered soldier below 0 hit points asks for the surrender variant of Dead in whichever of
// his modes he surrendered: on foot, or routing.
TEST_F(RMSampleUnitTypesTest, ShouldGiveTheInfantryASurrenderDeathInItsFootAndRoutingModes)
{
    const RMEntityUnitType& infantry = *Unit("sampleinfantry");
    // The mode's id and its fixed index.
    const std::pair<const char*, int32_t> modes[] = {{"foot", 0}, {"routing", 2}};
    for (const auto& [modeName, mode] : modes)
    {
        SCOPED_TRACE(modeName);
        ASSERT_NE(nullptr, infantry.GetMode(mode));
        const RMUnitAction* dead = infantry.FindModeAction(mode, RMUnitAction::Dead, "surrender", RMUnitAction::None, "");
        ASSERT_NE(nullptr, dead);
        EXPECT_EQ("surrender", dead->variant);
    }
}

TEST_F(RMSampleUnitTypesTest, ShouldPrepareTheSampleTypesOneAStep)
{
    std::string log;
    const PlatformDebugSink previous = PlatformSetDebugSink([&log](const std::string& text) { log += text; });
    UnitModeLoadItem item(App());
    int32_t steps = 0;
    while (!item.IsDone() && steps < 100)
    {
        item.Step(nullptr);
        ++steps;
    }
    PlatformSetDebugSink(previous);
    EXPECT_EQ(static_cast<int32_t>(SampleUnits.size()), steps);
    for (const char* name : SampleUnits)
        EXPECT_NE(std::string::npos, log.find(std::string("Meshes: unit|") + name + " prepared with"))
            << name;
}
TEST_F(RMSampleUnitTypesTest, ShouldGiveTheSampleMissilesTheirMeshesAndTheSkirmisherItsJavelin)
{
    for (const char* name : {"samplejavelin", "samplestone"})
    {
        SCOPED_TRACE(name);
        auto* type = dynamic_cast<RMEntityMissileType*>(
            App()->GetEntityManager()->FindType({.className = "missile", .typeName = name}, VX5FourCC("MISL")));
        ASSERT_NE(nullptr, type);
        EXPECT_NE(nullptr, type->ResolveMeshType());
    }
    const RMEntityUnitType* skirmisher = Unit("sampleskirmisher");
    ASSERT_NE(nullptr, skirmisher);
    EXPECT_NE(nullptr, App()->GetEntityManager()->FindType(
                           {.className = skirmisher->missileClass, .typeName = skirmisher->missileType}, VX5FourCC("MISL")));
}
} // namespace

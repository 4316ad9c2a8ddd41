// Tests of the sample game's unit types: they read with the game's sound groups, in the order a game
// start reads the definition files, and the loading step prepares them one a step.
#include "game/RMLoadingTestSupport.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5SoundManager.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitScriptedAction.h"
#include "game/world/RMGameTime.h"
#include "game/world/UnitModeLoadItem.h"
#include "platform/PlatformDebugOutput.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
const std::array<const char*, 17> SampleUnits = {
    "sampleinfantry", "samplegeneral", "samplepikeman", "samplerider",      "sampleskirmisher",
    "sampleship",     "sampleox",      "samplecart",    "samplesiegetower", "samplecatapult",
    "samplesheep",    "samplemigrant", "sampleworker",  "slaveunit",        "samplearcher",
    "samplehorse",    "samplehorseman",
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

// A brigade that takes up its combat stance asks every unit of it for the stance's idle and gaits in the mode it is
// in, one that breaks for its flight, and one that surrenders for the surrender pose and the death in it: riders,
// engines and ships as much as the men on foot.
TEST_F(RMSampleUnitTypesTest, ShouldGiveEveryModeOfEveryTypeTheCombatStanceAndTheSurrender)
{
    const std::array<int32_t, 6> asked = {RMUnitAction::IdleCombat,    RMUnitAction::WalkCombat,
                                          RMUnitAction::RunCombat,     RMUnitAction::ShuffleCombat,
                                          RMUnitAction::Routed,        RMUnitAction::SurrenderIdle};
    for (const char* name : SampleUnits)
    {
        const RMEntityUnitType* type = Unit(name);
        ASSERT_NE(nullptr, type) << name;
        for (int32_t index = 0; index < RMEntityUnitType::ModeCount; ++index)
        {
            if (type->GetMode(index) == nullptr)
                continue;
            for (int32_t action : asked)
                EXPECT_NE(nullptr, type->PickRandomAction(index, action))
                    << name << " mode " << index << " action " << action;
            EXPECT_NE(nullptr, type->FindModeAction(index, RMUnitAction::Dead, "surrender", RMUnitAction::None, ""))
                << name << " mode " << index;
        }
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
// his modes he surrendered: on foot, or routing. A pikeman has no routing mode and surrenders on foot.
TEST_F(RMSampleUnitTypesTest, ShouldGiveTheFootSoldiersASurrenderDeathInTheirFootAndRoutingModes)
{
    struct Case
    {
        const char* unit;
        const char* modeName;
        int32_t mode; // the mode's fixed index
    };
    for (const Case& test :
         {Case{"sampleinfantry", "foot", 0}, Case{"sampleinfantry", "routing", 2}, Case{"samplepikeman", "foot", 0}})
    {
        SCOPED_TRACE(std::string(test.unit) + " " + test.modeName);
        const RMEntityUnitType& type = *Unit(test.unit);
        ASSERT_NE(nullptr, type.GetMode(test.mode));
        const RMUnitAction* dead = type.FindModeAction(test.mode, RMUnitAction::Dead, "surrender", RMUnitAction::None, "");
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

// A headless walk of one sample soldier through his actions: each update is traced (action, its
// next type, current and next state, time into the state, blend) and so is the sound schedule (the
// log's queueing lines); a scripted action takes over his next states for a while.
TEST_F(RMSampleUnitTypesTest, ShouldPlayTheInfantryThroughItsActionsOnItsSkeletonWithItsSounds)
{
    Game().GetGameTime().SetMsecInDay(1000.0f);
    auto* unit = dynamic_cast<RMEntityUnit*>(App()->GetEntityManager()->AddEntity(
        {.className = "unit", .typeName = "sampleinfantry"}, RMEntityUnitType::ClassId));
    ASSERT_NE(nullptr, unit);
    // Within earshot of the listener at the origin.
    unit->position = VX5Vector(2.0f, 0.0f);
    unit->StampUpdateTime();
    std::string trace;
    std::vector<std::pair<int32_t, int32_t>> played{{RMUnitAction::Idle, RMUnitAction::None}};
    // One update of 0.001 days, traced: short enough that even the fall, the shortest state,
    // shows in a trace line.
    const auto update = [&]
    {
        Game().GetGameTime().Advance(1.0f);
        unit->UpdateAction();
        unit->StampUpdateTime();
        const RMUnitAction& current = *unit->currentAction;
        trace += VX5FormatString(
            "%s>%s state %u next %u time %.2f blend %.2f%s\n", RMUnitAction::ActionTypeName(current.type),
            current.nextactiontype == RMUnitAction::None
                ? "none"
                : RMUnitAction::ActionTypeName(current.nextactiontype),
            unit->currentState, unit->nextState, static_cast<double>(unit->stateTime),
            static_cast<double>(unit->stateDuration), unit->scriptedAction != nullptr ? " scripted" : "");
    };
    // Updates until the unit plays the action asked for (noting each action it passes through);
    // false when it never does.
    const auto playUntil = [&](int32_t type, bool note)
    {
        for (int32_t k = 0; k < 2000; ++k)
        {
            update();
            const std::pair<int32_t, int32_t> now(unit->currentAction->type,
                                                  unit->currentAction->nextactiontype);
            if (note && played.back() != now)
                played.push_back(now);
            if (now == std::make_pair(type, static_cast<int32_t>(RMUnitAction::None)))
                return true;
        }
        return false;
    };
    for (const int32_t type : {RMUnitAction::Walk, RMUnitAction::Run})
    {
        ASSERT_TRUE(unit->SetAction(type)) << RMUnitAction::ActionTypeName(type);
        ASSERT_TRUE(playUntil(type, true)) << RMUnitAction::ActionTypeName(type) << "\n" << trace;
    }

    // While he runs, a scripted action (as "unitaction" gives it) takes over from the next state
    // boundary and plays its states in order, then lets go.
    RMUnitAction* scripted =
        unit->GetType()->FindModeAction(unit->modeIndex, RMUnitAction::Walk, "", RMUnitAction::None, "");
    ASSERT_NE(nullptr, scripted);
    unit->scriptedAction = std::make_unique<RMUnitScriptedAction>();
    unit->scriptedAction->action = scripted;
    std::vector<uint32_t> scriptedStates;
    for (int32_t k = 0; k < 2000 && unit->scriptedAction != nullptr; ++k)
    {
        update();
        // While the blend from the action before runs, the state is still that action's.
        const bool own = unit->currentState >= static_cast<uint32_t>(scripted->firststate) &&
                         unit->currentState <= static_cast<uint32_t>(scripted->laststate);
        if (unit->currentAction == scripted && own &&
            (scriptedStates.empty() || scriptedStates.back() != unit->currentState))
            scriptedStates.push_back(unit->currentState);
    }
    EXPECT_EQ(nullptr, unit->scriptedAction) << "the script let go after its last state\n" << trace;
    // A looping action taken up from another starts at a random state of its own, then goes
    // on in order; the script lets go once the state after it is not below its last.
    ASSERT_FALSE(scriptedStates.empty()) << trace;
    EXPECT_LE(static_cast<uint32_t>(scripted->firststate), scriptedStates.front());
    EXPECT_EQ(scriptedStates.back() + 1, unit->nextState);
    EXPECT_GE(unit->nextState, static_cast<uint32_t>(scripted->laststate));
    for (size_t k = 1; k < scriptedStates.size(); ++k)
        EXPECT_EQ(scriptedStates[k - 1] + 1, scriptedStates[k]);
    ASSERT_TRUE(playUntil(RMUnitAction::Run, false)) << trace;

    // The blow, the combat stance, and the fall into Dead through its transition.
    for (const int32_t type : {RMUnitAction::AttackMelee, RMUnitAction::IdleCombat, RMUnitAction::Dead})
    {
        ASSERT_TRUE(unit->SetAction(type)) << RMUnitAction::ActionTypeName(type);
        ASSERT_TRUE(playUntil(type, true)) << RMUnitAction::ActionTypeName(type) << "\n" << trace;
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {RMUnitAction::Idle, RMUnitAction::None},       {RMUnitAction::Walk, RMUnitAction::None},
        {RMUnitAction::Run, RMUnitAction::None},        {RMUnitAction::AttackMelee, RMUnitAction::None},
        {RMUnitAction::IdleCombat, RMUnitAction::None}, {RMUnitAction::IdleCombat, RMUnitAction::Dead},
        {RMUnitAction::Dead, RMUnitAction::None}};
    EXPECT_EQ(expected, played) << trace;
    VX5WriteLog(trace);

    // The walk and the blow have sound triggers and were queued as the soldier took them up.
    const std::string log = ReadWholeFile(m_folder.Path() / "log.txt");
    const std::string id = std::to_string(unit->GetID());
    const size_t walk = log.find("Queueing unit action sounds: " + id + " - Walk");
    const size_t blow = log.find("Queueing unit action sounds: " + id + " - AttackMelee");
    EXPECT_NE(std::string::npos, walk) << log;
    EXPECT_NE(std::string::npos, blow) << log;
    EXPECT_LT(walk, blow);
    EXPECT_NE(std::string::npos, log.find("Dead>none state")) << "the trace is in the log";
    Game().ClearUnits();
}
} // namespace

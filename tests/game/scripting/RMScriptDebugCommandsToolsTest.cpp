// Tests of the development tools among the debug commands: a building's construction stage set by id, the
// cached textures read again, the debug action filter, the forced unit stance, the path request the debug
// view follows, and the system performance tool that this platform does not have.
#include "RMScriptFactionCommandsFixture.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLaunchWei.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/ThrownMessage.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The faction fixture's game, whose fort "hillfort" has the id 41.
class RMScriptDebugToolsTest : public RMScriptFactionCommandsTest
{
protected:
    // The cast is unchecked, so the object with this id has to remain a building in the fixture's
    // game.
    RMEntityBuilding& Hillfort() const { return static_cast<RMEntityBuilding&>(ObjectById(41)); }
};

struct StageCase
{
    const wchar_t* line;
    float stage;
};

class RMScriptBuildingStageTest : public RMScriptDebugToolsTest, public testing::WithParamInterface<StageCase>
{
};

// The stage is compared exactly, without a tolerance. That works because 0, 2.5, -1 and 40 have
// exact float values; a stage such as 0.1 should be written as a float literal too. The round trip
// also fixes the number format: 0 is written as "0", not "0.0".
TEST_P(RMScriptBuildingStageTest, ShouldSetTheStageAsItIs)
{
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    EXPECT_EQ(Hillfort().GetStage(), GetParam().stage);
    EXPECT_EQ(RoundTrip(GetParam().line), GetParam().line);
    EXPECT_FALSE(Parse(GetParam().line)->IsAllowedInSavedGame()) << "a development tool";
}

// Not held to the type's stages: the building's own update reports those.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptBuildingStageTest,
                         testing::Values(StageCase{L"buildingstage 41 0", 0.0f},
                                         StageCase{L"buildingstage 41 2.5", 2.5f},
                                         StageCase{L"buildingstage 41 -1", -1.0f},
                                         StageCase{L"buildingstage 41 40", 40.0f}));

struct StageErrorCase
{
    const wchar_t* line;
    const wchar_t* message;
};

class RMScriptBuildingStageErrorTest : public RMScriptDebugToolsTest,
                                       public testing::WithParamInterface<StageErrorCase>
{
};

TEST_P(RMScriptBuildingStageErrorTest, ShouldFailWithItsTextAndChangeNothing)
{
    // The stage is read before the failing line runs, so the test does not depend on the stage the
    // fixture gives the fort.
    const float before = Hillfort().GetStage();
    EXPECT_EQ(ThrownMessage([this] { Run(GetParam().line); }), GetParam().message);
    EXPECT_EQ(Hillfort().GetStage(), before);
}

// Two kinds of failure are told apart. An id that leads to no building gives the bare text, while
// a line that cannot be read gets the syntax appended. The building's name is not accepted in
// place of its id.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptBuildingStageErrorTest,
    testing::Values(
        StageErrorCase{L"buildingstage 40 1", L"Building not found."},
        StageErrorCase{L"buildingstage 101 1", L"Building not found."},
        StageErrorCase{L"buildingstage 41",
                       L"Unexpected end of parameters.\nSyntax: buildingstage [ID] [Stage]"},
        StageErrorCase{L"buildingstage hillfort 1", L"Bad lexical cast.\nSyntax: buildingstage [ID] [Stage]"},
        StageErrorCase{L"buildingstage 41 high", L"Bad lexical cast.\nSyntax: buildingstage [ID] [Stage]"}));

TEST_F(RMScriptDebugToolsTest, ShouldSayThatThePerformanceToolIsMissingAndGoOn)
{
    // The script gets the stream and the test keeps the pointer only to read it; it does not
    // delete the stream itself.
    auto* log = new std::wostringstream;
    m_script.SetLog(log);
    EXPECT_EQ(Run(L"launchwei"), VX5ScriptCommand::Done);
    EXPECT_EQ(log->str(), std::wstring(RMScriptLaunchWei::NotAvailable) + L"\n");
    // Words after the command are ignored when it is read, and they are lost when it is written
    // back.
    EXPECT_EQ(RoundTrip(L"launchwei extra words"), L"launchwei");
    EXPECT_FALSE(Parse(L"launchwei")->IsAllowedInSavedGame());
}

// A resource that counts its flushes and cachings, in the order they come.
class CountingResource : public VX5Resource
{
public:
    // The list of calls is held by reference and shared by the resources of a test, which is what
    // makes the order across several resources visible. It must outlive them, because a late flush
    // still writes to it.
    CountingResource(int32_t type, bool cached, std::vector<std::string>& calls, const char* name)
        : VX5Resource(type), m_cached(cached), m_calls(calls)
    {
        SetName(name);
    }
    bool IsCached() const override { return m_cached; }
    // Cache and Flush also flip the state that IsCached reports, so code that asks again after a
    // flush sees the resource as not cached.
    bool Cache() override
    {
        m_calls.push_back("cache " + GetName());
        m_cached = true;
        return true;
    }
    bool Flush() override
    {
        m_calls.push_back("flush " + GetName());
        m_cached = false;
        return true;
    }

private:
    bool m_cached;
    std::vector<std::string>& m_calls;
};

// Of the five resources two are reloaded. "unused" is skipped because it is not cached, "mesh"
// because it is a vertex buffer, and "video" because a dynamic texture is a type of its own.
TEST_F(RMScriptDebugToolsTest, ShouldReadEveryCachedTextureAgainInTheManagersOrder)
{
    auto* resources = new VX5ResourceManager();
    App()->SetResourceManager(resources);
    // This local list is destroyed at the end of the test body, before the fixture and its
    // application. The manager therefore has to be removed inside the body.
    std::vector<std::string> calls;
    resources->AddResource(new CountingResource(VX5Resource::TypeTexture, true, calls, "grass"));
    resources->AddResource(new CountingResource(VX5Resource::TypeTexture, false, calls, "unused"));
    resources->AddResource(new CountingResource(VX5Resource::TypeVertexBuffer, true, calls, "mesh"));
    resources->AddResource(new CountingResource(VX5Resource::TypeDynamicTexture, true, calls, "video"));
    resources->AddResource(new CountingResource(VX5Resource::TypeTexture, true, calls, "stone"));
    EXPECT_EQ(Run(L"reloadtextures"), VX5ScriptCommand::Done);
    // Each texture is flushed and cached again before the next one is touched; flushing both first
    // would give a different list.
    EXPECT_EQ(calls, (std::vector<std::string>{"flush grass", "cache grass", "flush stone", "cache stone"}));
    EXPECT_FALSE(Parse(L"reloadtextures")->IsAllowedInSavedGame());
    // Reloading the entities is only parsed here, never run.
    EXPECT_FALSE(Parse(L"reloadentities")->IsAllowedInSavedGame());
    // The manager goes (flushing its resources) while the record of their calls is still here.
    App()->SetResourceManager(nullptr);
}

// ---- debugunitstance: the forced stance by its word, exactly.

struct StanceCase
{
    const wchar_t* line;
    int32_t stance;
};

class RMScriptDebugUnitStanceTest : public RMScriptDebugToolsTest,
                                    public testing::WithParamInterface<StanceCase>
{
protected:
    // The stance is a global that outlives the test, so it is put back here, where it happens even
    // if the test body ended early.
    ~RMScriptDebugUnitStanceTest() override { g_debugUnitStance = 0; }
};

TEST_P(RMScriptDebugUnitStanceTest, ShouldForceTheStanceOfItsWord)
{
    // No case expects 7, so a result of 0 proves that the command wrote the value and did not just
    // leave it alone.
    g_debugUnitStance = 7;
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    EXPECT_EQ(g_debugUnitStance, GetParam().stance);
    EXPECT_EQ(RoundTrip(GetParam().line), GetParam().line);
    EXPECT_FALSE(Parse(GetParam().line)->IsAllowedInSavedGame());
}

// Only the exact words "combat" and "normal" force a stance. Any other word tested, including
// "Combat" and the empty one, gives 0 without an error, and the round trip keeps that word as it
// was typed.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptDebugUnitStanceTest,
                         testing::Values(StanceCase{L"debugunitstance combat", 1},
                                         StanceCase{L"debugunitstance normal", 2},
                                         StanceCase{L"debugunitstance auto", 0},
                                         StanceCase{L"debugunitstance Combat", 0},
                                         StanceCase{L"debugunitstance \"\"", 0}));

// ---- debugaction: the filter's forms.

struct DebugActionCase
{
    // The expected filter for one line: -1 stands for a type, unit or brigade that the line does
    // not give, and an empty name for a missing target name.
    const wchar_t* line;
    int32_t actionType;
    int32_t targetType;
    const char* targetName;
    int32_t unit;
    int32_t brigade;
    const wchar_t* written;
};

class RMScriptDebugActionTest : public RMScriptDebugToolsTest,
                                public testing::WithParamInterface<DebugActionCase>
{
protected:
    // The filter is also global, and a default-constructed one replaces whatever the case has set.
    ~RMScriptDebugActionTest() override { g_debugActionOverride = DebugActionOverride(); }
};

TEST_P(RMScriptDebugActionTest, ShouldSetTheFilterOfItsForm)
{
    // Stale values are planted first. They must be gone after the run, which shows that a line
    // replaces the filter as a whole and does not merge into the old one; a case without a unit
    // has to bring 99 back to -1.
    g_debugActionOverride.variant = "left over";
    g_debugActionOverride.unitFilter = 99;
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    const DebugActionOverride& filter = g_debugActionOverride;
    EXPECT_EQ(filter.actionType, GetParam().actionType);
    EXPECT_EQ(filter.secondActionType, GetParam().targetType);
    EXPECT_EQ(filter.secondVariant, GetParam().targetName);
    EXPECT_EQ(filter.variant, "") << "the action's own name is never set";
    EXPECT_EQ(filter.unitFilter, GetParam().unit);
    EXPECT_EQ(filter.brigadeFilter, GetParam().brigade);
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
    EXPECT_FALSE(Parse(GetParam().line)->IsAllowedInSavedGame());
}

// Short names that keep the rows of the table below readable.
constexpr int32_t Walk = RMUnitAction::Walk;
constexpr int32_t Idle = RMUnitAction::Idle;

// Action types are matched without regard to case and written in the table's spelling, so "walk"
// comes back as "Walk". A missing target is written as two empty words. With an empty action type
// the rest of the line is dropped: the Idle in the last case reaches neither the filter nor the
// written form.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptDebugActionTest,
    testing::Values(DebugActionCase{L"debugaction Walk Idle step", Walk, Idle, "step", -1, -1,
                                    L"debugaction Walk Idle step"},
                    DebugActionCase{L"debugaction unit 12 Walk Idle step", Walk, Idle, "step", 12, -1,
                                    L"debugaction unit 12 Walk Idle step"},
                    DebugActionCase{L"debugaction brigade 7 walk", Walk, -1, "", -1, 7,
                                    L"debugaction brigade 7 Walk \"\" \"\""},
                    DebugActionCase{L"debugaction Walk", Walk, -1, "", -1, -1, L"debugaction Walk \"\" \"\""},
                    DebugActionCase{L"debugaction", -1, -1, "", -1, -1, L"debugaction \"\""},
                    DebugActionCase{L"debugaction \"\" Idle", -1, -1, "", -1, -1, L"debugaction \"\""}));

TEST_F(RMScriptDebugToolsTest, ShouldRefuseAnActionTypeOutsideTheTable)
{
    // Parse alone throws, so a wrong action type is found before anything is executed.
    EXPECT_EQ(ThrownMessage([this] { Parse(L"debugaction Fly"); }), L"Unrecognized unit action: Fly.");
    // A filter word alone is read as the action type.
    EXPECT_EQ(ThrownMessage([this] { Parse(L"debugaction unit"); }), L"Unrecognized unit action: unit.");
    // With more words after it, "unit" is the filter word, and the next word must then be a
    // number.
    EXPECT_EQ(ThrownMessage([this] { Parse(L"debugaction unit twelve Walk"); }), L"Bad lexical cast.");
}

// ---- debugpathsearch

TEST_F(RMScriptDebugToolsTest, ShouldFollowNoRequestForAnIdThatNoneHasAndRefuseAnIdThatIsNoNumber)
{
    // The finder belongs to the game, and it is asked directly because the command's answer does
    // not tell whether a request was found.
    RMPathFinder* finder = Game().GetPathFinder();
    ASSERT_NE(finder, nullptr);
    // An id that no request has is not an error: the answer is Done and the finder follows
    // nothing.
    EXPECT_EQ(Run(L"debugpathsearch 7"), VX5ScriptCommand::Done);
    EXPECT_EQ(finder->GetDebuggedPathRequest(), nullptr);
    EXPECT_EQ(Run(L"debugpathsearch cmd"), VX5ScriptCommand::Done);
    // The whole word has to be a number, so "7x" is not read as 7. The word "cmd" is the one
    // exception, and only in lower case.
    EXPECT_EQ(ThrownMessage([this] { Run(L"debugpathsearch 7x"); }), L"Bad lexical cast.");
    EXPECT_EQ(ThrownMessage([this] { Run(L"debugpathsearch Cmd"); }), L"Bad lexical cast.");
    EXPECT_EQ(RoundTrip(L"debugpathsearch 12"), L"debugpathsearch 12");
    EXPECT_FALSE(Parse(L"debugpathsearch cmd")->IsAllowedInSavedGame());
}

// Without a game the commands differ by what they need: those that reach for a game object or a
// manager answer CannotAct, while those that only write to the script or to a global still answer
// Done.
TEST(RMScriptDebugToolsNoGameTest, ShouldSetNoStageWithoutAGameAndStillSayWhatIsMissing)
{
    RMApp application(nullptr);
    VX5ScriptManager& manager = application.GetScriptManager();
    VX5Script script(&manager, L"test");
    EXPECT_EQ(manager.ParseCommand(L"buildingstage 41 1")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
    // No log was set on this script, and the command still completes.
    EXPECT_EQ(manager.ParseCommand(L"launchwei")->Execute(0.0f, 0.0f, script), VX5ScriptCommand::Done);
    // Nothing to reload from without the managers.
    EXPECT_EQ(manager.ParseCommand(L"reloadtextures")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
    EXPECT_EQ(manager.ParseCommand(L"debugpathsearch 7")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
    // The forced stance is the process's own, game or none.
    EXPECT_EQ(manager.ParseCommand(L"debugunitstance combat")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::Done);
    EXPECT_EQ(g_debugUnitStance, 1);
    // This test has no fixture to restore the global, so it does so itself. The check above is an
    // EXPECT, which does not end the test, so this line is reached even when it fails.
    g_debugUnitStance = 0;
}
} // namespace

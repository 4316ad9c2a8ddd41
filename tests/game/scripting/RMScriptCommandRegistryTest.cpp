// Tests of the game's command registry: every registered game command against the command table, duplicate names, exact name matching.
#include "game/app/RMApp.h"
#include "game/scripting/RMScriptCommands.h"

#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
// One expected registration. Class names have to be stored because they don't follow from the
// script names: "playsound" maps to a class with the VX5 prefix, and the last three rows have no
// "Command" in theirs.
struct CommandRow
{
    // One-based position in the table, so index 0 carries 1 and index 108 carries 109. Failure
    // messages print it to point at the row.
    int number;
    // Must match the registered spelling letter for letter, since it becomes the key of a
    // case-sensitive lookup.
    const wchar_t* name;
    // Spelled as the demangler prints it. A command class moved into a namespace would gain a
    // qualifier and stop matching.
    const char* className;
};

// The game's command table in registration order.
const CommandRow CommandTable[] = {
    {1, L"awardgold", "RMScriptCommandAwardGold"},
    {2, L"hidegui", "RMScriptCommandHideGui"},
    {3, L"playsound", "VX5ScriptCommandPlaySound"},
    {4, L"soundreload", "RMScriptCommandSoundReload"},
    {5, L"soundvolume", "RMScriptCommandSoundVolume"},
    {6, L"mute", "RMScriptCommandSoundMute"},
    {7, L"solo", "RMScriptCommandSoundSolo"},
    {8, L"musicoverrideintensity", "RMScriptCommandMusicOverrideIntensity"},
    {9, L"musicsetsection", "RMScriptCommandMusicSetSection"},
    {10, L"debugfontsize", "RMScriptCommandDebugFontSize"},
    {11, L"reloadentities", "RMScriptCommandReloadEntities"},
    {12, L"reloadtextures", "RMScriptCommandReloadTextures"},
    {13, L"editcity", "RMScriptCommandCityEdit"},
    {14, L"buildingstage", "RMScriptCommandBuildingStage"},
    {15, L"dump", "RMScriptCommandDump"},
    {16, L"listactions", "RMScriptCommandListActions"},
    {17, L"debugaction", "RMScriptCommandDebugAction"},
    {18, L"debugunitstance", "RMScriptCommandDebugUnitStance"},
    {19, L"addbrigade", "RMScriptCommandAddBrigade"},
    {20, L"disbandbrigade", "RMScriptCommandDisbandBrigade"},
    {21, L"addmigrants", "RMScriptCommandAddMigrants"},
    {22, L"setfaction", "RMScriptCommandSetFaction"},
    {23, L"capture", "RMScriptCommandCapture"},
    {24, L"setlevels", "RMScriptCommandSetLevels"},
    {25, L"select", "RMScriptCommandSelect"},
    {26, L"brigadewalk", "RMScriptCommandBrigadeWalk"},
    {27, L"brigadeenter", "RMScriptCommandBrigadeEnter"},
    {28, L"movebrigade", "RMScriptCommandMoveBrigade"},
    {29, L"tagbrigade", "RMScriptCommandTagBrigade"},
    {30, L"attachleader", "RMScriptCommandAttachLeader"},
    {31, L"setobjectflags", "RMScriptCommandSetObjectFlags"},
    {32, L"addpressureplate", "RMScriptCommandAddPressurePlate"},
    {33, L"pause", "RMScriptCommandPause"},
    {34, L"timerate", "RMScriptCommandTimeRate"},
    {35, L"cameramove", "RMScriptCommandCamera"},
    {36, L"camerareport", "RMScriptCommandCameraReport"},
    {37, L"cameratrack", "RMScriptCommandCameraTrack"},
    {38, L"cameradisable", "RMScriptCommandCameraDisable"},
    {39, L"cameraclear", "RMScriptCommandCameraClear"},
    {40, L"cameraforceupdate", "RMScriptCommandCameraForceUpdate"},
    {41, L"cameraloadpath", "RMScriptCommandCameraLoadPath"},
    {42, L"camerasavepos", "RMScriptCommandCameraSavePos"},
    {43, L"camerarecallpos", "RMScriptCommandCameraRecallPos"},
    {44, L"cameraclearpos", "RMScriptCommandCameraClearPos"},
    {45, L"lastknownpos", "RMScriptCommandLastKnownPos"},
    {46, L"processcommand", "RMScriptCommandProcessCommand"},
    {47, L"fog", "RMScriptCommandFog"},
    {48, L"fadefog", "RMScriptCommandFadeFog"},
    {49, L"enableai", "RMScriptCommandEnableAI"},
    {50, L"addfactiontarget", "RMScriptCommandAddFactionTarget"},
    {51, L"addoffensegoal", "RMScriptCommandAddOffenseGoal"},
    {52, L"cancelgoal", "RMScriptCommandCancelGoal"},
    {53, L"createtaskforce", "RMScriptCommandCreateTaskForce"},
    {54, L"debugbrigadegoal", "RMScriptCommandDebugBrigadeGoal"},
    {55, L"debugfactiontargetgoal", "RMScriptCommandDebugFactionTargetGoal"},
    {56, L"debugaigoal", "RMScriptCommandDebugAIGoal"},
    {57, L"debugfactiongoal", "RMScriptCommandDebugFactionGoal"},
    {58, L"debugbrigadeformation", "RMScriptCommandDebugBrigadeFormation"},
    {59, L"debugpathsearch", "RMScriptCommandDebugPathSearch"},
    {60, L"pauseai", "RMScriptCommandPauseAI"},
    {61, L"loadglobals", "RMScriptCommandLoadGlobals"},
    {62, L"addcargo", "RMScriptCommandAddCargo"},
    {63, L"savegame", "RMScriptCommandSave"},
    {64, L"loadgame", "RMScriptCommandLoad"},
    {65, L"addnewstag", "RMScriptCommandAddNewsTag"},
    {66, L"draw", "RMScriptCommandDraw"},
    {67, L"clipping", "RMScriptCommandClipping"},
    {68, L"unitaction", "RMScriptCommandUnitAction"},
    {69, L"discoverobjective", "RMScriptCommandDiscoverObjective"},
    {70, L"showobjective", "RMScriptCommandShowObjective"},
    {71, L"changeseason", "RMScriptCommandChangeSeason"},
    {72, L"setday", "RMScriptCommandSetDay"},
    {73, L"wait", "RMScriptCommandWait"},
    {74, L"message", "RMScriptCommandMessage"},
    {75, L"pedia", "RMScriptCommandPedia"},
    {76, L"showtip", "RMScriptCommandShowTip"},
    {77, L"levelupwindow", "RMScriptCommandLevelUpWindow"},
    {78, L"generalpool", "RMScriptCommandGeneralPool"},
    {79, L"addgeneral", "RMScriptCommandAddGeneral"},
    {80, L"setalliance", "RMScriptCommandSetAlliance"},
    {81, L"setboundary", "RMScriptCommandSetBoundary"},
    {82, L"clearboundary", "RMScriptCommandClearBoundary"},
    {83, L"setgamephase", "RMScriptCommandSetGamePhase"},
    {84, L"buildcatapults", "RMScriptCommandBuildCatapults"},
    {85, L"buildtriremes", "RMScriptCommandBuildTriremes"},
    {86, L"tracktask", "RMScriptCommandTrackTask"},
    {87, L"rewardore", "RMScriptCommandRewardOre"},
    {88, L"expandunit", "RMScriptCommandExpandUnit"},
    {89, L"changecitypop", "RMScriptCommandChangeCityPop"},
    {90, L"errorcaption", "RMScriptCommandErrorCaption"},
    {91, L"tutorialcaption", "RMScriptCommandTutorialCaption"},
    {92, L"newscaption", "RMScriptCommandNewsCaption"},
    {93, L"tutorialpan", "RMScriptCommandTutorialPan"},
    {94, L"tutorialzoomrotate", "RMScriptCommandTutorialZoomRotate"},
    {95, L"tutorialunpause", "RMScriptCommandTutorialUnpause"},
    {96, L"tutorialexit", "RMScriptCommandTutorialExit"},
    {97, L"tutorialmerge", "RMScriptCommandTutorialMerge"},
    {98, L"tutorialresupply", "RMScriptCommandTutorialResupply"},
    {99, L"tutorialdravena", "RMScriptCommandTutorialDravena"},
    {100, L"tutorialtraderoutefarm", "RMScriptCommandTutorialTradeRouteFarm"},
    {101, L"tutorialtraderoutevelmar", "RMScriptCommandTutorialTradeRouteVelmar"},
    {102, L"tutorialconstruct", "RMScriptCommandTutorialConstruct"},
    {103, L"tutorialpauseattack", "RMScriptCommandTutorialPauseAttack"},
    {104, L"blockonbrigadeaction", "RMScriptCommandBlockOnBrigadeAction"},
    {105, L"savesoundcache", "RMScriptCommandSaveSoundCache"},
    {106, L"loadsoundcache", "RMScriptCommandLoadSoundCache"},
    {107, L"autosavereport", "RMScriptAutoSaveReport"},
    {108, L"setgamma", "RMScriptSetGamma"},
    {109, L"launchwei", "RMScriptLaunchWei"},
};

// Makes a type_info name comparable with the table. Under the Itanium ABI a global class reads as
// its length followed by its name, so "22RMScriptCommandHideGui" becomes "RMScriptCommandHideGui".
std::string Demangled(const char* mangled)
{
    int status = 0;
    // With a null output buffer the demangler allocates the result with malloc, so it has to be
    // released with free, not delete. On failure it returns null, for which unique_ptr skips the
    // deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    // The status is tested first because building a std::string from a null pointer is undefined.
    // The fallback keeps the raw name, which then shows up in the failed comparison.
    return status == 0 ? std::string(name.get()) : std::string(mangled);
}

// GoogleTest constructs a new fixture for each test, so each one works on its own application and
// the refused registration in one test can't disturb another.
class RMScriptCommandRegistryTest : public testing::Test
{
protected:
    // Constructing the application is what fills the registry; no test here registers commands
    // first, and the duplicate-name test relies on them being present already.
    RMScriptCommandRegistryTest() : m_application(std::make_unique<RMApp>(nullptr)) {}

    // Can be const and still hand out a mutable manager, because constness of a unique_ptr does
    // not extend to the object it points to.
    VX5ScriptManager& Manager() const { return m_application->GetScriptManager(); }

    std::unique_ptr<RMApp> m_application;
};

// Checks the table against itself without asking the manager. The next test depends on this, since
// its map would silently merge two rows of the same name.
TEST_F(RMScriptCommandRegistryTest, ShouldHoldEveryNameOfTheTableOnceInItsOrder)
{
    std::set<std::wstring> names;
    for (size_t index = 0; index < std::size(CommandTable); ++index)
    {
        EXPECT_EQ(CommandTable[index].number, static_cast<int>(index) + 1);
        // insert reports false in second when the name is already in the set, so the message gives
        // the number of the later of two equal rows.
        EXPECT_TRUE(names.insert(CommandTable[index].name).second) << "twice: " << CommandTable[index].number;
    }
    // A fixed count, to be changed together with the table when a row is added or removed.
    EXPECT_EQ(names.size(), 109u);
}

// Walks from the registry to the table, so a row whose command is not registered goes unreported
// unless its name is in the list at the end.
TEST_F(RMScriptCommandRegistryTest, ShouldRegisterEachGameCommandUnderItsRowWithItsClass)
{
    // The pointers stay valid because the table has static storage.
    std::map<std::wstring, const CommandRow*> rows;
    for (const CommandRow& row : CommandTable)
        rows[row.name] = &row;
    size_t registered = 0;
    for (const auto& [name, factory] : Manager().GetCommands())
    {
        const std::string className = Demangled(factory->TypeId().name());
        const auto row = rows.find(name);
        // A name outside the table is accepted only if its class starts with the engine's prefix,
        // so a new RM command without a row fails here. Searching backwards from position 0 can
        // match only at the start, giving 0 or npos.
        if (row == rows.end())
        {
            // Not a game command: one of the engine's own.
            EXPECT_EQ(className.rfind("VX5ScriptCommand", 0), 0u) << className;
            // Leaves before the row is dereferenced and keeps engine commands out of the count.
            continue;
        }
        // Counts by table row, not by class prefix, so "playsound" would count although its class
        // is the engine's.
        ++registered;
        EXPECT_EQ(className, row->second->className) << "row " << row->second->number;
    }
    // The game flow, world-state and object-flag commands are registered so far.
    for (const wchar_t* name : {L"hidegui", L"setobjectflags", L"addpressureplate", L"pause", L"timerate", L"fog", L"loadglobals", L"changeseason",
                                L"setday", L"wait", L"setgamephase", L"savegame", L"loadgame", L"autosavereport"})
        EXPECT_EQ(Manager().GetCommands().count(name), 1u);
    // A lower bound matching the 14 names listed above, so registering further commands does not
    // break the test.
    EXPECT_GE(registered, 14u);
}

TEST_F(RMScriptCommandRegistryTest, ShouldRefuseASecondRegistrationOfAName)
{
    // Caught by hand instead of with EXPECT_THROW so that the message text can be compared too.
    try
    {
        // This is the second registration on the same manager. The expected text shows hidegui as
        // the first name found taken; a command registered ahead of it would appear there instead.
        RegisterScriptCommands(Manager());
        // Reached only if nothing was thrown; without it, a silently accepted duplicate would
        // pass.
        FAIL() << "registered twice";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(error.GetMessage(),
                  L"Command named 'hidegui' has already been registered with the script manager!");
    }
}

TEST_F(RMScriptCommandRegistryTest, ShouldMatchCommandNamesExactly)
{
    // Differs from the next line only in letter case, so the argument can't be the cause of the
    // exception.
    EXPECT_THROW(Manager().ParseCommand(L"SetDay 3"), VX5ScriptException);
    // The command is only parsed, never executed, so no running game is needed.
    EXPECT_NE(Manager().ParseCommand(L"setday 3"), nullptr);
}
} // namespace

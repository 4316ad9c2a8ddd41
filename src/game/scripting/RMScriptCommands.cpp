// RMScriptCommands: the game's script command registrations, in the order of the command table.

#include "game/scripting/RMScriptAutoSaveReport.h"
#include "game/scripting/RMScriptCommandAddBrigade.h"
#include "game/scripting/RMScriptCommandAddCargo.h"
#include "game/scripting/RMScriptCommandAddFactionTarget.h"
#include "game/scripting/RMScriptCommandAddGeneral.h"
#include "game/scripting/RMScriptCommandAddMigrants.h"
#include "game/scripting/RMScriptCommandAddNewsTag.h"
#include "game/scripting/RMScriptCommandAddOffenseGoal.h"
#include "game/scripting/RMScriptCommandAddPressurePlate.h"
#include "game/scripting/RMScriptCommandAttachLeader.h"
#include "game/scripting/RMScriptCommandAwardGold.h"
#include "game/scripting/RMScriptCommandBlockOnBrigadeAction.h"
#include "game/scripting/RMScriptCommandBrigadeEnter.h"
#include "game/scripting/RMScriptCommandBrigadeWalk.h"
#include "game/scripting/RMScriptCommandBuildCatapults.h"
#include "game/scripting/RMScriptCommandBuildTriremes.h"
#include "game/scripting/RMScriptCommandBuildingStage.h"
#include "game/scripting/RMScriptCommandCamera.h"
#include "game/scripting/RMScriptCommandCameraClear.h"
#include "game/scripting/RMScriptCommandCameraClearPos.h"
#include "game/scripting/RMScriptCommandCameraDisable.h"
#include "game/scripting/RMScriptCommandCameraForceUpdate.h"
#include "game/scripting/RMScriptCommandCameraLoadPath.h"
#include "game/scripting/RMScriptCommandCameraRecallPos.h"
#include "game/scripting/RMScriptCommandCameraReport.h"
#include "game/scripting/RMScriptCommandCameraSavePos.h"
#include "game/scripting/RMScriptCommandCameraTrack.h"
#include "game/scripting/RMScriptCommandCancelGoal.h"
#include "game/scripting/RMScriptCommandCapture.h"
#include "game/scripting/RMScriptCommandChangeCityPop.h"
#include "game/scripting/RMScriptCommandChangeSeason.h"
#include "game/scripting/RMScriptCommandCityEdit.h"
#include "game/scripting/RMScriptCommandClipping.h"
#include "game/scripting/RMScriptCommandClearBoundary.h"
#include "game/scripting/RMScriptCommandCreateTaskForce.h"
#include "game/scripting/RMScriptCommandDebugAIGoal.h"
#include "game/scripting/RMScriptCommandDebugAction.h"
#include "game/scripting/RMScriptCommandDebugBrigadeFormation.h"
#include "game/scripting/RMScriptCommandDebugFontSize.h"
#include "game/scripting/RMScriptCommandDebugBrigadeGoal.h"
#include "game/scripting/RMScriptCommandDebugFactionGoal.h"
#include "game/scripting/RMScriptCommandDebugFactionTargetGoal.h"
#include "game/scripting/RMScriptCommandDebugPathSearch.h"
#include "game/scripting/RMScriptCommandDebugUnitStance.h"
#include "game/scripting/RMScriptCommandDisbandBrigade.h"
#include "game/scripting/RMScriptCommandDiscoverObjective.h"
#include "game/scripting/RMScriptCommandDraw.h"
#include "game/scripting/RMScriptCommandDump.h"
#include "game/scripting/RMScriptCommandEnableAI.h"
#include "game/scripting/RMScriptCommandErrorCaption.h"
#include "game/scripting/RMScriptCommandExpandUnit.h"
#include "game/scripting/RMScriptCommandFadeFog.h"
#include "game/scripting/RMScriptCommandFog.h"
#include "game/scripting/RMScriptCommandGeneralPool.h"
#include "game/scripting/RMScriptCommandHideGui.h"
#include "game/scripting/RMScriptCommandLastKnownPos.h"
#include "game/scripting/RMScriptCommandLevelUpWindow.h"
#include "game/scripting/RMScriptCommandListActions.h"
#include "game/scripting/RMScriptCommandLoad.h"
#include "game/scripting/RMScriptCommandLoadGlobals.h"
#include "game/scripting/RMScriptCommandLoadSoundCache.h"
#include "game/scripting/RMScriptCommandMessage.h"
#include "game/scripting/RMScriptCommandMoveBrigade.h"
#include "game/scripting/RMScriptCommandMusicOverrideIntensity.h"
#include "game/scripting/RMScriptCommandMusicSetSection.h"
#include "game/scripting/RMScriptCommandNewsCaption.h"
#include "game/scripting/RMScriptCommandPause.h"
#include "game/scripting/RMScriptCommandPauseAI.h"
#include "game/scripting/RMScriptCommandPedia.h"
#include "game/scripting/RMScriptCommandProcessCommand.h"
#include "game/scripting/RMScriptCommandReloadEntities.h"
#include "game/scripting/RMScriptCommandReloadTextures.h"
#include "game/scripting/RMScriptCommandRewardOre.h"
#include "game/scripting/RMScriptCommandSave.h"
#include "game/scripting/RMScriptCommandSaveSoundCache.h"
#include "game/scripting/RMScriptCommandSelect.h"
#include "game/scripting/RMScriptCommandSetAlliance.h"
#include "game/scripting/RMScriptCommandSetBoundary.h"
#include "game/scripting/RMScriptCommandSetDay.h"
#include "game/scripting/RMScriptCommandSetFaction.h"
#include "game/scripting/RMScriptCommandSetGamePhase.h"
#include "game/scripting/RMScriptCommandSetLevels.h"
#include "game/scripting/RMScriptCommandSetObjectFlags.h"
#include "game/scripting/RMScriptCommandShowObjective.h"
#include "game/scripting/RMScriptCommandShowTip.h"
#include "game/scripting/RMScriptCommandSoundMute.h"
#include "game/scripting/RMScriptCommandSoundReload.h"
#include "game/scripting/RMScriptCommandSoundSolo.h"
#include "game/scripting/RMScriptCommandSoundVolume.h"
#include "game/scripting/RMScriptCommandTagBrigade.h"
#include "game/scripting/RMScriptCommandTimeRate.h"
#include "game/scripting/RMScriptCommandTrackTask.h"
#include "game/scripting/RMScriptCommandTutorialCaption.h"
#include "game/scripting/RMScriptCommandTutorialPan.h"
#include "game/scripting/RMScriptCommandTutorialZoomRotate.h"
#include "game/scripting/RMScriptCommandTutorialUnpause.h"
#include "game/scripting/RMScriptCommandTutorialExit.h"
#include "game/scripting/RMScriptCommandTutorialMerge.h"
#include "game/scripting/RMScriptCommandTutorialResupply.h"
#include "game/scripting/RMScriptCommandTutorialDravena.h"
#include "game/scripting/RMScriptCommandTutorialTradeRouteFarm.h"
#include "game/scripting/RMScriptCommandTutorialTradeRouteVelmar.h"
#include "game/scripting/RMScriptCommandTutorialConstruct.h"
#include "game/scripting/RMScriptCommandTutorialPauseAttack.h"
#include "game/scripting/RMScriptCommandUnitAction.h"
#include "game/scripting/RMScriptCommandWait.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/scripting/RMScriptLaunchWei.h"
#include "game/scripting/RMScriptSetGamma.h"
#include "game/scripting/VX5ScriptCommandPlaySound.h"

#include "vx5/VX5ScriptManager.h"

// Fills the script manager's table: each call ties the word of a script line to a serializer for
// the command class that carries it out. The template argument alone chooses the class, so the
// names of word and class need not match. The third argument opens a word to the scripts of a
// saved game, and a call without it keeps the word out of them. No command runs here; the table
// has to be filled before scripts that use these words are read. The two globals at the end start
// with fixed values, and the registration does not touch them.
void RegisterScriptCommands(VX5ScriptManager& scriptManager)
{
    // What a saved game's scripts may use: the campaign's own commands, not reloading the rules
    // nor hiding the interface.
    constexpr bool AllowedInSavedGame = true;
    // Leaving out the third argument is all that keeps this word from saved games. A new call
    // copied from this one is closed to them too, until AllowedInSavedGame is added.
    scriptManager.RegisterCommand(L"hidegui", VX5Serializer<RMScriptCommandHideGui>());
    // Brigade creation and orders
    scriptManager.RegisterCommand(L"addbrigade", VX5Serializer<RMScriptCommandAddBrigade>(), AllowedInSavedGame);
    // Scripts hold the word and not the class name. The class can be renamed with a change to this
    // call alone, but a renamed word leaves the script lines that use the old one without their
    // command.
    scriptManager.RegisterCommand(L"disbandbrigade", VX5Serializer<RMScriptCommandDisbandBrigade>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"setlevels", VX5Serializer<RMScriptCommandSetLevels>(), AllowedInSavedGame);
    // Tutorial steps such as "tutorialresupply" ask IsSelected() on each run and do not ask how
    // the selection came about, so a selection made by a script moves their captions on as the
    // player's own would.
    scriptManager.RegisterCommand(L"select", VX5Serializer<RMScriptCommandSelect>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"brigadewalk", VX5Serializer<RMScriptCommandBrigadeWalk>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"brigadeenter", VX5Serializer<RMScriptCommandBrigadeEnter>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"movebrigade", VX5Serializer<RMScriptCommandMoveBrigade>(), AllowedInSavedGame);
    // "unitaction" looks its brigade up by tag at the moment it runs, so the tag has to be on the
    // brigade by then.
    scriptManager.RegisterCommand(L"tagbrigade", VX5Serializer<RMScriptCommandTagBrigade>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"attachleader", VX5Serializer<RMScriptCommandAttachLeader>(), AllowedInSavedGame);
    // Running any entity command on any object is a development tool, not a saved game's.
    scriptManager.RegisterCommand(L"processcommand", VX5Serializer<RMScriptCommandProcessCommand>());
    // A line whose tag matches no brigade ends as Done and changes nothing, so a script gets no
    // sign of a misspelt tag. An action type that reads as below zero throws while the line is
    // read, before anything runs. Done means only that the units were given their actions, not
    // that these have played out.
    scriptManager.RegisterCommand(L"unitaction", VX5Serializer<RMScriptCommandUnitAction>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"expandunit", VX5Serializer<RMScriptCommandExpandUnit>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"blockonbrigadeaction", VX5Serializer<RMScriptCommandBlockOnBrigadeAction>(),
                                  AllowedInSavedGame);
    // "tutorialpauseattack" gives up with CannotAct while "Wardens" has the flag bit 0x400, so a
    // script that means to run that step must not leave the bit set on the brigade.
    scriptManager.RegisterCommand(L"setobjectflags", VX5Serializer<RMScriptCommandSetObjectFlags>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"addpressureplate", VX5Serializer<RMScriptCommandAddPressurePlate>(),
                                  AllowedInSavedGame);
    // While the game clock is paused a "wait" line does not count down, and "tutorialunpause"
    // blocks until neither pause flag is set. A script that pauses and then waits for days
    // therefore stays at the wait until the pause is lifted.
    scriptManager.RegisterCommand(L"pause", VX5Serializer<RMScriptCommandPause>(), AllowedInSavedGame);
    // "wait" counts scaled time, so the real time it takes changes with the game's speed, and a
    // speed of 0 holds it. The main timers of the pause-attack and trade route steps add raw time
    // instead.
    scriptManager.RegisterCommand(L"timerate", VX5Serializer<RMScriptCommandTimeRate>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"fog", VX5Serializer<RMScriptCommandFog>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"fadefog", VX5Serializer<RMScriptCommandFadeFog>(), AllowedInSavedGame);
    // This call has no flag although the ones around it do; the comment at the top of the function
    // gives the reason.
    scriptManager.RegisterCommand(L"loadglobals", VX5Serializer<RMScriptCommandLoadGlobals>());
    // A saved script that saved once is written back as done; loading a game from a saved
    // game's script would replace the game that brought it.
    scriptManager.RegisterCommand(L"savegame", VX5Serializer<RMScriptCommandSave>(), AllowedInSavedGame);
    // The script word is "loadgame" although the class is only called Load; "savegame" and its
    // class differ in the same way.
    scriptManager.RegisterCommand(L"loadgame", VX5Serializer<RMScriptCommandLoad>());
    // The texts of news, messages and captions are checked again for the scripts they carry.
    scriptManager.RegisterCommand(L"addnewstag", VX5Serializer<RMScriptCommandAddNewsTag>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"changeseason", VX5Serializer<RMScriptCommandChangeSeason>(),
                                  AllowedInSavedGame);
    // "wait" takes frame time off the days that remain and never looks at the date, so a change of
    // date does not by itself shorten or lengthen a wait that is under way.
    scriptManager.RegisterCommand(L"setday", VX5Serializer<RMScriptCommandSetDay>(), AllowedInSavedGame);
    // The command is written back with the days that remain: "wait 3" saved after one day returns
    // as "wait 2" and does not start over. "wait 0" ends on its first run, because it blocks only
    // while more than 0 days remain. Time beyond the end is dropped: with 0.1 days left, a frame
    // of 0.25 days ends the wait and the other 0.15 is not passed on.
    scriptManager.RegisterCommand(L"wait", VX5Serializer<RMScriptCommandWait>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"message", VX5Serializer<RMScriptCommandMessage>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"setboundary", VX5Serializer<RMScriptCommandSetBoundary>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"clearboundary", VX5Serializer<RMScriptCommandClearBoundary>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"setgamephase", VX5Serializer<RMScriptCommandSetGamePhase>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"errorcaption", VX5Serializer<RMScriptCommandErrorCaption>(), AllowedInSavedGame);
    // Steps such as "tutorialpan" and "tutorialresupply" show their captions themselves and need
    // no line of this kind before them.
    scriptManager.RegisterCommand(L"tutorialcaption", VX5Serializer<RMScriptCommandTutorialCaption>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"newscaption", VX5Serializer<RMScriptCommandNewsCaption>(), AllowedInSavedGame);
    // This class lacks the Command part in its name but is registered like the others, since the
    // serializer takes the class as it is.
    scriptManager.RegisterCommand(L"autosavereport", VX5Serializer<RMScriptAutoSaveReport>(), AllowedInSavedGame);
    // The camera: the report is a development tool; a saved game's camera path must be one of the
    // game's own files (the command checks its name).
    scriptManager.RegisterCommand(L"cameramove", VX5Serializer<RMScriptCommandCamera>(), AllowedInSavedGame);
    // The one camera word without the flag; the camera calls before and after it are open to saved
    // games.
    scriptManager.RegisterCommand(L"camerareport", VX5Serializer<RMScriptCommandCameraReport>());
    scriptManager.RegisterCommand(L"cameratrack", VX5Serializer<RMScriptCommandCameraTrack>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"cameradisable", VX5Serializer<RMScriptCommandCameraDisable>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"cameraclear", VX5Serializer<RMScriptCommandCameraClear>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"cameraforceupdate", VX5Serializer<RMScriptCommandCameraForceUpdate>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"cameraloadpath", VX5Serializer<RMScriptCommandCameraLoadPath>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"camerasavepos", VX5Serializer<RMScriptCommandCameraSavePos>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"camerarecallpos", VX5Serializer<RMScriptCommandCameraRecallPos>(),
                                  AllowedInSavedGame);
    // The word differs from "cameraclear" only in its ending, and the two lead to different
    // classes.
    scriptManager.RegisterCommand(L"cameraclearpos", VX5Serializer<RMScriptCommandCameraClearPos>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"lastknownpos", VX5Serializer<RMScriptCommandLastKnownPos>(),
                                  AllowedInSavedGame);
    // The tutorial's steps: a saved game brings a waiting step back, which starts again from its
    // first run.
    scriptManager.RegisterCommand(L"tutorialpan", VX5Serializer<RMScriptCommandTutorialPan>(),
                                  AllowedInSavedGame);
    // Starting from the first run takes a new angle and zoom and begins both totals at 0. A zoom
    // of 0.2 made before the save is thus lost, and the full 0.25 has to be passed again.
    scriptManager.RegisterCommand(L"tutorialzoomrotate", VX5Serializer<RMScriptCommandTutorialZoomRotate>(),
                                  AllowedInSavedGame);
    // This step does not pause the game itself. If neither pause flag is set when it starts, it
    // ends in its first frame, so whatever pauses the game has to come before it.
    scriptManager.RegisterCommand(L"tutorialunpause", VX5Serializer<RMScriptCommandTutorialUnpause>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"tutorialexit", VX5Serializer<RMScriptCommandTutorialExit>(),
                                  AllowedInSavedGame);
    // A step that comes back after the merge finds "Tarvic" already inside "Wardens", but its
    // timer begins at 0, so caption 1662 stays for the full delay again.
    scriptManager.RegisterCommand(L"tutorialmerge", VX5Serializer<RMScriptCommandTutorialMerge>(),
                                  AllowedInSavedGame);
    // The step disables the player's camera itself on its first run, so it needs no separate
    // camera line before it, and a step brought back from a saved game disables it again.
    scriptManager.RegisterCommand(L"tutorialresupply", VX5Serializer<RMScriptCommandTutorialResupply>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"tutorialdravena", VX5Serializer<RMScriptCommandTutorialDravena>(),
                                  AllowedInSavedGame);
    // Done does not prove that a route exists: the step also ends at once when the farm or the
    // city is not the player's. Script lines after it cannot take the route for granted.
    scriptManager.RegisterCommand(L"tutorialtraderoutefarm",
                                  VX5Serializer<RMScriptCommandTutorialTradeRouteFarm>(), AllowedInSavedGame);
    // As with the farm step, Done can also mean that one of the two cities is not the player's.
    // The timer begins at 0 when the step comes back, so cities already connected wait out the
    // full 10 seconds again.
    scriptManager.RegisterCommand(L"tutorialtraderoutevelmar",
                                  VX5Serializer<RMScriptCommandTutorialTradeRouteVelmar>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"tutorialconstruct", VX5Serializer<RMScriptCommandTutorialConstruct>(),
                                  AllowedInSavedGame);
    // This step needs a live enemy among the tracked enemy alerts from its first Step on; without
    // one it returns CannotAct instead of waiting for an alert to appear. A script should reach it
    // only once there is such an enemy.
    scriptManager.RegisterCommand(L"tutorialpauseattack", VX5Serializer<RMScriptCommandTutorialPauseAttack>(),
                                  AllowedInSavedGame);
    // Factions and the AI
    scriptManager.RegisterCommand(L"addmigrants", VX5Serializer<RMScriptCommandAddMigrants>(),
                                  AllowedInSavedGame);
    // The calls of this group, down to "setalliance", all carry the flag, while the AI words of
    // the next group carry none. The group a new AI word is put in should match whether a saved
    // game may use it.
    scriptManager.RegisterCommand(L"setfaction", VX5Serializer<RMScriptCommandSetFaction>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"capture", VX5Serializer<RMScriptCommandCapture>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"enableai", VX5Serializer<RMScriptCommandEnableAI>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"addfactiontarget", VX5Serializer<RMScriptCommandAddFactionTarget>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"addoffensegoal", VX5Serializer<RMScriptCommandAddOffenseGoal>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"cancelgoal", VX5Serializer<RMScriptCommandCancelGoal>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"createtaskforce", VX5Serializer<RMScriptCommandCreateTaskForce>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"pauseai", VX5Serializer<RMScriptCommandPauseAI>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"setalliance", VX5Serializer<RMScriptCommandSetAlliance>(),
                                  AllowedInSavedGame);
    // Debugging the AI and the game
    // Development tools: none of them is a saved game's, so no saved game brings one back.
    scriptManager.RegisterCommand(L"debugbrigadegoal", VX5Serializer<RMScriptCommandDebugBrigadeGoal>());
    // This word and "debugfactiongoal" below differ only by "target" and lead to two classes, so a
    // slip in either one still names a registered command.
    scriptManager.RegisterCommand(L"debugfactiontargetgoal",
                                  VX5Serializer<RMScriptCommandDebugFactionTargetGoal>());
    scriptManager.RegisterCommand(L"debugaigoal", VX5Serializer<RMScriptCommandDebugAIGoal>());
    scriptManager.RegisterCommand(L"debugfactiongoal", VX5Serializer<RMScriptCommandDebugFactionGoal>());
    scriptManager.RegisterCommand(L"debugbrigadeformation",
                                  VX5Serializer<RMScriptCommandDebugBrigadeFormation>());
    // The group comments divide only the source text. All words go into one table, so a short,
    // general word like this one is taken for every other group as well.
    scriptManager.RegisterCommand(L"draw", VX5Serializer<RMScriptCommandDraw>());
    scriptManager.RegisterCommand(L"dump", VX5Serializer<RMScriptCommandDump>());
    scriptManager.RegisterCommand(L"listactions", VX5Serializer<RMScriptCommandListActions>());
    scriptManager.RegisterCommand(L"buildingstage", VX5Serializer<RMScriptCommandBuildingStage>());
    // Another class without Command in its name; the word in the script follows the class name
    // without its RMScript prefix.
    scriptManager.RegisterCommand(L"launchwei", VX5Serializer<RMScriptLaunchWei>());
    scriptManager.RegisterCommand(L"clipping", VX5Serializer<RMScriptCommandClipping>());
    scriptManager.RegisterCommand(L"reloadentities", VX5Serializer<RMScriptCommandReloadEntities>());
    scriptManager.RegisterCommand(L"reloadtextures", VX5Serializer<RMScriptCommandReloadTextures>());
    scriptManager.RegisterCommand(L"debugunitstance", VX5Serializer<RMScriptCommandDebugUnitStance>());
    scriptManager.RegisterCommand(L"debugpathsearch", VX5Serializer<RMScriptCommandDebugPathSearch>());
    scriptManager.RegisterCommand(L"debugaction", VX5Serializer<RMScriptCommandDebugAction>());
    scriptManager.RegisterCommand(L"debugfontsize", VX5Serializer<RMScriptCommandDebugFontSize>());
    // The word turns the class name round: the script says "editcity", the class is called
    // CityEdit. A search for one does not find the other.
    scriptManager.RegisterCommand(L"editcity", VX5Serializer<RMScriptCommandCityEdit>());
    // The last call of the run without flags that began with "debugbrigadegoal". A command added
    // between the two should leave the flag out as well, or the comment above the run no longer
    // holds.
    scriptManager.RegisterCommand(L"setgamma", VX5Serializer<RMScriptSetGamma>());
    // Economy, cities and generals
    scriptManager.RegisterCommand(L"awardgold", VX5Serializer<RMScriptCommandAwardGold>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"addcargo", VX5Serializer<RMScriptCommandAddCargo>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"levelupwindow", VX5Serializer<RMScriptCommandLevelUpWindow>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"generalpool", VX5Serializer<RMScriptCommandGeneralPool>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"addgeneral", VX5Serializer<RMScriptCommandAddGeneral>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"rewardore", VX5Serializer<RMScriptCommandRewardOre>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"changecitypop", VX5Serializer<RMScriptCommandChangeCityPop>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"buildcatapults", VX5Serializer<RMScriptCommandBuildCatapults>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"buildtriremes", VX5Serializer<RMScriptCommandBuildTriremes>(), AllowedInSavedGame);
    // Quests, tips and the encyclopedia
    scriptManager.RegisterCommand(L"discoverobjective", VX5Serializer<RMScriptCommandDiscoverObjective>(),
                                  AllowedInSavedGame);
    // Registered apart from "discoverobjective", with a class of its own, so a script has to name
    // the one it means.
    scriptManager.RegisterCommand(L"showobjective", VX5Serializer<RMScriptCommandShowObjective>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"pedia", VX5Serializer<RMScriptCommandPedia>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"showtip", VX5Serializer<RMScriptCommandShowTip>(), AllowedInSavedGame);
    scriptManager.RegisterCommand(L"tracktask", VX5Serializer<RMScriptCommandTrackTask>(), AllowedInSavedGame);
    // Sounds and music
    // A saved game may play a sound of the game folder and steer the music; reloading, mixing and
    // the sound cache are tools for tuning the sound, not a saved game's.
    scriptManager.RegisterCommand(L"playsound", VX5Serializer<VX5ScriptCommandPlaySound>(), AllowedInSavedGame);
    // Flags change several times within this group: the four calls from here to "solo" have none,
    // the two music calls after them do, and the two for the sound cache again have none. A new
    // call cannot simply copy its neighbour.
    scriptManager.RegisterCommand(L"soundreload", VX5Serializer<RMScriptCommandSoundReload>());
    scriptManager.RegisterCommand(L"soundvolume", VX5Serializer<RMScriptCommandSoundVolume>());
    // "mute" and "solo" drop the Sound part of their class names, while "soundreload" and
    // "soundvolume" keep it.
    scriptManager.RegisterCommand(L"mute", VX5Serializer<RMScriptCommandSoundMute>());
    scriptManager.RegisterCommand(L"solo", VX5Serializer<RMScriptCommandSoundSolo>());
    // The flag returns for the two music words because a saved game may steer the music, as the
    // comment above the group says.
    scriptManager.RegisterCommand(L"musicoverrideintensity", VX5Serializer<RMScriptCommandMusicOverrideIntensity>(),
                                  AllowedInSavedGame);
    scriptManager.RegisterCommand(L"musicsetsection", VX5Serializer<RMScriptCommandMusicSetSection>(),
                                  AllowedInSavedGame);
    // Neither this call nor the next has the flag, so a script from a saved game can neither write
    // nor read the sound cache through these words.
    scriptManager.RegisterCommand(L"savesoundcache", VX5Serializer<RMScriptCommandSaveSoundCache>());
    scriptManager.RegisterCommand(L"loadsoundcache", VX5Serializer<RMScriptCommandLoadSoundCache>());
}

// Null from the start of the program, before any constructor of a global object runs, so code that
// reads it must expect null until a game is assigned. A raw pointer does not keep its game alive:
// it has to be cleared or replaced before that game is destroyed.
RMGame* g_scriptCommandGame = nullptr;
// True from the start of the program. There is one flag for the whole process and not one for each
// game, so a value set during one game is still there for the next unless something sets it again.
bool g_fogOfWar = true;

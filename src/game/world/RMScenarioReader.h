// RMScenarioReader: reads the running game from a "scenario" element, step by step in the document's reading
// order.
#pragma once

#include <cstdint>

class RMCmdObjectIndex;
class RMGame;
class RMScenarioChildren;
class VX5XMLTree;

/*
 One use per load, after the game was cleared. The steps: the version check; difficulty, phase
 and building permissions; the play clock; season part, time and the terrain's season position;
 factions and the player faction; regions; cities and buildings (found among the map's); the
 pressure plates, bound; brigades (made) and their cross references (containers, links,
 commands); the AI task forces; the dynamic plates bound again now that their brigades exist; general pool; trade
 routes; raid nodes; camera; quests; scripts (in saved-game mode, RMSavedLinkFilter
 and VX5ScriptManager::Restore); the campaign flags; tips; quick-select groups; the AI goals; boundary; each
 faction's income and tallies; the vector map's control mesh; messages (their links checked first).

 Values with a default take it first; of several elements of one name the last wins. Errors are
 VX5Exception (source RMGame) and end the reading at that element; what was read stays.
*/
class RMScenarioReader
{
public:
    explicit RMScenarioReader(RMGame& game) : m_game(game) {}

    void Read(const VX5XMLTree& element);

    // Refuses a document newer than 1.1 with "This savegame requires Quendral ver. %d.%d or
    // greater to play."; a document without versions counts as 1.0. Reads nothing else.
    static void CheckVersion(const VX5XMLTree& element);
    // The terrain engine's season position of a game day in a year of daysInYear days: 3.5 at
    // the start of the year, rising to just under 4.0 at an eighth of it, then 0.0 upward.
    static float SeasonPosition(float day, float daysInYear);

private:
    // The steps read the root's children through its filing by name (children) and the keys with
    // a default from the copy of their last elements (settings): no step walks the whole root.
    void ReadCampaign(const VX5XMLTree& settings, const RMScenarioChildren& children);
    void ReadFactions(const VX5XMLTree& settings, const RMScenarioChildren& children);
    // Each "city" and "building" onto the map's holding of its id, found through the index.
    void ReadCities(const RMScenarioChildren& children, const RMCmdObjectIndex& index);
    void ReadBuildings(const RMScenarioChildren& children, const RMCmdObjectIndex& index);
    void ReadBrigades(const RMScenarioChildren& children);
    // Each "traderoute" into a new route made for a saved game, its ids through the index.
    void ReadTradeRoutes(const RMScenarioChildren& children, const RMCmdObjectIndex& index);
    // Each "aitaskforce" for the faction its "faction" names; one of an unknown faction is logged
    // and skipped, one that fails to load is taken out again before the error goes on.
    void ReadTaskForces(const RMScenarioChildren& children, const RMCmdObjectIndex& index);
    void ReadManagers(const VX5XMLTree& settings, const RMScenarioChildren& children);
    // Each "aigoal" made by its kind (RMAIGoalFactory) for the faction its "faction" names; one of
    // an unknown faction or of a kind this program does not make is logged and skipped.
    void ReadGoals(const RMScenarioChildren& children);
    void ReadMessages(const VX5XMLTree& element, const RMScenarioChildren& children);
    void FinishFactions();

    RMGame& m_game;
};

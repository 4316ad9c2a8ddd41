// RMScenarioWriter: writes the running game as the children of a "scenario" element, in the document's order.
#pragma once

#include <cstdint>

class RMBrigade;
class RMGame;
class VX5XMLTree;

/*
 One use per save. The children come in the document's order: versions, difficulty, phase, the
 two building permissions, play time, season part, time, factions and the player faction,
 regions, cities, buildings, pressure plates, brigades, their cross references (containers,
 links, commands), general pool, trade routes, raid nodes, camera, quests, scripts, the eight
 campaign flags, tips, quick-select groups, the AI goals of the saved kinds (not those that have
 finished, which their faction deletes on its next think), boundary and messages. A value at its
 default is left out ("vermajor" so always). Each object writes its own element content.

 Writing restarts the game's play clock: the time since its start is added to the play time
 first. Errors of the objects' routines (a value without a name) reach the caller.
*/
class RMScenarioWriter
{
public:
    static constexpr uint32_t DocumentMajorVersion = 1;
    static constexpr uint32_t DocumentMinorVersion = 1;
    // The mark of the world-object flag word for a brigade that must stay out of saved games.
    static constexpr uint32_t UnsavedBrigadeFlag = 0x4000;

    explicit RMScenarioWriter(RMGame& game) : m_game(game) {}

    void Write(VX5XMLTree& element);
    // Dummies made for an object and brigades marked unsaved are left out.
    static bool IsSaved(const RMBrigade& brigade);

private:
    void WriteCampaign(VX5XMLTree& element);
    void WriteFactions(VX5XMLTree& element);
    void WriteObjects(VX5XMLTree& element);
    void WriteManagers(VX5XMLTree& element);
    void WriteGoals(VX5XMLTree& element);

    RMGame& m_game;
};

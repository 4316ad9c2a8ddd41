// RMGameSaveReferences: the records of the saved game's cross references and the id index that one load reads
// them through.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class RMBrigade;
class RMCmdObject;
class RMGame;
class VX5XMLTree;

// A brigade riding in a container: "brigade-id", "container-id".
struct BrigadeInContainer
{
    uint32_t brigadeId = 0;
    uint32_t containerId = 0;

    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element);
    // What the record does to a brigade its container has just taken in: it stands where it is
    // (its goal and its centre at its position), takes the region there and, while it has unit
    // entities, each unit takes the container's region and renews its unit-cell registration (a
    // unit aboard leaves its ground cell).
    static void Settle(RMBrigade& brigade);
};

// Two brigades linked in a group: "brigade1-id", "brigade2-id" and "linkdir", the direction from
// brigade 1 by name ("front" 0, "left" 1, "behind" 2, "right" 3).
struct BrigadeLink
{
    static constexpr uint32_t DirectionCount = 4;

    uint32_t brigade1Id = 0;
    uint32_t brigade2Id = 0;
    uint32_t linkDir = 0;

    void Save(VX5XMLTree& element) const;
    // Raises "Unknown brigade link direction: %s" for a name that is none of the four.
    void Load(const VX5XMLTree& element);
    // The name of a direction below DirectionCount.
    static const wchar_t* DirectionName(uint32_t direction);
};

/*
 The commandable objects of the game by id, made once when a load has read its brigades and
 holdings and dropped with the load, so that each record costs one look-up instead of a walk of
 the lists. It answers what RMGame::FindCmdObjectById answers for the lists as they were when it
 was made: brigades, cities, buildings, death piles, cargo piles, raid nodes, the first list that
 holds the id winning.
*/
class RMCmdObjectIndex
{
public:
    using Link = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;

    explicit RMCmdObjectIndex(RMGame& game);

    // The object of that id; an empty link when none had it.
    Link Find(uint32_t id) const;
    // The object of that id as a brigade: null when no object has it; raises "Error loading saved
    // game. Object %d is not a brigade." for an object of another kind.
    RMBrigade* FindBrigade(uint32_t id) const;
    // As FindBrigade for an object of the game's id registry, which raises "Could not find
    // object!" when the id names none.
    static RMBrigade* GetBrigade(const RMGame& game, uint32_t id);

private:
    template <class List> void AddAll(const List& list);

    std::unordered_map<uint32_t, Link> m_objects;
};

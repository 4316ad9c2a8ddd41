// RMRaidNode: a raid node of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <list>

class RMAIGoal;

class VX5TerrainRecordReader;
class VX5XMLTree;

// Stands in for the raid node until the settlements are built: a commandable object of kinds 19
// and 0 (answering the pure operations neutrally) that the game's raid-node list keeps and whose
// update state the game's reset renews. Its map record is not read yet: the reader refuses it.
// Saved state: "id", then the game days of its last raid and last threat, "lastraid" and
// "lastthreat" (0.0 when absent).
class RMRaidNode : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit RMRaidNode(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }

    // A commandable object by class that answers only for its own kind and the world object.
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindRaidNode || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindRaidNode; }
    VX5Vector& GetPosition(VX5Vector& out) const override
    {
        out = position;
        return out;
    }

    void Save(VX5XMLTree& element) const;
    // Reads the two values; the id stays the node's own (the caller found the node by it).
    void Load(const VX5XMLTree& element);
    float GetLastRaid() const { return m_lastRaid; }
    void SetLastRaid(float day) { m_lastRaid = day; }
    float GetLastThreat() const { return m_lastThreat; }
    void SetLastThreat(float day) { m_lastThreat = day; }

    // What the defence managers keep on the node: the objects a raid from it reaches, in map order,
    // its worth and danger with the day they were last worked out, and the raid goal that uses it.
    std::list<Link> nearbyObjects;
    float raidValue = 0.0f;
    float raidThreat = 0.0f;
    float lastEvaluationDay = 0.0f;
    VX5PtrListIterTypes::tracked_iterator<RMAIGoal> raider;

    // The node's place on the map.
    VX5Vector position;
    // Where a raid from the sea puts its force ashore: the position and the path region's id (0
    // for a node without a landing).
    VX5Vector landingPosition;
    uint32_t landingRegionId = 0;
    // The threat a raid expects at the node: the measured one, or the last one met while it
    // fades over the 60 days after the last raid.
    float GetThreat(float today) const;

    void ReadMapRecord(VX5TerrainRecordReader&, uint32_t)
    {
        VX5_THROW(VX5Exception, L"Error loading raid node. Raid node map records cannot be read yet.");
    }

private:
    float m_lastRaid = 0.0f;
    float m_lastThreat = 0.0f;
};

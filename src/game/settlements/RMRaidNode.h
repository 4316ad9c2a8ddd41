// RMRaidNode: a fixed point of the campaign map from which the computer player plans its raids.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <list>
#include <string>

class RMAIGoal;
class RMPathRegion;
class VX5File;
class VX5TerrainRecordReader;
class VX5XMLTree;

/*
 A raid node: a map position in a navigation region, with an optional landing point on a shore
 for raids by sea, the objects a raid from it threatens, and the memory of threat and raid days
 that the computer player keeps on it. It is a commandable object by class, so that the AI and
 the path finder treat it like other map objects, but it answers as a world object of kind 19
 only (never as kind 1): it cannot be selected, commanded or shown, and its command-object
 answers are all empty.

 Its map record (from map version 48) is read whole into locals and checked before anything of it
 is kept, so a refused record leaves the node as it was. A saved game keeps "id", "lastraid" and
 "lastthreat" (each left out at 0.0, read as 0.0 when absent); the evaluation fields are rebuilt
 by the AI. Main thread only.
*/
class RMRaidNode : public RMCmdObject
{
public:
    // The map versions from which raid nodes, and their landing points, are in the file.
    static constexpr uint32_t FirstVersion = 48;
    static constexpr uint32_t LandingVersion = 49;
    // The day of a raid or evaluation that never happened.
    static constexpr float NeverDay = -100.0f;
    // The threat met at the last raid fades out linearly over this many days.
    static constexpr float ThreatMemoryDays = 60.0f;

    explicit RMRaidNode(RMApp* application) : RMWorldObject(application), RMCmdObject(application) {}

    // The map record: id, name, at version 48 an ignored byte, from 49 the landing point and
    // landing region id, then position, region id and the targets by id. Raises
    // "Error loading raid landing region: %d (%.2f, %.2f)" for a nonzero landing region that is no
    // passable shore region outside the cities, "Node target not found: %d" for a target id
    // without a live object, and "Error reading raid node record. ..." for a record cut short or a
    // target count beyond the bytes left; nothing of a refused record is kept.
    void ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version);
    // Writes the record in the layout of version 49; targets that are no longer live are left out.
    void WriteMapRecord(VX5File& out) const;

    // The threat a raid expects at the node on the given day: the larger of the evaluated threat
    // and lastthreat fading over the 60 days after lastraid.
    float GetThreat(float today) const;

    // "id", then "lastraid" and "lastthreat", each left out at 0.0.
    void Save(VX5XMLTree& element) const;
    // Reads the two values; the id stays the node's own (the caller found the node by it).
    void Load(const VX5XMLTree& element);
    float GetLastRaid() const { return m_lastRaid; }
    void SetLastRaid(float day) { m_lastRaid = day; }
    float GetLastThreat() const { return m_lastThreat; }
    void SetLastThreat(float threat) { m_lastThreat = threat; }
    const std::wstring& GetName() const { return m_name; }
    RMPathRegion* GetLandingRegion() const { return m_landingRegion; }

    // The command-object answers: nothing to offer, show or reach.
    void BuildCommandMenu(RMCommandMenu&) override {}
    bool IsAvailable() const override { return true; }
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector&,
                         VX5Vector*) const override
    {
        out = VX5Vector();
    }
    VX5MacroString& GetDisplayName() override;
    VX5MacroString& BuildStatusText(uint32_t line) override;
    void FillPillarPanel(RMEntityGameScene&) override {}
    int32_t GetPortraitSlot() const override { return 0; }
    float GetRangeValue() const override { return 0.0f; }
    VX5Vector GetSizeValue() const override { return VX5Vector(); }
    VX5Vector GetAnchorPoint(int32_t) const override { return position; }
    float GetBrigadeValue() const override { return 0.0f; }
    bool IsWithinRange(float) const override { return false; }

    // The world-object answers: kinds 19 and 0 only.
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
    // The world object's reset, then the evaluation and the raid goal go and lastraid becomes 0.0.
    void ResetUpdateState() override;

    // What the defence managers keep on the node: the objects a raid from it reaches, in map order,
    // its score and cleared value with the day they were last worked out, the threat summed over
    // the targets, and the raid goal that uses it.
    std::list<Link> nearbyObjects;
    float raidValue = 0.0f;
    float evaluationValue = 0.0f;
    float raidThreat = 0.0f;
    float lastEvaluationDay = NeverDay;
    VX5PtrListIterTypes::tracked_iterator<RMAIGoal> raider;

    // The node's place on the map, also its anchor point.
    VX5Vector position;
    // Where a raid from the sea puts its force ashore: the point and the shore region's id (0 for
    // a node without a landing).
    VX5Vector landingPosition;
    uint32_t landingRegionId = 0;

private:
    std::wstring m_name;
    RMPathRegion* m_landingRegion = nullptr;
    float m_lastRaid = NeverDay;
    float m_lastThreat = 0.0f;
};

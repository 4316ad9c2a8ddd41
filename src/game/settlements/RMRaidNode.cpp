// RMRaidNode: the raid node's map record, threat, saved values and empty command-object answers.
#include "game/settlements/RMRaidNode.h"

#include "game/settlements/RMMapRecordText.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32_t TargetIdBytes = 4;

// The record up to its target ids, as read, kept apart until the whole of it is there and checked.
struct NodeRecord
{
    uint32_t id = 0;
    std::string name;
    VX5Vector landing;
    uint32_t landingRegionId = 0;
    VX5Vector position;
    uint32_t regionId = 0;
    // The target ids end the record; their count is checked against the bytes left.
    uint32_t targetCount = 0;
};

VX5Vector ReadPoint(VX5TerrainRecordFields& in)
{
    const float x = in.Float32();
    const float y = in.Float32();
    return VX5Vector(x, y);
}

// The bytes of the numbers between the name and the target ids in a record of the version.
size_t FieldBytes(uint32_t version)
{
    // The landing point and region, or the ignored byte; then the position, the region and the target count.
    const size_t landing = version >= RMRaidNode::LandingVersion ? 8 + 4 : 1;
    return landing + 8 + 4 + 4;
}

NodeRecord ReadRecord(VX5TerrainRecordReader& reader, uint32_t version)
{
    NodeRecord record;
    record.id = reader.UInt32();
    record.name = reader.String();
    // The numbers after the name are taken off the stream in one piece.
    VX5TerrainRecordFields in = reader.Fields(FieldBytes(version));
    if (version >= RMRaidNode::LandingVersion)
    {
        record.landing = ReadPoint(in);
        record.landingRegionId = in.UInt32();
    }
    else
        in.UInt8();
    record.position = ReadPoint(in);
    record.regionId = in.UInt32();
    record.targetCount = in.UInt32();
    if (record.targetCount > reader.BytesLeft() / TargetIdBytes)
        reader.Fail("The target count runs past the end of the record.");
    return record;
}

// A shore a force can land on: land and water, outside the cities, not blocked.
bool IsLandingShore(const RMPathRegion* region)
{
    if (region == nullptr)
        return false;
    const uint32_t flags = region->GetFlags();
    return (flags & RMPathRegion::FlagLand) != 0 && (flags & RMPathRegion::FlagWater) != 0 &&
           (flags & RMPathRegion::FlagCity) == 0 && (flags & RMPathRegion::FlagClosed) == 0;
}
} // namespace

void RMRaidNode::ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    const NodeRecord record = ReadRecord(in, version);
    RMGame* running = GetGame();
    if (running == nullptr)
        VX5_THROW(VX5Exception, L"Error loading raid node. There is no running game.");
    RMGame& game = *running;
    RMPathRegion* landing = nullptr;
    if (record.landingRegionId != 0)
    {
        landing = game.FindPathRegionById(record.landingRegionId);
        if (!IsLandingShore(landing))
            VX5_THROW(VX5Exception, VX5FormatString("Error loading raid landing region: %d (%.2f, %.2f)",
                                                    record.landingRegionId, record.landing.x, record.landing.y));
    }
    // Each target is looked up as its id is read, into a list of its own until all are found.
    std::list<Link> targets;
    for (uint32_t k = 0; k < record.targetCount; ++k)
    {
        const uint32_t id = in.UInt32();
        Link target = game.FindCmdObjectById(id);
        if (target.Get() == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Node target not found: %d", id));
        targets.push_back(std::move(target));
    }
    CheckIDConflict(record.id);
    m_name = VX5WidenBytes(record.name);
    landingPosition = record.landing;
    landingRegionId = record.landingRegionId;
    m_landingRegion = landing;
    position = record.position;
    region = game.FindPathRegionById(record.regionId);
    nearbyObjects = std::move(targets);
}

void RMRaidNode::WriteMapRecord(VX5File& out) const
{
    out.WriteUInt32(GetID());
    out.WriteString(RMNarrowBytes(m_name));
    out.WriteFloat(landingPosition.x);
    out.WriteFloat(landingPosition.y);
    out.WriteUInt32(landingRegionId);
    out.WriteFloat(position.x);
    out.WriteFloat(position.y);
    out.WriteUInt32(region != nullptr ? region->GetID() : 0);
    std::vector<uint32_t> live;
    for (const Link& target : nearbyObjects)
        if (const RMCmdObject* object = target.Get())
            live.push_back(object->GetID());
    out.WriteUInt32(static_cast<uint32_t>(live.size()));
    for (const uint32_t id : live)
        out.WriteUInt32(id);
}

float RMRaidNode::GetThreat(float today) const
{
    const float fading = std::max(0.0f, ThreatMemoryDays - (today - m_lastRaid)) / ThreatMemoryDays;
    return std::max(raidThreat, m_lastThreat * fading);
}

void RMRaidNode::Save(VX5XMLTree& element) const
{
    uint32_t id = GetID();
    float lastRaid = m_lastRaid;
    float lastThreat = m_lastThreat;
    // The id is an attribute, as for the holdings; the game reads a child too, from older saves.
    VX5Serializer<uint32_t>().Bind(id)->SaveAttribute(L"id", element);
    // A value at its default (0.0) is left out: the reader gives it back.
    if (lastRaid != 0.0f)
        VX5Serializer<float>().Bind(lastRaid)->SaveChild(L"lastraid", element);
    if (lastThreat != 0.0f)
        VX5Serializer<float>().Bind(lastThreat)->SaveChild(L"lastthreat", element);
}

void RMRaidNode::Load(const VX5XMLTree& element)
{
    float lastRaid = 0.0f;
    float lastThreat = 0.0f;
    VX5Serializer<float>().Bind(lastRaid)->LoadChildren(L"lastraid", element);
    VX5Serializer<float>().Bind(lastThreat)->LoadChildren(L"lastthreat", element);
    // Both are taken only once both are read, so a refused element changes nothing.
    m_lastRaid = lastRaid;
    m_lastThreat = lastThreat;
}

void RMRaidNode::ResetUpdateState()
{
    RMWorldObject::ResetUpdateState();
    raidValue = 0.0f;
    raidThreat = 0.0f;
    raider.Reset();
    m_lastRaid = 0.0f;
}

RMTooltipRecord& RMRaidNode::BuildTooltip(RMEntityGameScene*, uint32_t)
{
    // The article (the record's value) stays as the last builder left it.
    g_cmdObjectTooltip.text.Reset();
    return g_cmdObjectTooltip;
}

VX5MacroString& RMRaidNode::GetDisplayName()
{
    nameText.Reset();
    return nameText;
}

VX5MacroString& RMRaidNode::BuildStatusText(uint32_t line)
{
    VX5MacroString& status = g_statusTexts.at(line);
    status.Reset();
    return status;
}

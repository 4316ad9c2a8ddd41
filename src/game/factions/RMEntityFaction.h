// RMEntityFaction: a faction of the campaign, as far as the running game needs it.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/types/VX5Colour.h"

#include <cstdint>
#include <string>
#include <utility>

/*
 Stands in for the faction until the factions are built: its name (the name of its entity type,
 compared without regard to letter case), the colour of its type (white until set), its number of cities, its per-frame update and the
 filing of a command object under the faction. Until factions are built the update and the
 filing do nothing; the running game owns its factions.
*/
class RMEntityFaction
{
public:
    explicit RMEntityFaction(std::string name) : m_name(std::move(name)) {}
    RMEntityFaction(const RMEntityFaction&) = delete;
    RMEntityFaction& operator=(const RMEntityFaction&) = delete;
    virtual ~RMEntityFaction() = default;

    const std::string& GetName() const { return m_name; }
    const VX5Colour& GetColour() const { return m_colour; }
    void SetColour(const VX5Colour& colour) { m_colour = colour; }
    uint32_t GetCityCount() const { return m_cityCount; }
    void SetCityCount(uint32_t count) { m_cityCount = count; }

    // The per-frame update (frame milliseconds), during play only.
    virtual void Think(float) {}
    // Files the object under its kind; a dead handle is ignored.
    virtual void AddObject(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>&) {}

private:
    std::string m_name;
    VX5Colour m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t m_cityCount = 0;
};

// RMEntityFaction: a faction of the campaign, as far as the running game needs it.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/types/VX5Colour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class RMApp;
class VX5XMLTree;

/*
 Stands in for the faction until the factions are built: its name (the name of its entity type,
 compared without regard to letter case), the colour of its type (white until set), its number of cities, its
 per-frame update and the filing of a command object under the faction. Until factions are built the update
 and the filing do nothing; the running game owns its factions. Saved as the attribute "enttype" with the name
 of its type; the budget and the tallies the saved-game reader asks for are only counted.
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

    // Its position in the game's faction list.
    uint32_t GetIndex() const { return m_index; }
    void SetIndex(uint32_t index) { m_index = index; }

    // The attribute "enttype": the name of its type.
    void Save(VX5XMLTree& element) const;
    // A new faction of the type that "enttype" names. Raises "Entity not found: Faction" when
    // the element has none, or the application's entity manager has no faction type of that name.
    static std::unique_ptr<RMEntityFaction> Load(RMApp* application, const VX5XMLTree& element);
    // Recomputes the daily income and expenses; then the four tallies from its object lists.
    void UpdateIncome() { ++m_incomeUpdates; }
    void RecountRecruits() { ++m_recounts; }
    uint32_t GetIncomeUpdateCount() const { return m_incomeUpdates; }
    uint32_t GetRecountCount() const { return m_recounts; }

private:
    std::string m_name;
    VX5Colour m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t m_cityCount = 0;
    uint32_t m_index = 0;
    uint32_t m_incomeUpdates = 0;
    uint32_t m_recounts = 0;
};

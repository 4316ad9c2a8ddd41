// AITestWorld: a running game with factions made from faction types, a clock the test steps, a game scene, brigades, cities and buildings, for the tests of the factions and the AI.
#pragma once

#include "game/RMGameTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"

#include <memory>
#include <string>
#include <vector>

// Gives the application an entity manager when it has none, and the faction and brigade
// prototypes when the manager lacks them (the prototypes live for the whole test program).
inline VX5EntityManager& AIEntities(RMApp& application)
{
    static RMEntityFactionPrototype factions;
    static RMBrigadePrototype brigades;
    if (application.GetEntityManager() == nullptr)
    {
        auto* entities = new VX5EntityManager();
        application.SetEntityManager(entities);
        entities->Init(&application);
    }
    VX5EntityManager& entities = *application.GetEntityManager();
    if (!entities.HasPrototype(RMEntityFactionPrototype::ClassKeyword))
        entities.RegisterPrototype(&factions, RMEntityFactionPrototype::ClassKeyword);
    if (!entities.HasPrototype(RMBrigadePrototype::ClassKeyword))
        entities.RegisterPrototype(&brigades, RMBrigadePrototype::ClassKeyword);
    return entities;
}

// A new faction of the faction type of that name, made through the entity manager as a game makes
// its factions; a type the manager does not know yet is first made without a definition.
inline std::unique_ptr<RMEntityFaction> AIMakeFaction(RMApp& application, const std::string& typeName)
{
    VX5EntityManager& entities = AIEntities(application);
    const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = typeName};
    if (entities.FindType(spec, RMEntityFactionType::ClassId) == nullptr)
        entities.DefineType(spec);
    return std::unique_ptr<RMEntityFaction>(
        static_cast<RMEntityFaction*>(entities.AddEntity(spec, RMEntityFactionType::ClassId)));
}

// Adds a faction of that type at the end of the game's faction list, with its index set.
inline RMEntityFaction& AIAddFaction(RMApp& application, RMGame& game, const std::string& typeName)
{
    game.GetFactions().push_back(AIMakeFaction(application, typeName));
    RMEntityFaction& faction = *game.GetFactions().back();
    faction.SetIndex(static_cast<uint32_t>(game.GetFactions().size() - 1));
    return faction;
}

// Defines a faction type from its definition keys (XML text); null when none was defined.
inline RMEntityFactionType* AIDefineFactionType(RMApp& application, const std::string& name, const std::string& keys)
{
    VX5EntityManager& entities = AIEntities(application);
    const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(
        &application, "<entity><class>faction</class><type>" + name + "</type>" + keys + "</entity>");
    root->FirstChild("entity");
    const VX5EntitySpec* spec = entities.CreateTypeFromNode(root->CurrentChild(), false);
    return spec != nullptr ? static_cast<RMEntityFactionType*>(entities.FindType(*spec, RMEntityFactionType::ClassId))
                           : nullptr;
}

// A game string table of the test's own in place of the process's while it lives: the articles
// "Wardens" and "Raiders" with their "NAME" and "ADJECTIVE", "Nameless" with only an adjective,
// and the "NAME" of the four hostility grades.
class AIFactionStrings
{
public:
    static constexpr const char* Text = "%%LANGUAGE=en\n"
                                        "%%NAME=Wardens::NAME\n%%STRING=The Wardens\n"
                                        "%%NAME=Wardens::ADJECTIVE\n%%STRING=Warden\n"
                                        "%%NAME=Raiders::NAME\n%%STRING=The Raiders\n"
                                        "%%NAME=Raiders::ADJECTIVE\n%%STRING=Raiding\n"
                                        "%%NAME=Nameless::ADJECTIVE\n%%STRING=Nameless\n"
                                        "%%NAME=FactionHostility_Low::NAME\n%%STRING=Low\n"
                                        "%%NAME=FactionHostility_Med::NAME\n%%STRING=Medium\n"
                                        "%%NAME=FactionHostility_High::NAME\n%%STRING=High\n"
                                        "%%NAME=FactionHostility_VeryHigh::NAME\n%%STRING=Very high\n";

    AIFactionStrings() : m_tables({VX5LanguageGameTable})
    {
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("aifactions.str", Text, "en");
    }

private:
    ScopedLanguageTables m_tables;
};

/*
 The game of RMGameFixture with an entity manager that knows factions and brigades, the faction
 strings of AIFactionStrings, the debugger output captured and the random generator seeded with
 1. The brigades, cities and buildings made here are in the game's lists and belong to the
 fixture, which takes them out of those lists before they go.
*/
class AITestWorld : public RMGameFixture
{
protected:
    AITestWorld()
    {
        AIEntities(*App());
        VX5SRand(1);
    }
    ~AITestWorld() override
    {
        // The factions go first, while the objects they refer to are still whole.
        Game().GetFactions().clear();
        // A test may have taken some out already.
        for (const auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        for (const auto& entry : m_buildingEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        Game().GetBrigades().clear();
        m_brigades.clear();
    }

    VX5EntityManager& Entities() const { return *App()->GetEntityManager(); }

    RMEntityFactionType* DefineFactionType(const std::string& name, const std::string& keys)
    {
        return AIDefineFactionType(*App(), name, keys);
    }
    // Defines a brigade type with no keys but its name.
    void DefineBrigadeType(const std::string& name)
    {
        Entities().DefineType({.className = RMBrigadePrototype::ClassKeyword, .typeName = name});
    }
    RMEntityFaction& AddFaction(const std::string& typeName) { return AIAddFaction(*App(), Game(), typeName); }

    // A brigade of that id in the game's brigade list.
    RMBrigade& AddBrigade(uint32_t id)
    {
        // The game's brigade list takes it as it is made.
        RMBrigade& brigade = *m_brigades.emplace_back(std::make_unique<RMSelfTypedBrigade>(App()));
        brigade.CheckIDConflict(id);
        return brigade;
    }
    // A city and a building of that id in the game's lists.
    RMCity& AddCity(uint32_t id)
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity& city = *m_cities.back();
        city.CheckIDConflict(id);
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }
    RMEntityBuilding& AddBuilding(uint32_t id)
    {
        m_buildings.push_back(std::make_unique<RMStandaloneBuilding>(App()));
        RMEntityBuilding& building = *m_buildings.back();
        building.CheckIDConflict(id);
        m_buildingEntries.push_back(Game().GetBuildings().Add(&building, false));
        return building;
    }
    // The game's reference to the commandable object of that id.
    RMEntityFaction::CmdObjectLink Link(const RMCmdObject& object) const
    {
        return Game().FindCmdObjectById(object.GetID());
    }
    // The game's own entries, as the faction's typed references.
    RMEntityFaction::BrigadeLink BrigadeLink(const RMBrigade& brigade) const
    {
        return Game().FindBrigadeLink(brigade.GetID());
    }

    // The game scene registers itself with the game while it lives.
    std::unique_ptr<RMEntityGameScene> OpenGameScene() { return std::make_unique<RMEntityGameScene>(App()); }
    // The clock, stepped by the test.
    void SetDay(float day) { Game().GetGameTime().SetDay(day); }

    const ScopedDebugCapture& DebugOutput() const { return m_debug; }

private:
    AIFactionStrings m_strings;
    ScopedDebugCapture m_debug;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<std::unique_ptr<RMStandaloneBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
};

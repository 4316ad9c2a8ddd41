// RMBrigadeLeavingFixture: a running game with land and water regions, two factions, brigade, unit, command and pile types in the entity manager, and cities, for the tests of brigades leaving the field.
#pragma once

#include "game/RMLoadedGameBins.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMBrigadeWorldSupport.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCargoPilePrototype.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnitPrototype.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/*
 Land (region 1, medium 1) covers x 0 to 20 of the patch grid, water (region 2, medium 2) x 20 to
 34.56. Faction 0 ("red") is the player's, faction 1 ("blue") a computer side. The entity manager
 holds the brigade types "warband" (every formation kind a line of box slots, units of the unit
 type "warrior" with a foot and a slave mode), "slaves" (units "slaveunit") and "fleet" (a water
 unit), the command type "camp" and the cargo-pile type "supplybagpile". Brigades the tests make
 and the brigades the operations make belong to the fixture.
*/
class RMBrigadeLeavingFixture : public RMUnitFixture
{
protected:
    // Without campCommand the entity manager has no "camp" command type, without slaveTypes no
    // "slaves" brigade type.
    explicit RMBrigadeLeavingFixture(bool campCommand = true, bool slaveTypes = true)
    {
        RMSetLoadedGameBins(Game());
        Box(1, 0x1, 0.0f, 0.0f, 20.0f, 34.56f);
        Box(2, 0x2, 20.0f, 0.0f, 34.56f, 34.56f);
        VX5EntityManager& entities = AIEntities(*App());
        static RMEntityUnitPrototype unitPrototype;
        static RMEntityCommandPrototype commandPrototype;
        static RMEntityCargoPilePrototype pilePrototype;
        if (!entities.HasPrototype(RMEntityUnitPrototype::ClassKeyword))
            entities.RegisterPrototype(&unitPrototype, RMEntityUnitPrototype::ClassKeyword);
        if (!entities.HasPrototype(RMEntityCommandPrototype::ClassKeyword))
            entities.RegisterPrototype(&commandPrototype, RMEntityCommandPrototype::ClassKeyword);
        if (!entities.HasPrototype(RMEntityCargoPilePrototype::ClassKeyword))
            entities.RegisterPrototype(&pilePrototype, RMEntityCargoPilePrototype::ClassKeyword);
        const std::string modes = "<mode><id>foot</id><action actiontype=\"Idle\"/><action actiontype=\"Camp\"/></mode>"
                                  "<mode><id>slave</id><action actiontype=\"SurrenderIdle\"/></mode>";
        m_warrior = DefineUnitType("warrior", modes);
        m_slaveUnit = DefineUnitType("slaveunit", modes);
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        m_warband = &DefineBrigadeType("warband", m_warrior);
        if (slaveTypes)
        {
            m_slaves = &DefineBrigadeType("slaves", m_slaveUnit);
            m_slaves->subclass = RMBrigadeType::SubclassSlave;
        }
        m_fleet = &DefineBrigadeType("fleet", m_warrior);
        m_fleet->waterunit = true;
        if (campCommand)
            RMDefineCommandType(*App(), RMCommandDefinition("camp", "Camp", "Wardens"));
        Define("<entity><class>cargopile</class><type>supplybagpile</type><autodestruct>true</autodestruct></entity>");
    }
    ~RMBrigadeLeavingFixture() override
    {
        // The brigades let their units go before the unit list is cleared; the cities go after.
        m_made.clear();
        m_cities.clear();
    }

    // Defines the type of one definition (an "entity" element as XML text).
    void Define(const std::string& definition) const
    {
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(App(), definition);
        root->FirstChild("entity");
        App()->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
    }
    RMEntityUnitType* DefineUnitType(const std::string& name, const std::string& body) const
    {
        Define("<entity><class>unit</class><type>" + name + "</type>" + body + "</entity>");
        return static_cast<RMEntityUnitType*>(App()->GetEntityManager()->FindType(
            VX5EntitySpec{.className = "unit", .typeName = name}, RMEntityUnitType::ClassId));
    }
    RMBrigadeType& DefineBrigadeType(const std::string& name, RMEntityUnitType* unit) const
    {
        const VX5EntitySpec spec{.className = "brigade", .typeName = name};
        App()->GetEntityManager()->DefineType(spec);
        auto& type = *static_cast<RMBrigadeType*>(App()->GetEntityManager()->FindType(spec, RMBrigadeType::ClassId));
        type.unit = {{unit, 0, 0, 1.0f}};
        type.formation.fill(m_line.get());
        type.defaultformation = 1;
        type.basenumunits = 40;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 1.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 2.0f;
        return type;
    }

    // A brigade of the type and faction at the point facing +y with count units, cached or not.
    RMBrigade& Brigade(RMBrigadeType& type, int32_t faction, uint32_t count, bool cached,
                       const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        RMBrigade& brigade = Adopt(RMMakeBrigade(type).release());
        RMStandBrigade(brigade, faction, count, at);
        if (cached)
            brigade.Cache();
        RMFileWithFaction(brigade);
        return brigade;
    }
    // Takes a brigade that an operation made (null for none) into the fixture's keeping.
    RMBrigade& Adopt(RMBrigade* brigade)
    {
        m_made.emplace_back(brigade);
        return *brigade;
    }
    RMBrigade* Adopt(const RMCmdObject::Link& link)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        if (brigade != nullptr)
            Adopt(brigade);
        return brigade;
    }

    // A city of the faction at the point, in the game's city register.
    RMCity& City(int32_t faction, const VX5Vector& at)
    {
        RMListedCity listed = RMListCity(App(), faction, at, 0x2000 + static_cast<uint32_t>(m_cities.size()));
        RMCity& made = *listed.city;
        m_cityEntries.push_back(listed.entry);
        m_cities.push_back(std::move(listed.city));
        return made;
    }

    static std::string ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "(nothing thrown)";
    }
    static bool IsFiled(const RMEntityFaction& side, const RMBrigade& brigade)
    {
        return side.FindBrigade(brigade.GetID()) == &brigade;
    }
    RMEntityFaction& Side(uint32_t index) const { return *Game().GetFaction(index); }

    static constexpr int32_t Red = 0;
    static constexpr int32_t Blue = 1;

    RMEntityUnitType* m_warrior = nullptr;
    RMEntityUnitType* m_slaveUnit = nullptr;
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    RMBrigadeType* m_warband = nullptr;
    RMBrigadeType* m_slaves = nullptr;
    RMBrigadeType* m_fleet = nullptr;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    // Declared after the cities, so that the brigades go first.
    std::vector<std::unique_ptr<RMBrigade>> m_made;
};

// RMUnitTestSupport: unit entities of hand-written unit types on the patch grid with hand-built regions, with brigades and factions, for the tests of the unit entity.
#pragma once

#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathTestSupport.h"
#include "support/AITestWorld.h"
#include "support/EntityTestSupport.h"
#include "vx5/VX5StringUtils.h"

#include <memory>
#include <string>
#include <vector>

// Units belong to the game's unit list (which destroys them when the fixture clears it); their
// types, brigades and factions to the fixture. Faction 0 ("red") gives skins 2 to 6 to plain
// shields and tints from (0, 0, 0, 1) to (1, 0.5, 0, 1); faction 1 ("blue") skins 10 to 12.
// Brigades whose units move and decide their state stand in a box formation (StandInBox).
class RMUnitFixture : public RMPathGraphFixture
{
protected:
    RMUnitFixture()
    {
        AddFaction("red", "<unitcolour type=\"stringlist\">0, 0, 0, 1, 1, 0.5, 0, 1</unitcolour>"
                          "<unitshields shieldtype=\"normal\" type=\"stringlist\">2, 6</unitshields>");
        AddFaction("blue", "<unitshields shieldtype=\"normal\" type=\"stringlist\">10, 12</unitshields>");
    }
    ~RMUnitFixture() override
    {
        Game().ClearUnits();
        m_brigades.clear();
    }

    void AddFaction(const char* name, const std::string& keys)
    {
        AIDefineFactionType(*App(), name, "<article>Wardens</article>" + keys);
        AIAddFaction(*App(), Game(), name);
    }

    // A unit type of one mode "foot" whose body is given (an Idle action unless told otherwise).
    RMEntityUnitType& Type(const std::string& modeBody = "", bool idle = true, const std::string& typeBody = "")
    {
        const std::string body = "<mode><id>foot</id>" + std::string(idle ? "<action actiontype=\"Idle\"/>" : "") +
                                 modeBody + "</mode>" + typeBody;
        m_definitions.push_back(ParseDefinition(App(), "<entity><class>unit</class><type>soldier</type>" + body + "</entity>"));
        m_types.push_back(std::make_unique<RMEntityUnitType>(App(), m_definitions.back().definition));
        return *m_types.back();
    }
    // A ship type: movement style 2 and a contact shape 1 of radius r (and length).
    RMEntityUnitType& ShipType(float radius = 0.5f, float length = 0.0f)
    {
        return Type(VX5FormatString("<movestyle>ship</movestyle><blockshape><radius>0.3</radius></blockshape>"
                                    "<blockshape stance=\"combat\"><radius>%g</radius><length>%g</length></blockshape>",
                                    radius, length));
    }
    // A new unit of the type, owned by the game's unit list.
    RMEntityUnit& Unit(RMEntityUnitType& type) { return *new RMEntityUnit(&type); }
    // A new unit of a plain type.
    RMEntityUnit& Unit()
    {
        if (m_plainType == nullptr)
            m_plainType = &Type();
        return Unit(*m_plainType);
    }

    // A brigade of a type of its own, of the faction, listed in the game's brigade list.
    RMSelfTypedBrigade& Brigade(int32_t faction = 0)
    {
        m_brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        m_brigades.back()->faction = faction;
        return *m_brigades.back();
    }

    // The spacing of the box formation's columns and rows.
    static constexpr float BoxSpacing = 0.6f;
    // Gives the brigade a box formation of count slots (columns and rows 0.6 apart, centred on the
    // brigade) as its current and its local target formation: a unit's movement step places it by
    // its slot there, and raises for a brigade without one.
    void StandInBox(RMBrigade& brigade, uint32_t count)
    {
        if (m_boxType == nullptr)
        {
            m_boxDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>testbox</type>"
                                                     "<maxcolspacing>0.6</maxcolspacing><rowspaceratio>1.0</rowspaceratio>"
                                                     "<centerformation>true</centerformation></entity>");
            m_boxType = std::make_unique<RMEntityFormationBoxType>(App(), m_boxDefinition.definition);
        }
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_boxType->CreateFormation(count)),
                             RMFormationManager::Current);
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_boxType->CreateFormation(count)),
                             RMFormationManager::LocalTarget);
    }

    // Stands the brigade at the point, facing +x and not moving, in a box formation of count slots
    // (StandInBox) centred there: a unit of slot 0 in a box of one stands at the point.
    void StandAt(RMBrigade& brigade, const VX5Vector& at, uint32_t count = 1)
    {
        brigade.pos = at;
        brigade.goalPos = at;
        brigade.centre = at;
        brigade.dir = VX5Vector(1.0f, 0.0f);
        brigade.goalDir = VX5Vector(1.0f, 0.0f);
        brigade.speed = 0.0f;
        StandInBox(brigade, count);
    }
    // Lists the unit among the brigade's units, standing at the point. The brigade's first unit
    // stands it there (StandAt), so that a unit of slot 0 is at its place and its update leaves it
    // there.
    void Enlist(RMBrigade& brigade, RMEntityUnit& unit, const VX5Vector& at)
    {
        if (brigade.units.empty())
            StandAt(brigade, at);
        unit.SetBrigade(&brigade);
        unit.SetPosition(at);
        brigade.units.emplace_back(unit.GetType(), &unit);
    }
    // The two brigades take each other as their enemy, as their enemy search does on contact, so
    // that their units keep the melee targets they are given.
    static void MakeEnemies(RMBrigade& one, RMBrigade& other)
    {
        one.enemy = other.gameListLink;
        other.enemy = one.gameListLink;
    }

    // Steps the game clock by days of game time.
    void AdvanceDays(float days)
    {
        Game().GetGameTime().Advance(days * Game().GetGameTime().GetMsecInDay());
    }

    AIFactionStrings m_factionStrings;
    // The box formation type, made on first use; declared before the brigades, whose formations
    // go first.
    ParsedDefinition m_boxDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_boxType;
    std::vector<ParsedDefinition> m_definitions;
    std::vector<std::unique_ptr<RMEntityUnitType>> m_types;
    RMEntityUnitType* m_plainType = nullptr;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

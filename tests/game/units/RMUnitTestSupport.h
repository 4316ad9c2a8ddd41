// RMUnitTestSupport: unit entities of hand-written unit types on the patch grid with hand-built regions, with brigades and factions, for the tests of the unit entity.
#pragma once

#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/units/RMEntityUnit.h"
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

    // Steps the game clock by days of game time.
    void AdvanceDays(float days)
    {
        Game().GetGameTime().Advance(days * Game().GetGameTime().GetMsecInDay());
    }

    AIFactionStrings m_factionStrings;
    std::vector<ParsedDefinition> m_definitions;
    std::vector<std::unique_ptr<RMEntityUnitType>> m_types;
    RMEntityUnitType* m_plainType = nullptr;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

// RMCityLifeFixture: the city fixture with a game scene whose message log the tests read, the rebellion buff,
// three factions of their own names and news texts that show every value they are given.
#pragma once

#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMEntityBuff.h"
#include "game/settlements/RMCityFixture.h"
#include "game/world/RMGame.h"
#include "support/AITestWorld.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

/*
 Factions: 0 "neutrals", 1 "wardens" (the player's) and 2 "raiders", named "The Neutrals", "The
 Wardens" and "The Raiders", each offering "spearmen" (1 unit point) and "workers" (none). Every city news entry is "<p>NAME</p>" followed by one element per
 value id, so that a log line shows the entry and each value the city filled in; a city's title
 is "City of NAME". Game days pass by PassDays, on the day counter and the update stamps alike.
*/
class RMCityLifeFixture : public RMCityFixture
{
public:
    // The factions' indices, which the tables of cases name too.
    static constexpr int32_t Neutrals = 0;
    static constexpr int32_t Wardens = 1;
    static constexpr int32_t Raiders = 2;

protected:
    static constexpr const char* NewsEntries[] = {
        "MessageLogCityCaptured",       "MessageLogCityLost",           "MessageLogCityRebelledEnemy",
        "MessageLogCityRebelledFriendly", "MessageLogCityRebelling",    "MessageLogCityRebellionQuelled",
        "MessageLogCityWallsCompleted", "MessageLogCityWallsDismantled", "MessageLogHomelessCity",
        "MessageLogUnitConstructedStart", "MessageLogUnitRecruitedStart"};

    RMCityLifeFixture()
    {
        Game().GetGameTime().SetMsecInDay(1000.0f);
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        std::string content = "%%LANGUAGE=en\n%%NAME=Formatting::CityTitle\n%%STRING=City of %NAME%\n"
                              "%%NAME=MessageLogPopKorthenian\n%%STRING=<b>natives</b>\n"
                              "%%NAME=MessageLogPopMercenary\n%%STRING=<b>foreigners</b>\n"
                              "%%NAME=Neutrals::NAME\n%%STRING=The Neutrals\n"
                              "%%NAME=Neutrals::ADJECTIVE\n%%STRING=Neutral\n"
                              "%%NAME=Raiders::NAME\n%%STRING=The Raiders\n"
                              "%%NAME=Raiders::ADJECTIVE\n%%STRING=Raiding\n";
        for (const char* name : NewsEntries)
            content += std::string("%%NAME=") + name + "\n%%STRING=<p>" + name + "</p>" + Values + "\n";
        strings.LoadLanguageContent("cities.str", content, "en");
        // The factions' articles are texts of the table.
        BrigadeType("spearmen");
        BrigadeType("workers", RMBrigadeType::SubclassNone, 0);
        for (const char* name : {"neutrals", "wardens", "raiders"})
            NamedFaction(name);
        Game().SetPlayerFaction("wardens");
        // The buff of a rebelling city.
        const std::unique_ptr<VX5ConfigNode> buff =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>rebellion</type>");
        m_rebellionBuff = std::make_unique<RMEntityBuffType>(App(), buff.get());
        m_scene = std::make_unique<RMEntityGameScene>(App());
        SetRule("constcityrebeldelay", 10.0f);
        SetRule("constcityrebelhealdays", 4.0f);
        SetRule("constincomepercitypopperday", 1.0f);
        SetRule("constwall1constructdays", 10.0f);
        SetRule("constdestructmult", 2.0f);
    }
    ~RMCityLifeFixture() override
    {
        m_scene.reset();
        // The buffs go while their type is still there.
        for (RMCity* city : Game().GetCities().GetList())
        {
            for (auto& [kind, buff] : city->buffs)
                delete buff;
            city->buffs.clear();
        }
    }

    // A walled city of faction own held by captor (-1 for none) with the population, named Ost,
    // fed, in the game's city list and its faction's books.
    RMCity& LivingCity(int32_t own, int32_t captor, uint32_t population = 125)
    {
        RMCity& city = City();
        city.SetName(L"Ost");
        city.faction = own;
        city.captorFaction = captor;
        city.maxpop = population;
        city.SetPopulation(static_cast<int32_t>(population));
        city.SetWalls(1.0f);
        city.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
        Game().AddObjectToFaction(static_cast<uint32_t>(city.GetControllingFaction()), &city);
        return city;
    }

    void PassDays(float days) { Game().GetGameTime().Advance(days * 1000.0f); }

    // The log lines posted so far: the kind, whether it continues the last line, and its mark-up on
    // one line (a nameless element is written "<>").
    struct LogLine
    {
        uint32_t kind;
        bool continued;
        std::string text;
    };
    std::vector<LogLine> Log() const
    {
        std::vector<LogLine> lines;
        for (const auto& item : m_scene->GetLogMessages())
        {
            std::ostringstream out;
            item.message->WriteText(out, "");
            // On one line, in double quotes.
            std::string text;
            for (const char c : out.str())
                if (c != '\n' && c != '\t')
                    text += c == '\'' ? '"' : c;
            lines.push_back({item.sound, item.continued, text});
        }
        return lines;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;

private:
    static constexpr const char* Values =
        "<i id=\"city\"></i><i id=\"gotoanchor\"></i><i id=\"factionname\"></i><i id=\"factionadjective\"></i>"
        "<i id=\"oldfactionname\"></i><i id=\"income\"></i><i id=\"pop\"></i><i id=\"poptype\"></i>"
        "<i id=\"unittype\"></i><i id=\"unitgroup\"></i><i id=\"selectanchor\"></i><i id=\"homeless\"></i>";

    // A faction of that type name whose article is the name with a capital letter.
    void NamedFaction(std::string name)
    {
        std::string article = name;
        article[0] = static_cast<char>(article[0] - 'a' + 'A');
        RMEntityFactionType* type = AIDefineFactionType(
            *App(), name,
            "<article>" + article + "</article><brigadeent type=\"stringlist\">brigade, spearmen</brigadeent>"
                                    "<brigadeent type=\"stringlist\">brigade, workers</brigadeent>");
        const auto constants = VX5ConfigNode::FromXMLText(App(), "<consthostility>1.0</consthostility>");
        type->LoadConstants(*constants);
        AIAddFaction(*App(), Game(), name);
    }

    std::unique_ptr<RMEntityBuffType> m_rebellionBuff;
};

// RMQuestWorldFixture: a game with holders, brigades, cities and the quest strings, and one objective of the test's own, for the tests of the subtask and reward kinds.
#pragma once

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/quests/RMQuestTestSupport.h"
#include "game/settlements/RMCity.h"

#include <memory>
#include <string>
#include <vector>

/*
 The holding fixture's game (factions "red", the player's, "blue" and "green"; brigade types
 "fighters", "bystanders", "trireme" and the others) with the quest strings and the texts of the
 kinds' errors. LoadTask writes objective "o" with task "t" of the given children, loads it and
 discovers both. Objects are made before the load, so that the kinds' Init finds them.
*/
class RMQuestWorldFixture : public RMQuestFixtureOn<RMCmdObjectHoldingFixture>
{
protected:
    static constexpr int32_t Red = 0;
    static constexpr int32_t Blue = 1;
    static constexpr int32_t Green = 2;

    RMQuestWorldFixture()
    {
        // Loaded afresh for each test (a table takes a file name once), so that these texts win over
        // the sample game's, which other tests load into the same table.
        static int loads = 0;
        VX5Language::FindTable(VX5LanguageGameTable)
                .LoadLanguageContent("questkinds" + std::to_string(++loads) + ".str",
                                     "%%LANGUAGE=en\n"
                                     "%%NAME=Num::4568\n%%STRING=%NAME% has a build subtask already\n"
                                     "%%NAME=Num::4569\n%%STRING=No holding %NAME% to build\n"
                                     "%%NAME=Num::4572\n%%STRING=Nothing bears the tag %NAME%\n"
                                     "%%NAME=Num::4579\n%%STRING=No faction %NAME%\n"
                                     "%%NAME=RewardGoldComplete\n%%STRING=<p>Gold: <b id=\"gold\"/> and <b id=\"gold\"/></p>\n"
                                     "%%NAME=RewardGoldIncomplete\n%%STRING=<p>Will pay <i><b id=\"gold\">+</b></i></p>\n"
                                     "%%NAME=RewardCargoFoodComplete\n%%STRING=<p><b id=\"val\"/> food to <b id=\"object\"/></p>\n"
                                     "%%NAME=RewardCargoFoodIncomplete\n%%STRING=<p>food</p>\n"
                                     "%%NAME=RewardObjectiveComplete\n%%STRING=<p>See <span id=\"objectivelink\"/></p>\n"
                                     "%%NAME=RewardExpandComplete\n%%STRING=<p><b id=\"name\"/> grows</p>\n"
                                     "%%NAME=RewardCaptureComplete\n%%STRING=<p><b id=\"city\"/><a id=\"gotoanchor\">go</a></p>\n"
                                     "%%NAME=RewardGeneralComplete\n%%STRING=<p>General <b id=\"general\"/></p>\n"
                                     "%%NAME=RewardEscortComplete\n%%STRING=<p><a id=\"gotoescortanchor\"><b id=\"escort\"/></a> waits in "
                                     "<a id=\"gotocontaineranchor\"><b id=\"container\"/></a>.</p>\n"
                                     "%%NAME=RewardCaptureIncomplete\n%%STRING=<p>To take</p>\n"
                                     "%%NAME=RewardExpandIncomplete\n%%STRING=<p>To grow</p>\n"
                                     "%%NAME=RewardObjectiveIncomplete\n%%STRING=<p>More to do</p>\n"
                                     "%%NAME=RewardGeneralIncomplete\n%%STRING=<p>A general</p>\n"
                                     "%%NAME=Custom::Gold\n%%STRING=<p>Custom <b id=\"gold\"/></p>\n"
                                     "%%NAME=Titles::Task\n%%STRING=The task\n"
                                     "%%NAME=Titles::Objective\n%%STRING=The objective\n"
                                     "%%NAME=Names::Legion\n%%STRING=The legion\n"
                                     "%%NAME=Hero::NAME\n%%STRING=Hero name\n"
                                     "%%NAME=Hero::TOOLTIP\n%%STRING=Hero tooltip\n"
                                     "%%NAME=Hero::ARTICLETITLE\n%%STRING=Hero article\n"
                                     "%%NAME=Hero\n%%STRING=Hero\n",
                                     "en");
    }
    ~RMQuestWorldFixture() override
    {
        // The subtasks leave the objects they follow while those are still there.
        Quests().Clear();
        for (auto& entry : m_cityEntries)
            Game().GetCities().Remove(entry);
        m_cities.clear();
    }

    // Objective "o" with task "t" of these children, loaded and (unless told) discovered.
    void LoadTask(const std::string& children, bool discover = true)
    {
        LoadQuests({WriteObjective("o.xml", "<objective><name>o</name><title>Titles::Objective</title>"
                                            "<task><name>t</name><title>Titles::Task</title>" +
                                                children + "</task></objective>")});
        if (discover)
            DiscoverAll(L"o");
    }
    // The record of subtask "s" of the task.
    template <class Data> Data& Record(const wchar_t* subtask = L"o.t.s") const
    {
        return dynamic_cast<Data&>(*SubTask<RMQuestSubTask>(subtask).GetRecord());
    }
    bool Tracked() const { return Task(L"o.t").GetRecord()->tracked; }
    bool OnHold(const wchar_t* subtask = L"o.t.s") const
    {
        const auto& held = Quests().GetHoldList();
        return std::find(held.begin(), held.end(), &SubTask<RMQuestSubTask>(subtask)) != held.end();
    }

    // A holder of the faction bearing the tag.
    HoldingObject& Tagged(const std::wstring& tag, int32_t faction = Red)
    {
        HoldingObject& holder = Holder();
        holder.scriptTag = tag;
        holder.faction = faction;
        return holder;
    }
    RMBrigade& TaggedBrigade(const std::wstring& tag, RMBrigadeType& type, int32_t faction = Red, uint32_t units = 1)
    {
        RMBrigade& brigade = Free(type, units);
        brigade.scriptTag = tag;
        brigade.faction = faction;
        return brigade;
    }
    // A city of the faction in the game's city list.
    RMCity& City(const std::wstring& tag, int32_t faction = Red, const std::wstring& name = L"")
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity& city = *m_cities.back();
        city.AssignID(0xFFFF, 0x40000);
        city.scriptTag = tag;
        city.faction = faction;
        city.name = name;
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }

    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<decltype(std::declval<RMGame&>().GetCities().Add(nullptr, false))> m_cityEntries;
};

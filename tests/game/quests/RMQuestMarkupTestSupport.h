// RMQuestMarkupTestSupport: a campaign of two objectives with the strings of the quest texts, and the golden mark-up files the texts are compared with.
#pragma once

#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestTestSupport.h"
#include "support/TestPaths.h"
#include "support/XMLTreeCompare.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/*
 A golden file is one XML document whose root stands for the tree built (a tree without a name);
 elements named "group" stand for the nameless groups that copies of string-table entries make.
 Character data made only of layout white space (spaces, tabs, line breaks) is left out, so the
 files can be indented; the no-break spaces of the quest window stay.
*/
inline std::unique_ptr<VX5XMLTree> GoldenTree(const VX5XMLTree& source, bool root = true)
{
    auto copy = std::make_unique<VX5XMLTree>();
    copy->SetName(root || source.GetName() == L"group" ? std::wstring() : source.GetName());
    for (const auto& [name, value] : source.GetAttributes())
        copy->SetAttribute(std::wstring(name.GetText()), static_cast<VX5XMLDataAny*>(value->Clone()));
    for (const VX5XMLElement* child : source.GetChildren())
    {
        if (const VX5XMLTree* element = child->AsTree())
        {
            copy->AddChild(GoldenTree(*element, false).release());
            continue;
        }
        if (const VX5XMLCData* text = const_cast<VX5XMLElement*>(child)->AsCData())
        {
            const std::wstring_view view = text->text.View();
            if (view.find_first_not_of(L" \t\r\n") == std::wstring_view::npos)
                continue;
        }
        copy->AddChild(child->Clone());
    }
    return copy;
}

inline std::unique_ptr<VX5XMLTree> LoadGolden(const char* name)
{
    VX5XMLTree document;
    document.LoadFile(VX5ToWide(TestDataFile("quests/markup/") + name));
    return GoldenTree(document);
}

// Whether the tree is the golden file's; the failure shows both.
inline testing::AssertionResult MatchesGolden(const char* name, const VX5XMLTree& actual)
{
    const std::unique_ptr<VX5XMLTree> expected = LoadGolden(name);
    testing::AssertionResult same = SameTree(*expected, actual);
    if (!same)
        same << "\n  golden file " << name;
    return same;
}

/*
 The objective "keep" (critical task "walls" of two goals and two rewards, task "gate" of one
 goal, a task "well" without goals or rewards) and the objective "road" with a task "bridge", with
 a game scene whose message log the messages reach.
*/
class RMQuestMarkupFixture : public RMQuestFixture
{
protected:
    static constexpr const char* TextStrings =
        "%%LANGUAGE=en\n"
        "%%NAME=MessageLogObjectiveDiscovered\n%%STRING=<p>Found: <span id='objectivelink'></span></p>\n"
        "%%NAME=MessageLogObjectiveComplete\n%%STRING=<p>Done: <span id='objectivelink'></span></p>"
        "<div id='rewardlist'></div>\n"
        "%%NAME=Objectives::CriticalTitle\n%%STRING=<i>Campaign:</i>\n"
        "%%NAME=Objectives::MoreObjectivesLink\n%%STRING=More objectives\n"
        "%%NAME=Objectives::Keep\n%%STRING=The keep\n"
        "%%NAME=Objectives::KeepWalls\n%%STRING=Mend the <b>walls</b>\n"
        "%%NAME=Objectives::KeepGate\n%%STRING=Guard the gate\n"
        "%%NAME=Objectives::KeepWell\n%%STRING=Dig a well\n"
        "%%NAME=Objectives::Road\n%%STRING=The road\n"
        "%%NAME=Objectives::RoadBridge\n%%STRING=Build the bridge\n"
        "%%NAME=Status::Stones\n%%STRING=Stones\n"
        "%%NAME=Status::Mortar\n%%STRING=<b>Mortar</b>\n"
        "%%NAME=Status::Guard\n%%STRING=Guards\n"
        "%%NAME=Status::Timber\n%%STRING=Timber\n"
        "%%NAME=Rewards::Gold\n%%STRING=<b>100</b> gold\n"
        "%%NAME=Rewards::Men\n%%STRING=Twenty men\n"
        "%%NAME=Rewards::Broken\n%%STRING=<b>broken\n";

    static constexpr const char* Keep =
        "<o><name>keep</name><title>Objectives::Keep</title>"
        "<task><name>walls</name><title>Objectives::KeepWalls</title><critical>true</critical>"
        "<testsimple><name>stones</name><status>Status::Stones</status></testsimple>"
        "<testsimple><name>mortar</name><status>Status::Mortar</status></testsimple>"
        "<testreward><label>gold</label><stringcomplete>Rewards::Gold</stringcomplete></testreward>"
        "<testreward><label>men</label><stringcomplete>Rewards::Men</stringcomplete></testreward></task>"
        "<task><name>gate</name><title>Objectives::KeepGate</title>"
        "<testsimple><name>guard</name><status>Status::Guard</status></testsimple></task>"
        "<task><name>well</name><title>Objectives::KeepWell</title><minsubtaskstocomplete>1</minsubtaskstocomplete>"
        "</task></o>";
    static constexpr const char* Road =
        "<o><name>road</name><title>Objectives::Road</title>"
        "<task><name>bridge</name><title>Objectives::RoadBridge</title><critical>true</critical>"
        "<testsimple><name>timber</name><status>Status::Timber</status></testsimple></task></o>";

    RMQuestMarkupFixture() : m_scene(App())
    {
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("questtexts.str", TextStrings, "en");
    }

    // Loads the two objectives, with the records given as mark-up.
    void LoadCampaign(const std::string& records = std::string())
    {
        LoadQuests({WriteObjective("keep.xml", Keep), WriteObjective("road.xml", Road)}, records);
    }
    // Writes an objective of the test's own and loads it alone.
    void LoadOwn(const std::string& text) { LoadQuests({WriteObjective("own.xml", text)}); }
    RMQuestTestKinds::Simple& Goal(const std::wstring& name) const { return SubTask<RMQuestTestKinds::Simple>(name); }
    // Marks the goal's record complete without running any completion.
    void Finish(const std::wstring& name) const { Goal(name).GetRecord()->complete = true; }
    const std::deque<RMEntityGameScene::MessageLogItem>& Log() const { return m_scene.GetLogMessages(); }
    // Gives the scene the HUD's "Items" with the tracker panel (a page of no font, which keeps its
    // document but lays nothing out) and answers the panel.
    VX5EntityGUIPageLayout& AddTrackerPanel()
    {
        m_panelType = std::make_unique<VX5EntityGUIPageLayoutType>(App(), nullptr);
        auto* items = new VX5EntityGUIWindow(App());
        m_scene.AddChild(items, "Items", 0.0f);
        auto* panel = new VX5EntityGUIPageLayout(m_panelType.get());
        items->AddChild(panel, "QuestTracker", 0.0f);
        return *panel;
    }

    // Before the scene, which holds the panel made of it.
    std::unique_ptr<VX5EntityGUIPageLayoutType> m_panelType;
    RMEntityGameScene m_scene;
};

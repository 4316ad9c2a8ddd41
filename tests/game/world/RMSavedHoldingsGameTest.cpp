// Tests of the holdings in a whole saved game of the sample campaign: written in text and in Fast Infoset and read
// into a fresh game, the holdings come back element by element with the state rebuilt from them (stages, walls,
// terrain cells, faction lists, road grid records, markers and caravans); the text keeps the element order of the
// golden file, independent readers accept it, and the checked-in fixtures load, mend or are refused as they should.
#include "game/world/RMSavedHoldingsGame.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/world/RMScenarioReader.h"
#include "game/world/ScenarioLoadItem.h"
#include "vx5/VX5FileManager.h"
#include "support/FastInfosetPeer.h"
#include "support/TempFolder.h"
#include "support/XMLLint.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr const wchar_t* HoldingElements[] = {L"city", L"building", L"traderoute"};

std::wstring IdOf(const VX5XMLTree& element)
{
    return std::to_wstring(RMLoadSavedObjectId(element));
}

bool IsHolding(const std::wstring& name)
{
    return std::find(std::begin(HoldingElements), std::end(HoldingElements), name) != std::end(HoldingElements);
}

// The holdings' elements of a saved game by name and id, as text.
std::map<std::wstring, std::string> HoldingTexts(const VX5XMLTree& document)
{
    std::map<std::wstring, std::string> texts;
    for (const VX5XMLElement* child : document.GetChildren())
        if (const VX5XMLTree* tree = const_cast<VX5XMLElement*>(child)->AsTree(); tree != nullptr && IsHolding(tree->GetName()))
        {
            std::ostringstream out;
            tree->WriteText(out, "");
            texts[tree->GetName() + L" " + IdOf(*tree)] = out.str();
        }
    return texts;
}

// One line per holding element: its name, then the names of its children in order ("caravan" children too).
std::vector<std::string> HoldingOrder(const VX5XMLTree& document)
{
    std::vector<std::string> lines;
    for (const VX5XMLElement* child : document.GetChildren())
    {
        const VX5XMLTree* tree = const_cast<VX5XMLElement*>(child)->AsTree();
        if (tree == nullptr || !IsHolding(tree->GetName()))
            continue;
        std::string line = VX5ToNarrow(tree->GetName());
        for (const VX5XMLElement* key : tree->GetChildren())
            if (const VX5XMLTree* named = const_cast<VX5XMLElement*>(key)->AsTree())
                line += " " + VX5ToNarrow(named->GetName());
        lines.push_back(line);
    }
    return lines;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<VX5XMLTree> Parsed(const std::string& bytes)
{
    auto document = std::make_unique<VX5XMLTree>();
    std::istringstream in(bytes);
    document->ReadStream(in);
    return document;
}

std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& error)
    {
        return error.what();
    }
    return "(no error)";
}

// What a load rebuilt from the holdings' records, to compare two games by.
struct RebuiltState
{
    std::map<uint32_t, float> stages;
    std::map<uint32_t, std::string> walls;
    std::map<uint32_t, int32_t> holders;
    std::map<uint32_t, std::string> roads;

    bool operator==(const RebuiltState&) const = default;
};

class RMSavedHoldingsGameTest : public RMSavedHoldingsGame
{
protected:
    RebuiltState Rebuilt() const
    {
        RebuiltState state;
        for (RMCity* city : Game().GetCities().GetList())
        {
            state.walls[city->GetID()] = std::to_string(city->walls) + (city->fullWall != nullptr ? " full" : "") +
                                         (city->growingWall != nullptr ? " growing" : "") + " turrets " +
                                         std::to_string(city->turrets.size());
            for (const RMCity::BuildingLink& cluster : city->clusterBuildings)
                if (const RMEntityBuilding* building = cluster.Get())
                    state.stages[building->GetID()] = building->stage;
        }
        for (RMEntityBuilding* building : Game().GetBuildings().GetList())
            state.stages[building->GetID()] = building->stage;
        for (uint32_t index = 0; index < Game().GetFactions().size(); ++index)
        {
            const RMEntityFaction& faction = *Game().GetFactions()[index];
            for (const auto& city : faction.GetCities())
                if (city.IsValid())
                    state.holders[city->GetID()] = static_cast<int32_t>(index);
            for (const auto& building : faction.GetBuildings())
                if (building.IsValid())
                    state.holders[building->GetID()] = static_cast<int32_t>(index);
        }
        for (RMTradeRoute* route : Game().GetTradeRoutes())
        {
            std::string road = "cells " + std::to_string(route->gridcells.size()) + " markers " +
                               std::to_string(route->GetMarkerCount()) + " caravans";
            for (const RMTradeCaravan& caravan : route->GetCaravans())
            {
                const RMBrigade* brigade = caravan.brigade.Get();
                road += " " + (brigade != nullptr ? std::to_string(brigade->GetID()) : std::string("none"));
                road += brigade != nullptr && brigade->tradeRouteLink.Get() == route ? "+" : "-";
            }
            state.roads[route->GetID()] = road;
        }
        return state;
    }

    // The game saved, read into a fresh game through the scenario step from a file in the given form.
    void ReloadFresh(const VX5XMLTree& saved, bool asText)
    {
        std::ostringstream file;
        if (asText)
            saved.WriteText(file, "");
        else
            saved.WriteFastInfoset(file);
        m_folder.Write("reload.xml", file.str());
        FreshMap();
        Game().LoadState(*Parsed(file.str()));
    }

    TempFolder m_folder;
};

class RMSavedHoldingsRoundTrip : public RMSavedHoldingsGameTest, public testing::WithParamInterface<bool>
{
};

TEST_P(RMSavedHoldingsRoundTrip, ShouldBringBackEveryHoldingElementAndTheStateRebuiltFromIt)
{
    Play();
    const std::unique_ptr<VX5XMLTree> first = Saved();
    const RebuiltState before = Rebuilt();
    const std::map<std::wstring, std::string> written = HoldingTexts(*first);
    ASSERT_FALSE(written.empty());

    ReloadFresh(*first, GetParam());

    EXPECT_EQ(written, HoldingTexts(*Saved()));
    const RebuiltState after = Rebuilt();
    EXPECT_EQ(before.stages, after.stages);
    EXPECT_EQ(before.walls, after.walls);
    EXPECT_EQ(before.holders, after.holders);
    EXPECT_EQ(before.roads, after.roads);
    // Every holding shows its ground again: its revealed cells are fresh from the load on.
    const float today = Game().GetGameTime().GetDay();
    for (RMEntityBuilding* building : Game().GetBuildings().GetList())
    {
        EXPECT_FALSE(building->revealPending) << building->GetID();
        EXPECT_EQ(today, building->lastrevealday) << building->GetID();
    }
    for (RMCity* city : Game().GetCities().GetList())
        EXPECT_GT(city->GetRevealCount(city->GetControllingFaction() == static_cast<int32_t>(Game().GetPlayerFaction())),
                  0u)
            << city->GetID();

    // What the records say, seen from the game's side.
    const RMCity* fellhold = City(Fellhold);
    ASSERT_NE(nullptr, fellhold);
    EXPECT_EQ(static_cast<int32_t>(Game().GetPlayerFaction()), fellhold->GetControllingFaction());
    EXPECT_TRUE(fellhold->GetRebelling());
    EXPECT_FLOAT_EQ(0.5f, City(Korthen)->walls);
    EXPECT_NE(nullptr, City(Korthen)->growingWall) << "half-built walls show their growing wall";
    ASSERT_NE(nullptr, Farm());
    EXPECT_FLOAT_EQ(0.6f, Farm()->activeburnlevel);
    EXPECT_FLOAT_EQ(35.0f, Farm()->hitpoints);
    const RMTradeRoute* building = OtherRoute();
    ASSERT_NE(nullptr, building);
    EXPECT_EQ(RMTradeRoute::StateBuilding, building->GetState());
    EXPECT_FLOAT_EQ(0.4f, building->build);
    EXPECT_FALSE(building->gridcells.empty());
    const RMTradeRoute* active = Route(Road);
    ASSERT_NE(nullptr, active);
    EXPECT_EQ(RMTradeRoute::StateActive, active->GetState());
    EXPECT_EQ(Caravans, active->GetCaravans().size());
    // A loaded road is idle until its holdings ask it for food again.
    EXPECT_EQ(0.0f, active->transferrate);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMSavedHoldingsRoundTrip, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Text" : "FastInfoset"); });

TEST_F(RMSavedHoldingsGameTest, ShouldWriteTheHoldingsInTheOrderOfTheGoldenFile)
{
    Play();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    std::ifstream golden(FixtureDir() / "holdings-order.txt");
    ASSERT_TRUE(golden.is_open());
    std::vector<std::string> expected;
    for (std::string line; std::getline(golden, line);)
        if (!line.empty())
            expected.push_back(line);
    EXPECT_EQ(expected, HoldingOrder(*saved));
}

TEST_F(RMSavedHoldingsGameTest, ShouldWriteAGameThatIndependentReadersAccept)
{
    Play();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    if (!XMLLintInstalled())
        GTEST_FAIL() << "xmllint is not installed";
    m_folder.Write("holdings.xml", TextOf(*saved));
    EXPECT_TRUE(RunXMLLint({"--noout"}, m_folder.Path() / "holdings.xml").succeeded);
    EXPECT_TRUE(RunXMLLint({"--noout"}, FixtureDir() / "holdings.xml").succeeded);
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    std::ostringstream encoded;
    saved->WriteFastInfoset(encoded);
    const std::string decoded = FastInfosetPeerDecode(encoded.str());
    for (const wchar_t* name : HoldingElements)
        EXPECT_NE(std::string::npos, decoded.find("<" + VX5ToNarrow(name) + " id=\"")) << VX5ToNarrow(name);
    EXPECT_NE(std::string::npos, decoded.find("<caravan>"));
}

// The checked-in fixture of this game loads into a fresh game and is written again as it was read.
TEST_F(RMSavedHoldingsGameTest, ShouldLoadTheCheckedInFixtureAndWriteItsHoldingsAgain)
{
    const std::unique_ptr<VX5XMLTree> fixture = Parsed(ReadFile(FixtureDir() / "holdings.xml"));
    ASSERT_FALSE(HoldingTexts(*fixture).empty());
    FreshMap();
    Game().LoadState(*fixture);
    // Both through the text form: the reader keeps the writer's indentation as text.
    EXPECT_EQ(HoldingTexts(*fixture), HoldingTexts(*Parsed(TextOf(*Saved()))));
}

// As a game start chooses its scenario: a saved game named on the command line is read in place of the campaign.
TEST_F(RMSavedHoldingsGameTest, ShouldLoadTheSavedGameNamedOnTheCommandLine)
{
    Play();
    Game().SaveGame(L"captured", true);
    const std::map<std::wstring, std::string> written = HoldingTexts(*Saved());
    const RebuiltState before = Rebuilt();
    const std::wstring path = RMGame::ChooseScenarioPath(
        {L"quendral", L"captured"}, [](const std::wstring&) { return false; },
        m_application->GetFileManager()->GetSavedGamesFolder());
    ASSERT_EQ(VX5ToWide(Game().GetSavedGamePath(L"captured")), path);

    FreshMap();
    ScenarioLoadItem item(m_application.get(), path);
    for (int step = 0; step < 100 && !item.IsDone(); ++step)
        item.Step(nullptr);
    ASSERT_TRUE(item.IsDone());
    EXPECT_EQ(written, HoldingTexts(*Saved()));
    const RebuiltState after = Rebuilt();
    EXPECT_EQ(before.holders, after.holders);
    EXPECT_EQ(before.roads, after.roads);
}

// A hostile fixture: a copy of the fixture game with one value changed, as the writer below makes it. Mended ones
// load with the value kept within the game's limits; refused ones stop the load with their message.
struct HostileCase
{
    const char* file;
    const char* error;
    // What the mended load keeps (Korthen, Fellhold, the farm); null for a refused one.
    std::function<bool(const RMCity&, const RMCity&, const RMEntityBuilding&)> mended;
};

class RMSavedHoldingsHostile : public RMSavedHoldingsGameTest, public testing::WithParamInterface<HostileCase>
{
};

TEST_P(RMSavedHoldingsHostile, ShouldMendOrRefuseTheRecordWithItsMessage)
{
    const HostileCase& c = GetParam();
    const std::unique_ptr<VX5XMLTree> document = Parsed(ReadFile(FixtureDir() / c.file));
    FreshMap();
    EXPECT_EQ(c.error, ErrorOf([&] { Game().LoadState(*document); }));
    if (c.mended)
    {
        ASSERT_NE(nullptr, City(Korthen));
        ASSERT_NE(nullptr, City(Fellhold));
        EXPECT_TRUE(c.mended(*City(Korthen), *City(Fellhold), *Farm()));
        // The mended game plays on: its holdings update without a range error.
        EXPECT_NO_THROW(Farm()->CheckStageRange());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMSavedHoldingsHostile,
    testing::Values(
        HostileCase{"hostile-negative-stage.xml", "(no error)",
                    [](const RMCity&, const RMCity&, const RMEntityBuilding& farm) { return farm.stage == 0.0f; }},
        HostileCase{"hostile-supplylevel.xml", "(no error)",
                    [](const RMCity& korthen, const RMCity&, const RMEntityBuilding&)
                    { return korthen.supplylevel == RMCity::StockpileLevels - 1; }},
        HostileCase{"hostile-maxpop-zero.xml", "(no error)",
                    [](const RMCity&, const RMCity& fellhold, const RMEntityBuilding&)
                    { return fellhold.maxpop == 1u && fellhold.totnatpop == 1u; }},
        HostileCase{"hostile-totnatpop.xml", "(no error)",
                    [](const RMCity&, const RMCity& fellhold, const RMEntityBuilding&)
                    { return fellhold.maxpop > 1u && fellhold.totnatpop == fellhold.maxpop; }},
        HostileCase{"hostile-taken-node.xml",
                    "Error loading trade route. Building already has a trade route. 4100", nullptr},
        HostileCase{"hostile-caravan-brigade.xml",
                    "Error loading trade route. Could not caravan brigade (999999).", nullptr},
        HostileCase{"hostile-unknown-building.xml", "Unable to load buildings: 32000", nullptr}),
    [](const testing::TestParamInfo<HostileCase>& info)
    {
        std::string name = info.param.file;
        name = name.substr(8, name.size() - 12);
        std::erase(name, '-');
        return name;
    });

// The element of that name and id among the document's children (or of its first child of that name inside it).
VX5XMLTree* FindRecord(VX5XMLTree& document, const wchar_t* name, const std::wstring& id)
{
    for (VX5XMLElement* child : document.GetChildren())
        if (VX5XMLTree* tree = child->AsTree(); tree != nullptr && tree->GetName() == name && IdOf(*tree) == id)
            return tree;
    return nullptr;
}

// Sets the key of the record to the text, replacing its value or adding it.
void SetKey(VX5XMLTree& record, const wchar_t* key, const wchar_t* text)
{
    VX5XMLTree* found = nullptr;
    for (VX5XMLElement* child : record.GetChildren())
        if (VX5XMLTree* tree = child->AsTree(); tree != nullptr && tree->GetName() == key && found == nullptr)
            found = tree;
    if (found == nullptr)
    {
        record.AddChild(new VX5XMLTree(key, new VX5XMLCData(text)));
        return;
    }
    found->Clear();
    found->AddChild(new VX5XMLCData(text));
}

// The fixtures: the played game and its hostile copies, each written by the game's own writer. The holdings of the
// checked-in files are what the writer makes of the game now; with QUENDRAL_WRITE_SAVED_GAMES naming a folder
// (tools/make-saved-game-fixtures.sh sets it) the files are written there.
TEST_F(RMSavedHoldingsGameTest, ShouldMatchTheFixturesThatTheWriterMakesOfThePlayedGame)
{
    Play();
    const std::unique_ptr<VX5XMLTree> played = Saved();
    const std::wstring buildingId = std::to_wstring(OtherRoute()->GetID());
    const std::wstring activeId = std::to_wstring(Road);
    const std::wstring fellholdPopulation = std::to_wstring(City(Fellhold)->maxpop + 50);
    using Edit = std::function<void(VX5XMLTree&)>;
    const std::vector<std::pair<std::string, Edit>> files = {
        {"holdings.xml", [](VX5XMLTree&) {}},
        {"hostile-negative-stage.xml",
         [](VX5XMLTree& d) { SetKey(*FindRecord(d, L"building", std::to_wstring(FarmId)), L"stage", L"-2"); }},
        {"hostile-supplylevel.xml",
         [](VX5XMLTree& d) { SetKey(*FindRecord(d, L"city", std::to_wstring(Korthen)), L"supplylevel", L"7"); }},
        {"hostile-maxpop-zero.xml",
         [](VX5XMLTree& d) { SetKey(*FindRecord(d, L"city", std::to_wstring(Fellhold)), L"maxpop", L"0"); }},
        {"hostile-totnatpop.xml",
         [&](VX5XMLTree& d)
         { SetKey(*FindRecord(d, L"city", std::to_wstring(Fellhold)), L"totnatpop", fellholdPopulation.c_str()); }},
        {"hostile-taken-node.xml",
         [&](VX5XMLTree& d) { SetKey(*FindRecord(d, L"traderoute", buildingId), L"startnodeid", L"4100"); }},
        {"hostile-caravan-brigade.xml",
         [&](VX5XMLTree& d)
         { SetKey(*FindRecord(d, L"traderoute", activeId)->FindChild(L"caravan", false), L"brigadeid", L"999999"); }},
        {"hostile-unknown-building.xml",
         [](VX5XMLTree& d) { d.AddChild(new VX5XMLTree(L"building", new VX5XMLTree(L"id", new VX5XMLCData(L"32000")))); }},
    };
    const char* target = std::getenv("QUENDRAL_WRITE_SAVED_GAMES");
    for (const auto& [file, edit] : files)
    {
        std::unique_ptr<VX5XMLTree> document(played->Clone());
        edit(*document);
        const std::string text = TextOf(*document);
        if (target != nullptr && *target != '\0')
            std::ofstream(fs::path(target) / file, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(HoldingTexts(*Parsed(text)), HoldingTexts(*Parsed(ReadFile(FixtureDir() / file)))) << file;
    }
    if (target != nullptr && *target != '\0')
    {
        std::ofstream order(fs::path(target) / "holdings-order.txt", std::ios::trunc);
        for (const std::string& line : HoldingOrder(*played))
            order << line << "\n";
    }
}
} // namespace

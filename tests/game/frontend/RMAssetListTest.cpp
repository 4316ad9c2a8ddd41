// Tests of the asset list: which objects it gathers and what their rows say, its settings, sorting, tabs, clicks and pages.
#include "game/frontend/RMAssetList.h"

#include "game/app/RMSettings.h"
#include "game/frontend/RMAssetRowGatherer.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMHoldingKindsFixture.h"
#include "game/world/RMTooltipRecord.h"
#include "support/TestPaths.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t AssetSlot = RMDialogManager::AssetListSlot;
// The faction the lists are gathered for. Objects made for the other faction serve to show that
// they are left out.
constexpr uint32_t Player = 1;
constexpr uint32_t Other = 0;

// Formats that show which of them was used and where each part went.
constexpr const char* FormatStrings = "%%LANGUAGE=en\n"
                                      "%%NAME=AssetList::FormatClassAndName\n%%STRING=[%CLASS%|%NAME%]\n"
                                      "%%NAME=AssetList::FormatClass\n%%STRING=[%CLASS%]\n"
                                      "%%NAME=AssetList::FormatStationGarrisoned\n%%STRING={%TYPE%:%NAME%}\n"
                                      "%%NAME=AssetListTest::OwnName\n%%STRING=Old Guard\n";

// Looks up a string of the game table by name. Expected texts built with it follow the loaded
// language file, so a reworded string doesn't break a test.
std::wstring GameText(const char* name)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}

// The sample game's strings and the asset list's layout over the holdings of the player
// ("Raiders", faction 1) and of the "Wardens".
class RMAssetListTest : public RMHoldingKindsFixture
{
protected:
    // Loads the strings before any window is opened. The formats above go in after the sample
    // language file, and the row tests recognise them by their brackets and braces.
    RMAssetListTest()
    {
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        strings.LoadLanguageContent("assetlist.str", FormatStrings, "en");
        m_host = std::make_unique<RMDialogHost>(*App(), *m_scene);
    }

    RMSettings& Settings() { return App()->GetSettings(); }

    // Opens the asset list through the dialog manager, as the game would, and returns the window
    // that the slot then holds. The cast gives null both when no window was made and when it is of
    // another class. It throws because a fatal gtest assertion can't be used in a function that
    // returns a value.
    RMAssetList& Open()
    {
        RMDialogManager& dialogs = m_scene->GetDialogManager();
        dialogs.OpenDialog(dialogs.GetDialogDef(AssetSlot));
        auto* window = dynamic_cast<RMAssetList*>(dialogs.GetDialogDef(AssetSlot).window);
        if (window == nullptr)
            throw std::runtime_error("no asset list");
        return *window;
    }

    // Gathers straight from the game without a window, so the rows come in gathering order, before
    // any sorting.
    std::vector<RMAssetTroopRow> Troops()
    {
        std::vector<RMAssetTroopRow> rows;
        RMAssetRowGatherer::GatherTroops(Game(), rows);
        return rows;
    }
    std::vector<RMAssetBuildingRow> Buildings()
    {
        std::vector<RMAssetBuildingRow> rows;
        RMAssetRowGatherer::GatherBuildings(Game(), rows);
        return rows;
    }

    // A link element of the attribute and value, as a page hands it to its handler.
    static VX5EntityGUIPageLayout::AnchorCallbackStruct Clicked(VX5XMLTree& link, const wchar_t* attribute,
                                                                int32_t value)
    {
        // The returned struct points at the caller's link, so the link must live until the handler
        // has returned. That is why the click helpers below keep it in a local variable and pass
        // the struct on at once.
        link.SetName(L"a");
        link.SetAttribute(attribute, new VX5XMLInt(value));
        return {nullptr, &link};
    }
    static void ClickColumn(RMAssetList& list, int32_t column)
    {
        VX5XMLTree link;
        list.OnColumnClicked(Clicked(link, L"id", column));
    }
    static void ClickTab(RMAssetList& list, int32_t tab)
    {
        VX5XMLTree link;
        list.OnTabClicked(Clicked(link, L"id", tab));
    }
    static VX5EntityGUIPageLayout& Page(RMAssetList& list, const char* name)
    {
        return *list.FindPageLayout(name, false);
    }

    // Made from the application and the scene of the base fixture. As a member of the derived
    // class it is destroyed before the members of the base.
    std::unique_ptr<RMDialogHost> m_host;
};

// Reduces rows to their ids, so that one comparison checks both which rows are there and in what
// order.
std::vector<uint32_t> Ids(const std::vector<RMAssetTroopRow>& rows)
{
    std::vector<uint32_t> ids;
    for (const RMAssetTroopRow& row : rows)
        ids.push_back(row.id);
    return ids;
}

// Views an element as a tree. The cast is needed because AsTree is called on a non-const element;
// the result is const again, so callers can't change the page through it. Null passes through, and
// callers test the result for null to skip what is not a tree.
const VX5XMLTree* Tree(const VX5XMLElement* element)
{
    return element != nullptr ? const_cast<VX5XMLElement*>(element)->AsTree() : nullptr;
}

// A missing attribute gives -1000, a value no test expects, so it shows up as a plain mismatch
// instead of a crash.
int32_t IntOf(const VX5XMLTree& element, const wchar_t* attribute)
{
    const VX5XMLDataAny* value = element.GetAttribute(attribute);
    return value != nullptr ? value->GetInt() : -1000;
}

// The "src" of the last child of the element when it is an image, else empty.
std::wstring TrailingImage(const VX5XMLTree& element)
{
    // Looks at the last child alone, so an image placed before the label text would not count. An
    // element without children gives an empty text.
    const VX5XMLTree* last = element.GetChildren().empty() ? nullptr : Tree(element.GetChildren().back());
    if (last == nullptr || last->GetName() != L"img")
        return {};
    return *last->GetAttribute(L"src")->GetText();
}

// The header's label links (the "a" elements of its paragraph).
std::vector<const VX5XMLTree*> Labels(RMAssetList& list)
{
    // The returned pointers lead into the header page's own document. Tests fetch the labels again
    // after a click instead of keeping the old pointers, because the header changes with the
    // sorting.
    VX5EntityGUIPageLayout& labels = *list.FindPageLayout("ColumnLabels", false);
    const VX5XMLTree* paragraph = labels.GetDocument().FindChild(L"p", true);
    std::vector<const VX5XMLTree*> links;
    if (paragraph != nullptr)
        for (const VX5XMLElement* child : paragraph->GetChildren())
            if (const VX5XMLTree* link = Tree(child); link != nullptr && link->GetName() == L"a")
                links.push_back(link);
    return links;
}
} // namespace

TEST_F(RMAssetListTest, ShouldGatherOnlyThePlayersBrigadesInGoodOrder)
{
    struct Case
    {
        const char* name;
        uint32_t faction;
        uint32_t subclass;
        RMBrigade::BrigadeCaptiveState state;
        bool dummy;
        bool listed;
    };
    // The pairs show what decides. A routing or surrendered brigade is left out, but slaves are
    // listed although their state is not normal either. A caravan is left out by its subclass,
    // while a general stays. The dummy differs from the first case in its flag alone.
    const Case cases[] = {
        {"in good order", Player, RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, false, true},
        {"another faction's", Other, RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, false, false},
        {"a group dummy", Player, RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, true, false},
        {"routing", Player, RMBrigadeType::SubclassNone, RMBrigade::CaptiveRouting, false, false},
        {"surrendered", Player, RMBrigadeType::SubclassNone, RMBrigade::CaptiveSurrendered, false, false},
        {"a caravan", Player, RMBrigadeType::SubclassCaravan, RMBrigade::CaptiveNormal, false, false},
        {"slaves", Player, RMBrigadeType::SubclassNone, RMBrigade::CaptiveSlave, false, true},
        {"a general", Player, RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, false, true},
    };
    std::vector<uint32_t> expected;
    for (const Case& c : cases)
    {
        RMBrigade& brigade = Crew(3, c.subclass, c.state, c.faction);
        brigade.dummy = c.dummy;
        // Asks the filter about the single brigade first. The gathered list is compared at the
        // end, so a failure tells whether the filter or the gathering is wrong.
        EXPECT_EQ(c.listed, RMAssetRowGatherer::IsListed(brigade)) << c.name;
        if (c.listed)
            expected.push_back(brigade.GetID());
    }
    // The ids were collected in the order of creation, so this comparison also fails when the
    // right brigades come in another order.
    EXPECT_EQ(expected, Ids(Troops())) << "in the order of the game's list";
}

TEST_F(RMAssetListTest, ShouldNameABrigadeByItsOwnNameItsRankOrItsClass)
{
    RMCity& home = CityOf(Faction(Player), ++m_nextId, 100);
    home.SetName(L"Ostia");
    RMBrigade& named = Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    // The brigade's name is an index into the game string table, not a text, so the test adds its
    // own string and looks up its index.
    named.name = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("AssetListTest::OwnName");
    RMBrigade& ranked = Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    // A rank needs both the link to a home city and the number within it. Number 1 picks the
    // string "b_second" here. The third brigade has the number but no link, so it falls back to
    // the format with the class alone.
    ranked.home = Link(home);
    ranked.homeCityNumber = 1;
    RMBrigade& plain = Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    plain.homeCityNumber = 1;
    const std::vector<RMAssetTroopRow> rows = Troops();
    ASSERT_EQ(3u, rows.size());
    // The part before the bar is the class, which is empty for these brigades. The bar itself
    // shows that the format with class and name was used, in contrast to the bare brackets of the
    // third row.
    EXPECT_EQ(L"[|Old Guard]", rows[0].name);
    EXPECT_EQ(L"[|" + GameText("Rankings::b_second") + L"]", rows[1].name);
    EXPECT_EQ(L"Ostia", rows[1].home);
    EXPECT_EQ(L"[]", rows[2].name) << "no home: no rank";
    EXPECT_EQ(L"", rows[2].home);
}

TEST_F(RMAssetListTest, ShouldShowSkillsAndExperienceOnlyWhereTheyApply)
{
    struct Case
    {
        const char* name;
        uint32_t subclass;
        RMBrigade::BrigadeCaptiveState state;
        float meleeDamage;
        bool earnsXp;
        bool captured;
        int32_t points;
        int32_t experience;
        int32_t initiative;
    };
    // The value -1 marks a column that doesn't apply. The two groups of columns are decided apart:
    // a hired general loses points and experience but keeps the skill levels, while fighting
    // slaves keep points and experience and lose the levels. The general has no melee damage and
    // still shows both groups.
    const Case cases[] = {
        {"a general", RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, 0.0f, true, false, 3, 12, 2},
        {"a hired general", RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, 0.0f, true, true, -1,
         -1, 2},
        {"a fighting line", 0, RMBrigade::CaptiveNormal, 1.5f, true, false, 3, 12, 2},
        {"fighting slaves", 0, RMBrigade::CaptiveSlave, 1.5f, true, false, 3, 12, -1},
        {"workers", 0, RMBrigade::CaptiveNormal, 0.0f, false, false, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMSelfTypedBrigade& brigade = Crew(4, c.subclass, c.state, Player);
        // Melee damage and the right to earn experience belong to the brigade's type, so each case
        // sets them there and not on the brigade.
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = c.meleeDamage;
        brigade.OwnType().earnxp = c.earnsXp;
        if (c.captured)
            brigade.captorFaction = static_cast<int32_t>(Player);
        brigade.skillPoints = 3;
        // The fraction is dropped and not rounded: 12.9 is shown as 12.
        brigade.xp = 12.9f;
        // The stored levels count from 0 and the row shows one more. In storage order 1, 2, 3, 0
        // become initiative 2, logistics 3, heroics 4 and engineering 1.
        brigade.skillLevels = {1, 2, 3, 0};
        const RMAssetTroopRow row = RMAssetRowGatherer::MakeRow(Game(), brigade);
        EXPECT_EQ(c.captured, row.captor);
        EXPECT_EQ(c.points, row.skillPoints);
        EXPECT_EQ(c.experience, row.experience);
        EXPECT_EQ(c.initiative, row.initiative);
        // The other three skills are compared just where the levels apply; for the remaining cases
        // initiative alone stands for the group.
        if (c.initiative > 0)
        {
            EXPECT_EQ(3, row.logistics);
            EXPECT_EQ(4, row.heroics);
            EXPECT_EQ(1, row.engineering) << "levels count from 1";
        }
        EXPECT_EQ(4u, row.size);
    }
}

TEST_F(RMAssetListTest, ShouldFindTheStationThroughAShipHeldByACity)
{
    RMCity& city = CityOf(Faction(Player), ++m_nextId, 100);
    city.SetName(L"Ostia");
    RMBrigade& ship = Crew(1, RMBrigadeType::SubclassTrireme, RMBrigade::CaptiveNormal, Player);
    RMBrigade& marines = Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    RMBrigade& field = Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    // Builds a chain of two steps: the marines are in the ship and the ship is in the city. The
    // station must be the city at the end of the chain, not the ship that holds the marines
    // directly.
    ship.containerLink = Link(city);
    marines.containerLink = Link(ship);
    const RMAssetTroopRow held = RMAssetRowGatherer::MakeRow(Game(), marines);
    EXPECT_TRUE(held.garrisoned);
    // The braces come from the test's own format, so the text shows that the garrison format was
    // used, with the city's kind first and its name second.
    EXPECT_EQ(L"{" + city.GetKindName() + L":Ostia}", held.station);
    const RMAssetTroopRow open = RMAssetRowGatherer::MakeRow(Game(), field);
    EXPECT_FALSE(open.garrisoned);
    EXPECT_EQ(L"", open.station) << "no map area holds it";
}

TEST_F(RMAssetListTest, ShouldTellOccupancyAndFoodOfEachHolding)
{
    using Row = RMAssetBuildingRow;
    RMCity& walled = CityOf(Faction(Player), ++m_nextId, 100, 1.0f);
    walled.garrison = 3;
    // Supplies are shown as whole units with the fraction dropped, so 12.7 gives 12 in the food
    // column.
    walled.cargo[RMCmdObject::CargoSupplies].amount = 12.7f;
    RMCity& open = CityOf(Faction(Player), ++m_nextId, 100, 0.5f);
    // The other faction gets a city here and a fort further down. Neither is in the expected list,
    // so gathering one of them breaks the count of rows.
    CityOf(Faction(Other), ++m_nextId, 100, 1.0f);
    RMEntityFort& fort = Holding<RMEntityFort>(1.0f, Player);
    // For a fort the occupancy count comes from this value and the capacity from GetCityValueA.
    // For a city the count comes from its garrison.
    fort.SetCityValueB(2);
    RMEntityVilla& vacant = Holding<RMEntityVilla>(1.0f, Player);
    RMEntityVilla& abroad = Holding<RMEntityVilla>(1.0f, Player);
    RMEntityVilla& home = Holding<RMEntityVilla>(1.0f, Player);
    RMEntityMine& mine = Holding<RMEntityMine>(2.0f, Player);
    RMEntityFarm& farm = Holding<RMEntityFarm>(1.0f, Player);
    Holding<RMEntityFort>(1.0f, Other);
    RMBrigade& general = Crew(1, RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, Player);
    // The three villas differ in their general. The first has none, the second is linked to a
    // general who is not inside, and the third holds one among its contents. They give vacant,
    // abroad and occupied in turn.
    abroad.general = BrigadeLink(general);
    RMBrigade& guest = Crew(1, RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, Player);
    guest.containerLink = Link(home);
    // The stay is entered on both sides: the guest names the villa as its container and the villa
    // lists the guest.
    home.contents.push_back(Link(guest));

    const std::vector<Row> rows = Buildings();
    // The rows carry their own numbers, so emptying the villa after the gathering doesn't change
    // what is checked below.
    home.contents.clear();
    struct Expected
    {
        uint32_t id;
        int32_t occupancy;
        uint32_t count;
        uint32_t capacity;
        int32_t food;
    };
    // Food tells 0 and -1 apart: a city, fort or farm without supplies shows 0, while villas and
    // mines have no food to show and give -1. The mine has a capacity although nobody works in it,
    // so it is a fraction of 0 in 40 and not a missing occupancy.
    const Expected expected[] = {
        {walled.GetID(), Row::OccupancyFraction, 3, walled.GetCityValueA(), 12},
        {open.GetID(), Row::OccupancyNone, 0, 0, 0},
        {fort.GetID(), Row::OccupancyFraction, 2, fort.GetCityValueA(), 0},
        {vacant.GetID(), Row::OccupancyVacant, 0, 0, -1},
        {abroad.GetID(), Row::OccupancyGeneralAbroad, 0, 0, -1},
        {home.GetID(), Row::OccupancyOccupied, 0, 0, -1},
        {mine.GetID(), Row::OccupancyFraction, 0, 40, -1},
        {farm.GetID(), Row::OccupancyNone, 0, 0, 0},
    };
    // The sizes must match before the loop, which indexes the expected list by the row number.
    ASSERT_EQ(std::size(expected), rows.size()) << "cities first, then the player's listed buildings";
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].id, rows[i].id);
        EXPECT_EQ(expected[i].occupancy, rows[i].occupancy);
        EXPECT_EQ(expected[i].count, rows[i].occupancyCount);
        EXPECT_EQ(expected[i].capacity, rows[i].occupancyCapacity);
        EXPECT_EQ(expected[i].food, rows[i].food);
    }
    EXPECT_EQ(L"Ost", rows[3].name);
    EXPECT_EQ(vacant.GetKindName(), rows[3].kind);
}

TEST_F(RMAssetListTest, ShouldTellTheUnrestOfCitiesThatMayRebel)
{
    // The three cities have the same unrest of 2.5. The second differs in that it may not rebel
    // and the third in its garrison of 5, so any difference between their rows comes from that.
    RMCity& calm = CityOf(Faction(Player), ++m_nextId, 100, 1.0f);
    calm.unrest = 2.5f;
    RMCity& loyal = CityOf(Faction(Player), ++m_nextId, 100, 1.0f);
    loyal.unrest = 2.5f;
    loyal.SetDontRebel(true);
    RMCity& overawed = CityOf(Faction(Player), ++m_nextId, 100, 1.0f);
    overawed.unrest = 2.5f;
    overawed.garrison = 5;
    const RMAssetBuildingRow calmRow = RMAssetRowGatherer::MakeRow(calm);
    EXPECT_EQ(2.5f, calmRow.unrest) << "an income of 0 is not below an empty garrison";
    EXPECT_EQ(GameText("Formatting::CityUnrestDescNone"), calmRow.unrestText) << "no income, so no band";
    // A negative unrest means that the column doesn't apply, which keeps such a city apart from
    // one whose unrest is 0.
    EXPECT_LT(RMAssetRowGatherer::MakeRow(loyal).unrest, 0.0f) << "a city that never rebels has no unrest";
    const RMAssetBuildingRow overawedRow = RMAssetRowGatherer::MakeRow(overawed);
    // The income of 0 is below the garrison of 5, so the stored 2.5 is not shown. In the first
    // city 0 is not below 0, and the stored value stays.
    EXPECT_EQ(0.0f, overawedRow.unrest) << "the income is below the garrison";
    EXPECT_EQ(GameText("Formatting::CityUnrestDescNone"), overawedRow.unrestText);
}

TEST_F(RMAssetListTest, ShouldOpenAsTheSettingsSayClampedToTheColumns)
{
    struct Case
    {
        uint32_t storedTab;
        uint32_t storedTroopColumn;
        uint32_t storedBuildingColumn;
        uint32_t tab;
        uint32_t troopColumn;
        uint32_t buildingColumn;
    };
    // The second case holds the last valid indexes: tab 1 of two, column 10 of eleven and column 4
    // of five. The third goes beyond them and must end on the same numbers, so settings with too
    // large values still open a usable list.
    for (const Case& c : {Case{0, 0, 0, 0, 0, 0}, Case{1, 10, 4, 1, 10, 4}, Case{7, 25, 9, 1, 10, 4}})
    {
        SCOPED_TRACE(c.storedTab);
        // The settings must be written before the window opens, since it takes its tab and sort
        // columns from them at that point.
        Settings().assetListTab = c.storedTab;
        Settings().assetListSortColumn = {c.storedTroopColumn, c.storedBuildingColumn};
        RMAssetList& list = Open();
        EXPECT_EQ(c.tab, list.GetTab());
        EXPECT_EQ(c.troopColumn, list.GetSortColumn(RMAssetList::TroopTab));
        EXPECT_EQ(c.buildingColumn, list.GetSortColumn(RMAssetList::BuildingTab));
        // The window is closed and a frame is run before the next case, so that the next opening
        // starts from the settings and not from a window still open.
        m_scene->GetDialogManager().CloseDialog(AssetSlot);
        m_host->NextFrame();
    }
}

TEST_F(RMAssetListTest, ShouldShowTheSortArrowAfterTheSortedLabel)
{
    RMAssetList& list = Open();
    std::vector<const VX5XMLTree*> labels = Labels(list);
    ASSERT_EQ(11u, labels.size());
    EXPECT_EQ(L"sortarrowdown", TrailingImage(*labels[0])) << "first opening: by name, ascending";
    // One label at a time may carry the arrow, so the others are checked to have none.
    for (size_t column = 1; column < labels.size(); ++column)
        EXPECT_EQ(L"", TrailingImage(*labels[column])) << column;
    // The two clicks on column 3 take the two paths: the first changes the column and starts
    // ascending, the second finds the column already sorted and turns the direction round.
    ClickColumn(list, 3);
    labels = Labels(list);
    EXPECT_EQ(L"", TrailingImage(*labels[0]));
    EXPECT_EQ(L"sortarrowdown", TrailingImage(*labels[3])) << "another column sorts ascending";
    ClickColumn(list, 3);
    labels = Labels(list);
    EXPECT_EQ(L"sortarrowup", TrailingImage(*labels[3])) << "the same column again reverses";
    EXPECT_EQ(3, IntOf(*labels[3], L"id"));
    // Index 0 is the troop tab; each tab stores its own column and direction.
    EXPECT_EQ(3u, Settings().assetListSortColumn[0]) << "each click is saved";
    EXPECT_TRUE(Settings().assetListSortReverse[0]);
}

TEST_F(RMAssetListTest, ShouldSortByHomeThenBySizeKeepingTies)
{
    RMCity& b = CityOf(Faction(Player), ++m_nextId, 100);
    b.SetName(L"Beta");
    RMCity& a = CityOf(Faction(Player), ++m_nextId, 100);
    a.SetName(L"Alpha");
    struct Made
    {
        RMCity* home;
        uint32_t size;
    };
    std::vector<uint32_t> ids;
    // The homes and sizes are crossed, so neither order is the order of creation. The ids stand
    // for Beta 2, Alpha 5, Beta 5 and Alpha 2.
    for (const Made& m : {Made{&b, 2}, Made{&a, 5}, Made{&b, 5}, Made{&a, 2}})
    {
        RMBrigade& brigade = Crew(m.size, 0, RMBrigade::CaptiveNormal, Player);
        brigade.home = Link(*m.home);
        ids.push_back(brigade.GetID());
    }
    RMAssetList& list = Open();
    ClickColumn(list, 1);
    // Alpha's brigades come first. Within a home the order of creation remains, 1 before 3 and 0
    // before 2, because the sort is stable.
    EXPECT_EQ((std::vector<uint32_t>{ids[1], ids[3], ids[0], ids[2]}), Ids(list.GetTroopRows()));
    ClickColumn(list, 10);
    // The second click sorts the rows as the first left them: size 2 keeps 3 before 0 and size 5
    // keeps 1 before 2. Sorting freshly gathered rows would give 0, 3, 1, 2.
    EXPECT_EQ((std::vector<uint32_t>{ids[3], ids[0], ids[1], ids[2]}), Ids(list.GetTroopRows()))
        << "by size, the equal sizes still by home";
    ClickColumn(list, 10);
    // Descending is not the ascending list read backwards, which would be 2, 1, 0, 3. The sizes
    // swap places but 1 stays before 2 and 3 before 0.
    EXPECT_EQ((std::vector<uint32_t>{ids[1], ids[2], ids[3], ids[0]}), Ids(list.GetTroopRows()))
        << "reversed, the equal sizes keep their order";
    list.Reload();
    EXPECT_EQ(4u, list.GetTroopRows().size()) << "the refresh sorts the gathered rows again";
    EXPECT_EQ(10u, list.GetSortColumn(RMAssetList::TroopTab));
}

TEST_F(RMAssetListTest, ShouldPutEachRowBesideItsArrowAndSelectItsObject)
{
    std::vector<uint32_t> ids;
    // The sizes are out of order on purpose. Sorted by size the brigades come as 1, 2, 0, so rows
    // left in the order of creation would fail the loop below.
    for (uint32_t size : {3u, 1u, 2u})
        ids.push_back(Crew(size, 0, RMBrigade::CaptiveNormal, Player).GetID());
    RMAssetList& list = Open();
    ClickColumn(list, 10);
    const VX5XMLTree& rows = Page(list, "Assets").GetDocument();
    const VX5XMLTree& arrows = Page(list, "JumpButtons").GetDocument();
    EXPECT_EQ(L"p", rows.GetName());
    // Three rows with a line break after each make six children. The arrows are on a page of their
    // own and need the same breaks, or an arrow would stand beside the wrong row.
    ASSERT_EQ(6u, rows.GetChildren().size());
    ASSERT_EQ(6u, arrows.GetChildren().size());
    auto row = rows.GetChildren().begin();
    auto arrow = arrows.GetChildren().begin();
    // Walks both pages in step, so that the row and the arrow on the same line must carry the same
    // id under their different attributes.
    for (const uint32_t id : {ids[1], ids[2], ids[0]})
    {
        const VX5XMLTree* line = Tree(*row++);
        const VX5XMLTree* jump = Tree(*arrow++);
        ASSERT_NE(nullptr, line);
        ASSERT_NE(nullptr, jump);
        EXPECT_EQ(static_cast<int32_t>(id), IntOf(*line, L"select"));
        EXPECT_EQ(static_cast<int32_t>(id), IntOf(*jump, L"gotoid"));
        EXPECT_EQ(L"#fff", *line->GetAttribute(L"up")->GetText());
        EXPECT_EQ(L"#ff0", *line->GetAttribute(L"over")->GetText());
        EXPECT_EQ(L"br", Tree(*row++)->GetName());
        EXPECT_EQ(L"br", Tree(*arrow++)->GetName());
    }
    VX5XMLTree link;
    // A click finds its object by the id in the link and not by its position, so it works whatever
    // the sorting is.
    list.OnRowClicked(Clicked(link, L"select", static_cast<int32_t>(ids[2])));
    ASSERT_EQ(1u, Game().CountSelected(0));
    EXPECT_EQ(ids[2], Game().GetFirstSelectedOfKind(0)->GetID());
    VX5XMLTree gone;
    list.OnRowClicked(Clicked(gone, L"select", 0x7fff0000));
    EXPECT_EQ(ids[2], Game().GetFirstSelectedOfKind(0)->GetID()) << "an id no object has changes nothing";
    VX5XMLTree nothing;
    // This link has no "select" attribute, and the handler must cope with that too.
    nothing.SetName(L"a");
    EXPECT_NO_THROW(list.OnRowClicked({nullptr, &nothing}));
}

TEST_F(RMAssetListTest, ShouldFillTheOccupancyFraction)
{
    // A mine without workers gives the fraction 0 of 40, whose two numbers are looked for in the
    // page below.
    Holding<RMEntityMine>(2.0f, Player);
    Settings().assetListTab = RMAssetList::BuildingTab;
    RMAssetList& list = Open();
    const VX5XMLTree& rows = Page(list, "Assets").GetDocument();
    // The row layout marks the places for the numbers by attributes. The element that has the
    // attribute holds the filled-in number as its child.
    const VX5XMLTree* max = rows.FindChildByAttribute(L"max", true);
    const VX5XMLTree* percentage = rows.FindChildByAttribute(L"percentage", true);
    ASSERT_NE(nullptr, max);
    ASSERT_NE(nullptr, percentage);
    ASSERT_EQ(1u, max->GetChildren().size());
    EXPECT_EQ(40, static_cast<const VX5XMLDataAny*>(max->GetChildren().front())->GetInt());
    EXPECT_EQ(0, static_cast<const VX5XMLDataAny*>(percentage->GetChildren().front())->GetInt());
    // Five labels, in place of the eleven for troops, show that the header belongs to the
    // buildings tab.
    EXPECT_EQ(5u, Labels(list).size());
}

TEST_F(RMAssetListTest, ShouldRememberEachTabsScrollAcrossTabSwitches)
{
    // Scrolling needs more rows than fit on the page, hence the large number; with a few rows the
    // position could not move.
    for (uint32_t i = 0; i < 80; ++i)
        Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    RMAssetList& list = Open();
    VX5EntityGUIPageLayout& rows = Page(list, "Assets");
    list.Think(0.0f);
    ASSERT_TRUE(rows.SetScrollPosition(VX5Point(0, 40))) << "the rows must be taller than their page";
    // The position is read back from the page, not taken as 40, so the later checks compare with
    // where the page really stands.
    const VX5Point troops = rows.GetPageTexture().GetScrollPosition();
    // The scroll is saved and passed on to the arrows in Think, not at the moment the page moves.
    // The checks that follow need this call.
    list.Think(0.0f);
    EXPECT_EQ(troops, list.GetSavedScroll(RMAssetList::TroopTab));
    EXPECT_EQ(troops.y, Page(list, "JumpButtons").GetPageTexture().GetScrollPosition().y)
        << "the arrows follow";
    ClickTab(list, 1);
    // The switch also needs a Think before the new tab's position can be read from the page.
    list.Think(0.0f);
    EXPECT_EQ(1u, Settings().assetListTab) << "the tab is saved";
    EXPECT_EQ(0, rows.GetPageTexture().GetScrollPosition().y) << "the buildings tab had not scrolled";
    ClickTab(list, 0);
    list.Think(0.0f);
    // The troops tab returns to the place it had before the switch, although the same page showed
    // the buildings at 0 in between.
    EXPECT_EQ(troops, rows.GetPageTexture().GetScrollPosition());
    // A click on the tab that is already open must leave the setting as it is.
    ClickTab(list, 0);
    EXPECT_EQ(0u, Settings().assetListTab);
}

TEST_F(RMAssetListTest, ShouldGiveNoTooltipWithoutARowUnderThePointer)
{
    Crew(1, 0, RMBrigade::CaptiveNormal, Player);
    RMAssetList& list = Open();
    RMTooltipRecord record;
    // A value that a fresh record would hardly have, so that a write to the record by a refused
    // tooltip would be noticed.
    record.value = 7;
    EXPECT_FALSE(list.BuildTooltip(*m_scene, record)) << "nothing under the pointer";
    // The manager is asked as well, since it must pass on the refusal and not fill the record
    // itself.
    EXPECT_FALSE(m_scene->GetDialogManager().BuildTooltip(*m_scene, record));
    EXPECT_EQ(7u, record.value) << "the record is left as it was";
}

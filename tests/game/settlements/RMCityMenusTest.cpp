// Tests of the city's command grids: its own commands for the selected brigade and its build menu.
#include "game/settlements/RMCity.h"

#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/settlements/RMCityLifeFixture.h"

#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds the city's command grid for a page and compares the command type and error number in its
// slots, where 0 means that the command can be given. The constructor defines the commands first,
// because a command the game doesn't know leaves its slot empty. Tests then shape brigade types,
// factions and the selection, and call Menu, which sets the page and fills a new grid. Brigade
// types are looked up by name and shared, so tests that change "workers" set it back at their end.
class RMCityMenusTest : public RMCityLifeFixture
{
protected:
    // The grids' commands, and those the tests' brigade types raise.
    RMCityMenusTest()
    {
        // One text serves all the commands, as the tests compare types and errors and never the
        // wording.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("commands.str", "%%LANGUAGE=en\n%%NAME=Command_Test\n%%STRING=Test\n", "en");
        static RMEntityCommandPrototype prototype;
        RMSetUpCommandEntities(*App(), prototype);
        // (type, command): the food commands are cargo commands, the build commands raise brigades.
        std::vector<std::pair<std::string, std::string>> types = {
            {"centercameraselect", "centercameraselect"}, {"loadfood", "pickupcargo"}, {"unloadfood", "dropcargo"},
            {"deboardunits", "deboardunits"}, {"detachgenerals", "detachgenerals"}, {"buildmenu", "buildmenu"},
            {"disband", "disband"}, {"buildmenuback", "buildmenuback"}, {"buildmilitia", "buildbrigade"},
            {"buildmercenaries", "buildbrigade"}};
        // Ten build commands, two more than the build menu has room for, so that the overflow test
        // can't pass merely because a command is undefined.
        for (int k = 0; k < 10; ++k)
            types.emplace_back("build" + std::to_string(k), "buildbrigade");
        for (const auto& [type, command] : types)
            EXPECT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition(type, command, "Command_Test"))) << type;
    }
    RMCommandMenu Menu(RMCity& city, uint32_t page)
    {
        // BuildCommandMenu takes no page; the city gets it from the scene, so it has to be set
        // before the call.
        m_scene->SetCommandPage(page);
        RMCommandMenu menu;
        city.BuildCommandMenu(menu);
        return menu;
    }
    // A brigade of the city's that the player selects, alone unless told.
    RMBrigade& Selected(RMCity& city, uint32_t typeIndex)
    {
        city.region = m_region;
        RMBrigade* brigade = Raise(city, typeIndex);
        // Adds to the selection without clearing it, so a second call leaves two brigades
        // selected, with the first one still in front.
        Game().GetSelection().push_back(brigade->GetGameListLink());
        return *brigade;
    }
    static std::vector<std::pair<std::string, uint32_t>> Cells(const RMCommandMenu& menu)
    {
        std::vector<std::pair<std::string, uint32_t>> cells;
        for (size_t k = 0; k < RMCommandMenu::SlotCount; ++k)
            cells.emplace_back(menu[k].commandType, menu[k].error);
        return cells;
    }
};

TEST_F(RMCityMenusTest, ShouldRefuseTheBrigadeCommandsWhenNothingIsSelected)
{
    RMCity& city = LivingCity(Wardens, -1);
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"centercameraselect", 0}, {"", 0},          {"", 0},        {"loadfood", 51}, {"unloadfood", 51},
        {"detachgenerals", 51},    {"buildmenu", 0}, {"", 0},        {"disband", 51}};
    EXPECT_EQ(expected, Cells(Menu(city, RMCity::OwnMenuPage)));
}

TEST_F(RMCityMenusTest, ShouldLeaveOutACommandTheGameDoesNotDefine)
{
    BrigadeType("militia").buildcommandent = "nosuchcommand";
    // The fixture has already added factions 0 to 2, so this one gets index 3, which LivingCity is
    // given as the city's own faction.
    Faction("natives", {"militia"});
    RMCity& city = LivingCity(3, -1);
    const RMCommandMenu menu = Menu(city, RMCity::BuildMenuPage);
    EXPECT_EQ("", menu[6].commandType);
    EXPECT_TRUE(menu[6].variables.empty());
    EXPECT_EQ("buildmenuback", menu[2].commandType);
}

TEST_F(RMCityMenusTest, ShouldLeaveTheGridAloneOnAnotherPage)
{
    RMCity& city = LivingCity(Wardens, -1);
    for (const auto& cell : Cells(Menu(city, 2)))
        EXPECT_EQ("", cell.first);
}

// The last two fields are the error numbers expected in slot 3, loading, and slot 4, unloading.
struct FoodCase
{
    const char* name;
    bool carries;
    bool newRecruit;
    float cityFood;
    float brigadeFood;
    uint32_t load;
    uint32_t unload;
};

class RMCityFoodMenuTest : public RMCityMenusTest, public testing::WithParamInterface<FoodCase>
{
};

TEST_P(RMCityFoodMenuTest, ShouldOfferFoodToACarrierInTheOrderOfItsReasons)
{
    const FoodCase& c = GetParam();
    BrigadeType("workers", RMBrigadeType::SubclassNone, 0).carrycargo = c.carries;
    RMCity& city = LivingCity(Wardens, -1);
    // Replaces the 100 that LivingCity puts in, so that a case can have an empty city.
    city.cargo[RMCmdObject::CargoSupplies].amount = c.cityFood;
    // Index 1 is "workers", the second type in the wardens' list, whose carrycargo was set above.
    RMBrigade& brigade = Selected(city, 1);
    brigade.SetNewRecruit(c.newRecruit);
    brigade.cargo[RMCmdObject::CargoSupplies].amount = c.brigadeFood;

    const RMCommandMenu menu = Menu(city, RMCity::OwnMenuPage);

    EXPECT_EQ(c.load, menu[3].error);
    EXPECT_EQ(c.unload, menu[4].error);
    BrigadeType("workers", RMBrigadeType::SubclassNone, 0).carrycargo = false;
}

// For loading, no_carrier meets all three obstacles and gives 24, the missing carrycargo;
// new_recruit_before_food can carry and gives 16; empty_city is left with 21. Unloading gives 16
// for a new recruit even with food aboard, and 24 for a brigade that has none.
INSTANTIATE_TEST_SUITE_P(Cases, RMCityFoodMenuTest,
                         testing::Values(FoodCase{"carrier", true, false, 10.0f, 5.0f, 0, 0},
                                         FoodCase{"no_carrier", false, true, 0.0f, 5.0f, 24, 16},
                                         FoodCase{"new_recruit_before_food", true, true, 0.0f, 5.0f, 16, 16},
                                         FoodCase{"empty_city", true, false, 0.0f, 5.0f, 21, 0},
                                         FoodCase{"empty_carrier", true, false, 10.0f, 0.0f, 0, 24}),
                         [](const testing::TestParamInfo<FoodCase>& info) { return std::string(info.param.name); });

TEST_F(RMCityMenusTest, ShouldLetATriremeDeboardWhateverElseIsSelected)
{
    BrigadeType("workers", RMBrigadeType::SubclassTrireme, 0);
    RMCity& city = LivingCity(Wardens, -1);
    RMBrigade& trireme = Selected(city, 1);
    Selected(city, 1);
    // Slot 5 holds "detachgenerals" when nothing is selected; a trireme in the selection puts
    // "deboardunits" there instead.
    EXPECT_EQ("deboardunits", Menu(city, RMCity::OwnMenuPage)[5].commandType);
    EXPECT_EQ(51u, Menu(city, RMCity::OwnMenuPage)[5].error);
    // Any entry in the contents will do, so the city's own link serves as the load. The second
    // brigade stays empty, which doesn't keep the command from being offered.
    trireme.contents.push_back(city.GetGameListLink());
    EXPECT_EQ(0u, Menu(city, RMCity::OwnMenuPage)[5].error);
    // The link to the city is taken out again before the fixture is torn down.
    trireme.contents.clear();
    BrigadeType("workers", RMBrigadeType::SubclassNone, 0);
}

TEST_F(RMCityMenusTest, ShouldPlaceAtMostEightTypesAroundTheWayBack)
{
    std::vector<std::string> types;
    for (int k = 0; k < 10; ++k)
    {
        types.push_back("levy" + std::to_string(k));
        BrigadeType(types.back()).buildcommandent = "build" + std::to_string(k);
    }
    Faction("legion", types);
    RMCity& city = LivingCity(3, -1);

    const RMCommandMenu menu = Menu(city, RMCity::BuildMenuPage);

    // The slots fill from 6 to 8, then 3 to 5, then 0 and 1, which puts the fifth type in slot 4
    // and the seventh in slot 0. Slot 2 is kept for the way back, so eight of the nine are left
    // for types.
    EXPECT_EQ("build0", menu[6].commandType);
    EXPECT_EQ("build4", menu[4].commandType);
    EXPECT_EQ("build6", menu[0].commandType);
    EXPECT_EQ("build7", menu[1].commandType);
    EXPECT_EQ("buildmenuback", menu[2].commandType);
    // The command carries the type's place in the faction's list, not its slot: levy6 sits in slot
    // 0 with index 6.
    EXPECT_EQ(6, menu[0].variables.at(RMEntityCommandType::VariableBrigadeIndex).GetInt());
    for (size_t k = 0; k < RMCommandMenu::SlotCount; ++k)
        EXPECT_NE("build8", menu[k].commandType);
}

TEST_F(RMCityMenusTest, ShouldAddTheHoldersCaptorBuiltTypesAfterTheOwnOnes)
{
    BrigadeType("militia").buildcommandent = "buildmilitia";
    BrigadeType("guards").buildcommandent = "buildguards";
    BrigadeType("guards").buildcaptorfaction = true;
    BrigadeType("mercenaries").buildcommandent = "buildmercenaries";
    BrigadeType("mercenaries").buildcaptorfaction = true;
    Faction("natives", {"militia", "guards"});
    Faction("holders", {"spearmen", "mercenaries"});
    // Faction 3, the natives, owns the city and faction 4, the holders, has captured it, so the
    // menu draws on the lists of both.
    RMCity& city = LivingCity(3, 4);

    const RMCommandMenu menu = Menu(city, RMCity::BuildMenuPage);

    EXPECT_EQ("buildmilitia", menu[6].commandType);
    EXPECT_EQ("buildmercenaries", menu[7].commandType);
    // The holder's second type, after the two of the own faction.
    EXPECT_EQ(3, menu[7].variables.at(RMEntityCommandType::VariableBrigadeIndex).GetInt());
    EXPECT_EQ("", menu[8].commandType);
}
} // namespace

// Tests of a command button's tooltip on the sample campaign: the title with the description or the error, the
// key hints of a grid button and of an order, and a brigade build's cost, pool, title and figures.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Command = RMEntityCommandType;

// The application holds the sample controls, which bind every grid slot and the order key.
class RMEntityCommandTooltipTest : public RMSampleCampaignFixture
{
protected:
    // A null target becomes a default link, so a command without a target can still be made; its
    // absence only shows once the tooltip is asked for.
    std::unique_ptr<RMEntityCommand> Make(const std::string& type, RMCmdObject* target = nullptr) const
    {
        const RMEntityCommand::TargetLink link = target != nullptr ? target->GetGameListLink() : RMEntityCommand::TargetLink();
        return RMEntityCommand::CreateCommand(m_application.get(), type, &link, VX5Vector(0.0f, 0.0f),
                                              VX5Vector(0.0f, 1.0f), false);
    }
    // A brigade build in the city, of the offered type at that index.
    std::unique_ptr<RMEntityCommand> Build(RMCity& city, int32_t index) const
    {
        // The index travels as a command variable. Make on its own leaves that variable unset,
        // which is how the last test gets a build with no index.
        std::unique_ptr<RMEntityCommand> command = Make("buildbrigade", &city);
        command->SetVariable(Command::VariableBrigadeIndex, Command::RMCommandVariableData::FromInt(index));
        return command;
    }
    // The tooltip as the game scene shows it, without the encyclopedia line the scene adds.
    std::wstring Tooltip(const RMEntityCommand& command, uint32_t hintMode = 0, uint32_t slot = 0) const
    {
        // BuildTooltip hands back a reference to a macro text, and expanding it yields a separate
        // string, so a test can hold several results and compare them. Callers may pass
        // *Build(...) directly, because the temporary command lives until the whole expression
        // ends.
        VX5MacroString& text = command.BuildTooltip(m_application->GetInputManager(), hintMode, slot);
        // The placeholder has to be filled before Expand. With None in both places it adds
        // nothing, so the expected strings can end right after the description or the key hint.
        text.SetStringArgument(L"%MOREINFO%", VX5MacroString::None, VX5MacroString::None);
        return text.Expand();
    }
    // Expected names and descriptions come from the game's language table, so rewording an entry
    // there does not break a test. Fixed words such as "Key: " and "gold a day" are spelled out in
    // the tests instead.
    static std::wstring Text(const char* name)
    {
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        return VX5WideFromUTF8(strings.GetString(strings.FindIndex(name)));
    }
    // Asks the same input manager that Tooltip passes on, so the expected key follows whatever the
    // sample controls bind.
    std::wstring Key(const char* action) const
    {
        return m_application->GetInputManager().DescribeBinding(action, 0, false);
    }
    RMCity& Fellhold() const
    {
        for (RMCity* city : Game().GetCities().GetList())
            if (city->GetName() == L"Fellhold")
                return *city;
        // The function returns a reference and so cannot report a missing city with null; the
        // exception fails the test at once.
        throw std::runtime_error("no Fellhold");
    }
    // Returns the type object itself, not a copy, so figures written through the reference are
    // what a tooltip built afterwards shows. The name must be one the entity manager holds.
    RMBrigadeType& Type(const std::string& name) const
    {
        return *static_cast<RMBrigadeType*>(m_application->GetEntityManager()->FindType(
            VX5EntitySpec{.className = "brigade", .typeName = name}, RMBrigadeType::ClassId));
    }
    static bool Contains(const std::wstring& text, const std::wstring& part)
    {
        return text.find(part) != std::wstring::npos;
    }
};

TEST_F(RMEntityCommandTooltipTest, ShouldShowTheTitleWithTheDescriptionOrTheError)
{
    std::unique_ptr<RMEntityCommand> move = Make("move");
    EXPECT_EQ(L"<p><b>" + Text("Command_Move::NAME") + L"</b></p><p>" + Text("Command_Move::TOOLTIP") + L"</p>",
              Tooltip(*move));
    // A plain order leaves the article number at 0, while a brigade build puts its type's article
    // there. The value belongs to the latest tooltip, so it is read straight after building one.
    EXPECT_EQ(0u, g_commandTooltip.value);

    move->SetError(6);
    // Mode 1 would add a key line to a command without an error, so asking for it here shows that
    // the error suppresses the line.
    const std::wstring refused = Tooltip(*move, 1, 4);
    EXPECT_TRUE(Contains(refused, L"Not possible: ")) << VX5ToNarrow(refused);
    EXPECT_FALSE(Contains(refused, Text("Command_Move::TOOLTIP"))) << VX5ToNarrow(refused);
    // A refused command names no key.
    EXPECT_FALSE(Contains(refused, L"Key: ")) << VX5ToNarrow(refused);
}

TEST_F(RMEntityCommandTooltipTest, ShouldNameTheGridButtonsOwnKeyOrTheOrderKeyWithTheCommand)
{
    std::unique_ptr<RMEntityCommand> move = Make("move");
    struct HintCase
    {
        uint32_t mode;
        uint32_t slot;
        std::wstring hint;
    };
    // Mode 1 picks the key by slot, with 0 at the bottom left and 8 at the top right. Mode 2 names
    // the order key and the command, whatever the slot. Modes 0 and 3 add nothing.
    for (const HintCase& hint : {HintCase{1, 0, L"<p>Key: " + Key("CommandBottomLeft") + L" </p>"},
                                 HintCase{1, 8, L"<p>Key: " + Key("CommandTopRight") + L" </p>"},
                                 HintCase{2, 4, L"<p>Key: " + Key("IssueOrder") + L" to " + Text("Command_Move::NAME") + L"</p>"},
                                 HintCase{0, 4, L""}, HintCase{3, 4, L""}})
    {
        const std::wstring text = Tooltip(*move, hint.mode, hint.slot);
        const std::wstring plain =
            L"<p><b>" + Text("Command_Move::NAME") + L"</b></p><p>" + Text("Command_Move::TOOLTIP") + L"</p>";
        EXPECT_EQ(plain + hint.hint, text) << hint.mode << " " << hint.slot;
    }
    // If both slots had the same key, the first two cases would pass even with the slot ignored.
    EXPECT_NE(Key("CommandBottomLeft"), Key("CommandTopRight"));
}

TEST_F(RMEntityCommandTooltipTest, ShouldPriceABrigadeBuildAndShowTheTypesFiguresAndArticle)
{
    RMCity& fellhold = Fellhold();
    RMBrigadeType& catapult = Type("catapultbrigade");
    // The figures are picked to pin down rounding to the nearest whole number: a cost of 3.5 shows
    // as 4, hit points of 37.5 as 38 and melee damage of 2.4 as 2.
    catapult.consts[RMBrigadeType::ConstCostPerDay] = 3.5f;
    catapult.consts[RMBrigadeType::ConstHitPoints] = 37.5f;
    catapult.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 2.4f;
    catapult.consts[RMBrigadeType::ConstMissileDamagePerThrow] = 8.0f;
    catapult.consts[RMBrigadeType::ConstMissileDefence] = 0.25f;
    catapult.consts[RMBrigadeType::ConstInitiative] = 1.4f;
    // The skill text's number is the rounded level plus one: 0.0 gives stat1, 1.4 gives stat2 and
    // 3.0 gives stat4. Here 0.5 must round up to 1 and give stat2; rounding halves to even would
    // give stat1.
    catapult.consts[RMBrigadeType::ConstLogistics] = 0.5f;
    catapult.consts[RMBrigadeType::ConstHeroics] = 0.0f;
    catapult.consts[RMBrigadeType::ConstEngineering] = 3.0f;
    catapult.earnxp = true;
    catapult.unitpointcost = 0;

    // The Wardens' city offers their list twice, once as owner and once as controller: index 1 is
    // the catapult.
    const std::wstring text = Tooltip(*Build(fellhold, 1));
    EXPECT_EQ(catapult.article, g_commandTooltip.value);
    EXPECT_TRUE(Contains(text, L"<b>" + Text("Brigade_Catapult::Num133") + L"</b>")) << VX5ToNarrow(text);
    EXPECT_TRUE(Contains(text, L"4 gold a day")) << VX5ToNarrow(text);
    // A type that costs no population never shows its pool as short.
    EXPECT_TRUE(Contains(text, L"<img src=\"pedia_NonKorthenianCombatPop.png\"/><colour value=\"#fff\">0</colour>"))
        << VX5ToNarrow(text);
    // The block is matched as one piece, so the order of the lines and their markup count as well
    // as the values. The missile defence of 0.25 is shown as a percentage.
    const std::wstring figures =
        L"<p align=\"left\"><dl><dd><colour value=\"#fa0\">Size:</colour> " + std::to_wstring(catapult.basenumunits) +
        L"</dd><dd><colour value=\"#fa0\">Melee Attack:</colour> 2, <colour value=\"#fa0\">Defense:</colour> 38</dd>"
        L"<dd><colour value=\"#fa0\">Missile Attack:</colour> 8, <colour value=\"#fa0\">Missile Defense:</colour> "
        L"25%</dd></dl></p><p align=\"left\"><dl>"
        L"<dd><img src=\"pedia_Initiative\"/><colour value=\"#fa0\"> Initiative:</colour><move fromleft=\"40\"/> " +
        Text("General_Pool::stat2") +
        L"</dd><dd><img src=\"pedia_BuffLogistics\"/><colour value=\"#fa0\"> Logistics:</colour><move "
        L"fromleft=\"40\"/> " +
        Text("General_Pool::stat2") +
        L"</dd><dd><img src=\"pedia_BuffMorale\"/><colour value=\"#fa0\"> Heroics:</colour><move fromleft=\"40\"/> " +
        Text("General_Pool::stat1") +
        L"</dd><dd><img src=\"pedia_Gear.png\"/><colour value=\"#fa0\"> Engineering:</colour><move "
        L"fromleft=\"40\"/> " +
        Text("General_Pool::stat4") + L"</dd></dl></p>";
    EXPECT_TRUE(Contains(text, figures)) << VX5ToNarrow(text);

    // A type that gains no experience shows no skill levels.
    catapult.earnxp = false;
    const std::wstring plain = Tooltip(*Build(fellhold, 1));
    size_t unavailable = 0;
    // Counts one N/A for each of initiative, logistics, heroics and engineering. Searching on from
    // at + 1 keeps the same match from being found again.
    for (size_t at = plain.find(L"/> N/A</dd>"); at != std::wstring::npos; at = plain.find(L"/> N/A</dd>", at + 1))
        ++unavailable;
    EXPECT_EQ(4u, unavailable) << VX5ToNarrow(plain);
}

TEST_F(RMEntityCommandTooltipTest, ShouldGiveThePlayersOwnCityTheOwnTitleAndTheHomeImage)
{
    // The player's faction must be set before the tooltip is built, since the title and the
    // population picture depend on it.
    Game().SetPlayerFaction("Wardens");
    const std::wstring text = Tooltip(*Build(Fellhold(), 0));
    EXPECT_TRUE(Contains(text, L"<b>" + Text("Brigade_InfantryLine::Num134") + L"</b>")) << VX5ToNarrow(text);
    EXPECT_TRUE(Contains(text, L"<img src=\"pedia_KorthenianCombatPop.png\"/>")) << VX5ToNarrow(text);
    EXPECT_TRUE(Contains(text, Text("Brigade_InfantryLine::TOOLTIP"))) << VX5ToNarrow(text);
}

TEST_F(RMEntityCommandTooltipTest, ShouldDoubleTheCostInACapturedCityAndDrawOnTheForeignPool)
{
    RMCity& fellhold = Fellhold();
    RMBrigadeType& line = Type("infantryline");
    // Doubling comes before rounding: 2.3 becomes 4.6 and shows as 5, whereas rounding first would
    // give 4. Undoubled, the same cost shows as 2.
    line.consts[RMBrigadeType::ConstCostPerDay] = 2.3f;
    line.unitpointcost = 10;
    RMEntityFaction* korthenia = Game().FindFactionByName("Korthenia");
    ASSERT_NE(nullptr, korthenia);
    // The captor is stored as a faction index, not a pointer. It is set before the recount so that
    // the pool read below reflects the captured city.
    fellhold.captorFaction = static_cast<int32_t>(korthenia->GetIndex());
    korthenia->RecountRecruits();
    // Korthenia offers nothing of its own: the Wardens' two types are all there is.
    const std::wstring captured = Tooltip(*Build(fellhold, 0));
    EXPECT_TRUE(Contains(captured, L"5 gold a day")) << VX5ToNarrow(captured);
    // The cast widens the capacity before the subtraction, so a pool with more used than it holds
    // comes out negative. The cost of 10 turns red only below 10; a pool of exactly 10 stays
    // white.
    const int64_t pool =
        static_cast<int64_t>(korthenia->GetForeignRecruitCapacity()) - korthenia->GetForeignRecruitsUsed();
    EXPECT_TRUE(Contains(captured, std::wstring(L"<colour value=\"") + (pool < 10 ? L"#f00" : L"#fff") + L"\">10</colour>"))
        << VX5ToNarrow(captured) << " pool " << pool;
    // A type built for its captor costs what it costs at home.
    line.buildcaptorfaction = true;
    EXPECT_TRUE(Contains(Tooltip(*Build(fellhold, 0)), L"2 gold a day"));
    // With only two types on offer, 0 and 1 are the valid indices and 2 is the first one refused.
    EXPECT_EQ(L"Brigade build index exceeds num controlling faction brigade types.",
              ThrownMessage([&] { Tooltip(*Build(fellhold, 2)); }));
}

TEST_F(RMEntityCommandTooltipTest, ShouldMarkTheGoldRedWhenTheCostWouldOutrunTheIncome)
{
    RMCity& fellhold = Fellhold();
    RMEntityFaction* wardens = Game().FindFactionByName("Wardens");
    ASSERT_NE(nullptr, wardens);
    // The amounts are large enough to outweigh the campaign's own income and the build's cost. The
    // second call takes back the first 100000 and another 100000, and UpdateIncome must follow
    // each change before a tooltip is built.
    wardens->AddBaseIncome(100000);
    wardens->UpdateIncome();
    // Including "Cost: " in the pattern ties the colour to the gold figure, as the population
    // figure has a colour tag of its own.
    EXPECT_TRUE(Contains(Tooltip(*Build(fellhold, 0)), L"Cost: <colour value=\"#fff\">"));
    wardens->AddBaseIncome(-200000);
    wardens->UpdateIncome();
    EXPECT_TRUE(Contains(Tooltip(*Build(fellhold, 0)), L"Cost: <colour value=\"#f00\">"));
}

TEST_F(RMEntityCommandTooltipTest, ShouldRefuseABrigadeBuildThatNamesNoCityNoIndexOrOneTooHigh)
{
    RMCity& fellhold = Fellhold();
    // The owner's list and the controller's, both the Wardens': four types, the last the catapult.
    EXPECT_NO_THROW(Tooltip(*Build(fellhold, 3)));
    // The joined list runs infantry, catapult, infantry, catapult, so index 3 leads to the same
    // article as index 1.
    EXPECT_EQ(Type("catapultbrigade").article, g_commandTooltip.value);
    EXPECT_EQ(L"Brigade build index exceeds num controlling faction brigade types.",
              ThrownMessage([&] { Tooltip(*Build(fellhold, 4)); }));

    // Make stands outside ThrownMessage in this and the following cases, so the command itself is
    // created without complaint and the refusal comes from building the tooltip.
    std::unique_ptr<RMEntityCommand> noIndex = Make("buildbrigade", &fellhold);
    EXPECT_EQ(L"Brigade index not found for brigade build command.", ThrownMessage([&] { Tooltip(*noIndex); }));

    std::unique_ptr<RMEntityCommand> noTarget = Make("buildbrigade");
    EXPECT_EQ(L"Target object for brigade build command cannot be NULL.", ThrownMessage([&] { Tooltip(*noTarget); }));

    // This target exists but is a brigade outside any city, unlike the null one above. The message
    // reports its id, so 69665 must match in both places.
    RMBrigade* line = Game().FindBrigadeById(69665);
    ASSERT_NE(nullptr, line);
    std::unique_ptr<RMEntityCommand> inField = Make("buildbrigade", line);
    EXPECT_EQ(L"Target object for brigade build command must be a city or inside a city. (ID: 69665, Type: 4)",
              ThrownMessage([&] { Tooltip(*inField); }));
}
} // namespace

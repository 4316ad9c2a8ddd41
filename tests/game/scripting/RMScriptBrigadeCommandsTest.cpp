// Tests of "addbrigade" on the sample campaign: option sets against the new brigade's fields, the failures
// and the brigade they leave marked deleted, the read errors.
#include "game/scripting/RMScriptBrigadeCommandsTestSupport.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/scripting/RMScriptCommandAddBrigade.h"
#include "game/settlements/RMCity.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// Open ground east of Korthen's gate, where the sample's Korthenian brigades stand.
const std::wstring Spot = L" -pos 686 672";

// Works out the level that a brigade's type gives for one skill. The -1 makes ChooseSkillLevel
// fall back on the type's constant, as a negative option does. skill counts from 0 and is added to
// ConstInitiative, so the type's skill constants have to follow one another in the same order as
// skillLevels.
uint32_t TypeSkill(const RMBrigade& brigade, uint32_t skill)
{
    return RMScriptCommandAddBrigade::ChooseSkillLevel(
        -1, brigade.GetType()->GetConstant(
                static_cast<RMBrigadeType::Constant>(RMBrigadeType::ConstInitiative + skill)));
}

struct AddCase
{
    const char* name;
    std::wstring options;
    // Holds the expectations for one row. An ASSERT in it leaves only the lambda, so it belongs
    // before the lines that depend on it. The game is passed for rows that compare with other
    // objects.
    std::function<void(const RMBrigade&, const RMGame&)> check;
};

class RMScriptAddBrigadeTest : public RMScriptBrigadeCommandsFixture,
                               public testing::WithParamInterface<AddCase>
{
};

TEST_P(RMScriptAddBrigadeTest, ShouldGiveTheNewBrigadeWhatItsOptionsSay)
{
    const AddCase& entry = GetParam();
    // The options go between a fixed tag and a fixed type. The tag made is what lets the test find
    // the new brigade again.
    ASSERT_EQ(Run(L"addbrigade -tag made " + entry.options + L" infantryline"), VX5ScriptCommand::Done);
    const RMBrigade& brigade = Brigade(L"made");
    EXPECT_FALSE(brigade.deleted);
    // The upper 16 bits of a brigade's id are 1: 69633, for example, is 0x11001, while the city's
    // id 4097 is 0x1001.
    EXPECT_EQ(brigade.GetID() & 0xFFFF0000u, 0x10000u);
    entry.check(brigade, Game());
}

// Rows without a container start with Spot, because a brigade with neither would be put at the
// view centre. The container rows leave it out and take their place from the city.
const AddCase AddCases[] = {
    {"OnlyTheType", Spot,
     [](const RMBrigade& brigade, const RMGame& game)
     {
         EXPECT_EQ(brigade.faction, 1);
         EXPECT_EQ(brigade.captorFaction, RMCmdObject::NoFaction);
         EXPECT_EQ(brigade.GetUnitCount(), static_cast<uint32_t>(brigade.GetType()->basenumunits));
         // Leaving out -food gives a full load, as any negative amount does. Zero is a real amount
         // and leaves no supplies, so the two must not be treated alike.
         EXPECT_FLOAT_EQ(brigade.cargo[RMCmdObject::CargoSupplies].amount, brigade.GetMaxRange());
         EXPECT_EQ(brigade.GetCaptiveState(), RMBrigade::CaptiveNormal);
         for (uint32_t skill = 0; skill < RMBrigade::SkillCount; ++skill)
             EXPECT_EQ(brigade.skillLevels[skill], TypeSkill(brigade, skill)) << skill;
         EXPECT_FLOAT_EQ(brigade.pos.x, 686.0f);
         EXPECT_FLOAT_EQ(brigade.goalPos.y, 672.0f);
         EXPECT_NE(brigade.region, nullptr);
         EXPECT_NE(brigade.GetFaction(), nullptr);
         (void)game;
     }},
    {"FactionOfAnyLetterCase", Spot + L" -faction wARDENS",
     [](const RMBrigade& brigade, const RMGame&) { EXPECT_EQ(brigade.faction, 2); }},
    {"UnitsZeroIsTheBaseCapacity", Spot + L" -units 0",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_EQ(brigade.GetUnitCount(), static_cast<uint32_t>(brigade.GetType()->basenumunits)); }},
    {"UnitsGiven", Spot + L" -units 4",
     [](const RMBrigade& brigade, const RMGame&) { EXPECT_EQ(brigade.GetUnitCount(), 4u); }},
    {"FoodZeroAddsNothing", Spot + L" -food 0",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_FLOAT_EQ(brigade.cargo[RMCmdObject::CargoSupplies].amount, 0.0f); }},
    {"FoodGiven", Spot + L" -food 12.5",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_FLOAT_EQ(brigade.cargo[RMCmdObject::CargoSupplies].amount, 12.5f); }},
    {"AnyNegativeFoodIsAFullLoad", Spot + L" -food -3",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_FLOAT_EQ(brigade.cargo[RMCmdObject::CargoSupplies].amount, brigade.GetMaxRange()); }},
    {"SkillsLimitedAndNegativeTakesTheType", Spot + L" -initiative 7 -logistics 0 -heroics -1 -engineering 2",
     [](const RMBrigade& brigade, const RMGame&)
     {
         // 7 is cut to the highest level, 4. Zero is kept as a level of its own, and only a
         // negative value such as -1 falls back on the type.
         EXPECT_EQ(brigade.skillLevels[0], 4u);
         EXPECT_EQ(brigade.skillLevels[1], 0u);
         EXPECT_EQ(brigade.skillLevels[2], TypeSkill(brigade, 2));
         EXPECT_EQ(brigade.skillLevels[3], 2u);
     }},
    {"RoutingLeavesTheBrigadeAsMade", Spot + L" -captivestate routing",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_EQ(brigade.GetCaptiveState(), RMBrigade::CaptiveNormal); }},
    {"SurrenderedLeavesTheBrigadeAsMade", Spot + L" -captivestate surrendered",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_EQ(brigade.GetCaptiveState(), RMBrigade::CaptiveNormal); }},
    {"Slave", Spot + L" -captivestate slave",
     [](const RMBrigade& brigade, const RMGame&)
     { EXPECT_EQ(brigade.GetCaptiveState(), RMBrigade::CaptiveSlave); }},
    {"RebelOfTheIndependentFaction", Spot + L" -faction Wanderers -captivestate rebel",
     [](const RMBrigade& brigade, const RMGame&)
     {
         EXPECT_EQ(brigade.GetCaptiveState(), RMBrigade::CaptiveRebel);
         // Wanderers is faction 0, the one a rebel has to belong to. The failure table holds a
         // rebel without this option, which is refused.
         EXPECT_EQ(brigade.faction, 0);
     }},
    {"CaptorFaction", Spot + L" -captorfaction Wardens",
     [](const RMBrigade& brigade, const RMGame&)
     {
         // Being held does not change whose brigade it is: faction stays 1, and only the
         // controlling faction becomes the captor's, 2.
         EXPECT_EQ(brigade.faction, 1);
         EXPECT_EQ(brigade.GetControllingFaction(), 2);
     }},
    {"ContainerOfTheSameFaction", L"-container korthen",
     [](const RMBrigade& brigade, const RMGame& game)
     {
         // 4097 is the id of the city tagged korthen, so this row and the next reach the same
         // container by tag and by number.
         const RMCmdObject* city = game.FindCmdObjectById(4097).Get();
         EXPECT_EQ(brigade.containerLink.Get(), city);
         EXPECT_EQ(brigade.captorFaction, RMCmdObject::NoFaction);
         EXPECT_FLOAT_EQ(brigade.pos.x, city->GetWorldPosition().x);
         EXPECT_FLOAT_EQ(brigade.pos.y, city->GetWorldPosition().y);
     }},
    {"ContainerOfAnotherFactionTakesItCaptive", L"-faction Wardens -container 4097",
     [](const RMBrigade& brigade, const RMGame& game)
     {
         EXPECT_EQ(brigade.containerLink.Get(), game.FindCmdObjectById(4097).Get());
         EXPECT_EQ(brigade.faction, 2);
         // No captor was named, so it comes from the container: the city's faction 1 differs from
         // the brigade's 2. In the row above both are 1, and no captor is set.
         EXPECT_EQ(brigade.captorFaction, 1);
     }},
    {"CityHomeNumbersAndListsTheBrigade", Spot + L" -home korthen",
     [](const RMBrigade& brigade, const RMGame& game)
     {
         // The list of home brigades belongs to RMCity, so the found object has to be cast. A city
         // as home ties both ways, with a link from the brigade and an entry in the city's list;
         // the next row has a brigade as home and looks at the link alone.
         auto* city = dynamic_cast<const RMCity*>(game.FindCmdObjectById(4097).Get());
         ASSERT_NE(city, nullptr);
         EXPECT_EQ(brigade.home.Get(), city);
         bool listed = false;
         for (const auto& link : city->GetHomeBrigades())
             listed = listed || link.Get() == &brigade;
         EXPECT_TRUE(listed);
     }},
    {"BrigadeHomeIsOnlyLinked", Spot + L" -home line1",
     [](const RMBrigade& brigade, const RMGame& game)
     { EXPECT_EQ(brigade.home.Get(), game.FindBrigadeByTag(L"line1")); }},
    {"NameHeldAsItsIndex", Spot + L" -name Brigade_InfantryLine",
     [](const RMBrigade& brigade, const RMGame&) {
         // The brigade holds an index into the game's language table instead of the text. Looking
         // the index up by its key keeps the test valid when entries are added or moved.
         EXPECT_EQ(brigade.name,
                   VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Brigade_InfantryLine"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptAddBrigadeTest, testing::ValuesIn(AddCases),
                         [](const testing::TestParamInfo<AddCase>& info)
                         { return std::string(info.param.name); });

// One failing line with its exact message, and whether the failure comes before or after the
// brigade is made.
struct AddFailureCase
{
    const char* name;
    std::wstring line;
    std::wstring message;
    // The brigade was made before the failure, and is left marked deleted.
    bool made;
};

class RMScriptAddBrigadeFailureTest : public RMScriptBrigadeCommandsFixture,
                                      public testing::WithParamInterface<AddFailureCase>
{
};

TEST_P(RMScriptAddBrigadeFailureTest, ShouldFailWithItsMessageAndLeaveNoLiveBrigade)
{
    const AddFailureCase& entry = GetParam();
    // Compared only for rows that make nothing. A brigade that fails later can still be found,
    // marked deleted, so the count says nothing there.
    const size_t before = Game().GetBrigades().size();
    EXPECT_EQ(RunError(entry.line), entry.message);
    // Finds a brigade marked deleted as well, because the tag is already set when the later steps
    // fail.
    RMBrigade* made = Game().FindBrigadeByTag(L"made");
    if (entry.made)
    {
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->deleted);
        EXPECT_TRUE(made->IsDefunct());
    }
    else
    {
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(Game().GetBrigades().size(), before);
    }
}

// Only an unknown type stops before a brigade exists, as there is nothing to build it from; the
// other rows fail on one already made. The two Wanderers and rebel rows differ in their cause: one
// names a captor, the other has the wrong faction. In the last row korthen is held by faction 1
// and not by the named captor, Wardens, which is 2.
const AddFailureCase AddFailureCases[] = {
    {"UnknownType", L"addbrigade -tag made nosuchtype",
     L"Cannot add entity. Type and/or class not found: brigade, nosuchtype.", false},
    {"UnknownFaction", L"addbrigade -tag made -faction Nobody" + Spot + L" infantryline",
     L"Unrecognized faction name: Nobody", true},
    {"UnknownCaptorFaction", L"addbrigade -tag made -captorfaction Nobody" + Spot + L" infantryline",
     L"Unrecognized faction name: Nobody", true},
    {"BlockedSpot", L"addbrigade -tag made -pos 1 1 infantryline", L"Location of new brigade is blocked.",
     true},
    {"HomeNotFound", L"addbrigade -tag made -home nothing" + Spot + L" infantryline",
     L"Object ID not found (nothing)", true},
    {"HomeIdNotANumber", L"addbrigade -tag made -home 12x" + Spot + L" infantryline", L"Bad lexical cast.",
     true},
    {"HomeSelectedWithNothingSelected", L"addbrigade -tag made -home selected" + Spot + L" infantryline",
     L"Object ID not found (selected)", true},
    {"ContainerNotFound", L"addbrigade -tag made -container 99999 infantryline",
     L"Object ID not found (99999)", true},
    {"SlaveWithCaptor",
     L"addbrigade -tag made -captivestate slave -captorfaction Wardens" + Spot + L" infantryline",
     L"Captor faction should be blank for slave brigades.", true},
    {"RebelWithCaptor",
     L"addbrigade -tag made -faction Wanderers -captivestate rebel -captorfaction Wardens" + Spot +
         L" infantryline",
     L"Captor faction should be blank for rebel brigades.", true},
    {"RebelOfAFaction", L"addbrigade -tag made -captivestate rebel" + Spot + L" infantryline",
     L"Faction should be Independent for rebel brigades.", true},
    {"CaptorIntoAnUncontrolledContainer",
     L"addbrigade -tag made -faction Marchmen -captorfaction Wardens -container korthen infantryline",
     L"Overriding captor faction because brigade is being put in uncontrolled container.", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptAddBrigadeFailureTest, testing::ValuesIn(AddFailureCases),
                         [](const testing::TestParamInfo<AddFailureCase>& info)
                         { return std::string(info.param.name); });

class RMScriptAddBrigadeReadTest : public RMScriptBrigadeCommandsFixture,
                                   public testing::WithParamInterface<const wchar_t*>
{
};

// The usage text takes the place of the particular cause, so these lines cannot be told apart by
// their message.
TEST_P(RMScriptAddBrigadeReadTest, ShouldReplaceAnyReadErrorByTheUsageText)
{
    const std::wstring message = ErrorOf([&] { Parse(GetParam()); });
    // Position 0 from rfind means that the message starts with this text. Only the start and the
    // type's placeholder are compared, so the options between them can change freely.
    EXPECT_EQ(message.rfind(L"Usage: addbrigade [-faction <Faction Name>]", 0), 0u) << message;
    EXPECT_NE(message.find(L"<Brigade Entity Type>"), std::wstring::npos);
}

// These fail while the line is read: no type, a count that is no number, an unknown captive word,
// an unknown name entry, and a position whose second coordinate would have to be the word
// infantryline. An unknown faction is different and fails only at the run.
INSTANTIATE_TEST_SUITE_P(Cases, RMScriptAddBrigadeReadTest,
                         testing::Values(L"addbrigade", L"addbrigade -units many infantryline",
                                         L"addbrigade -captivestate free infantryline",
                                         L"addbrigade -name NoSuchEntry infantryline",
                                         L"addbrigade -pos 3 infantryline"));

TEST_F(RMScriptBrigadeCommandsFixture, ShouldPutABrigadeWithoutAPositionAtTheViewCentre)
{
    const VX5Vector centre = m_scene->GetScreenCentreMapPos();
    const std::wstring error = RunError(L"addbrigade -tag made infantryline");
    // The view centre may be free or blocked, so both results are accepted. The brigade is made
    // and placed either way, which is why the position checks below need no condition.
    if (Game().IsPositionBlocked(centre, nullptr, 2))
        EXPECT_EQ(error, L"Location of new brigade is blocked.");
    else
        EXPECT_EQ(error, L"(nothing thrown)");
    const RMBrigade& brigade = Brigade(L"made");
    EXPECT_FLOAT_EQ(brigade.pos.x, centre.x);
    EXPECT_FLOAT_EQ(brigade.pos.y, centre.y);
}

// Without -pos the place has to come from the scene. The missing scene must be noticed before the
// brigade is made, so the count stays the same, unlike with a blocked spot, which leaves a brigade
// marked deleted.
TEST_F(RMScriptBrigadeCommandsFixture, ShouldMakeNoBrigadeWithoutAPositionOrAScene)
{
    m_scene.reset();
    const size_t before = Game().GetBrigades().size();
    EXPECT_EQ(RunError(L"addbrigade -tag made infantryline"),
              L"This command needs the game scene, and there is none yet.");
    EXPECT_EQ(Game().GetBrigades().size(), before);
}

TEST_F(RMScriptBrigadeCommandsFixture, ShouldMakeASecondBrigadeWhenTheSameLineRunsTwice)
{
    // Read once and run twice, so the command may not use itself up in the first run. Neither the
    // tag already in use nor the first brigade on the same spot stops the second.
    const std::unique_ptr<VX5ScriptCommand> command =
        Parse(L"addbrigade -tag made" + Spot + L" infantryline");
    const size_t before = Game().GetBrigades().size();
    EXPECT_EQ(command->Execute(0.0f, 0.0f, m_script), VX5ScriptCommand::Done);
    EXPECT_EQ(command->Execute(0.0f, 0.0f, m_script), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetBrigades().size(), before + 2);
}

TEST_F(RMScriptBrigadeCommandsFixture, ShouldFileTheNewBrigadeWithTheFactionThatControlsIt)
{
    ASSERT_EQ(Run(L"addbrigade -tag made -captorfaction Wardens" + Spot + L" infantryline"),
              VX5ScriptCommand::Done);
    const RMBrigade& brigade = Brigade(L"made");
    bool filed = false;
    // The new brigade's own faction is 1, but it has to be in the list of its captor. Ids are
    // compared, so the link does not have to be resolved.
    for (const auto& link : Game().GetFaction(Wardens)->GetBrigades())
        filed = filed || link.id == brigade.GetID();
    EXPECT_TRUE(filed);
}
} // namespace

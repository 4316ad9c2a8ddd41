// Tests of the brigade's tooltip on the sample campaign: the encyclopedia article, the short and full forms, the
// rule order of the status and tooltip strings, the arguments and the keying; and the progress texts of its tag.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The held-brigade test looks up this object by its id and expects the status text for a city, so
// the id must belong to a city in the sample campaign.
constexpr uint32_t CapitalId = 4097;

// Tests compare string numbers rather than displayed wording, so a changed translation does not
// break them while the names stay in the game table.
uint32_t Index(const std::string& name)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

// Returns the first argument with that name, or nullptr. The pointer leads into the given text, so
// it must not be kept beyond that text or a change of its arguments.
const VX5MacroArgumentBase* Argument(const VX5MacroString& text, const wchar_t* name)
{
    for (size_t k = 0; k < text.GetArgumentCount(); ++k)
        if (text.GetArgument(k).GetName() == name)
            return &text.GetArgument(k);
    return nullptr;
}

// The string a string argument names; 0 when the argument is missing or of another kind.
uint32_t StringOf(const VX5MacroString& text, const wchar_t* name)
{
    // A dynamic_cast of a null pointer gives null, so a missing argument and one of another kind
    // end in the same branch below.
    const auto* argument = dynamic_cast<const VX5MacroString*>(Argument(text, name));
    return argument != nullptr ? argument->GetStringIndex() : 0;
}

// The marker "(missing)" keeps an absent argument apart from one that expands to an empty text,
// and it shows up in the message of a failed comparison.
std::wstring TextOf(const VX5MacroString& text, const wchar_t* name)
{
    const VX5MacroArgumentBase* argument = Argument(text, name);
    return argument != nullptr ? argument->Expand() : L"(missing)";
}

// The order of the arguments is kept, so comparing the result with a list checks their names,
// their number and their order at once.
std::vector<std::wstring> NamesOf(const VX5MacroString& text)
{
    std::vector<std::wstring> names;
    for (size_t k = 0; k < text.GetArgumentCount(); ++k)
        names.push_back(text.GetArgument(k).GetName());
    return names;
}

class RMBrigadeTooltip : public RMSampleCampaignFixture
{
protected:
    // The brigade is built as a save would give it, from an XML element. The text in "more" goes
    // inside that element, as the dummy tests use it. The caller owns the result, and each brigade
    // in these tests gets an id of its own.
    std::unique_ptr<RMBrigade> Make(const std::string& type, uint32_t id, const std::string& faction = "Korthenia",
                                    const std::string& more = "") const
    {
        const VX5XMLTree element("<brigade enttype=\"" + type + "\"><id>" + std::to_string(id) + "</id><faction>" +
                                     faction + "</faction><pos>683 671</pos>" + more + "</brigade>",
                                 false);
        return RMBrigade::CreateFromSave(m_application.get(), element);
    }
    // The shared record is cleared first because BuildTooltip keeps earlier arguments while the
    // text number stays the same. The next call clears it again, so read what a test needs from
    // the returned reference before calling this a second time.
    RMTooltipRecord& Tooltip(RMBrigade& brigade) const
    {
        g_cmdObjectTooltip.Clear();
        return brigade.BuildTooltip(nullptr, 0);
    }
    void SetDebug(bool on) const { m_application->SetDebugMode(on); }
    // A command of that kind made from the sample's command type of that name.
    std::unique_ptr<RMEntityCommand> Command(const char* typeName) const
    {
        // The caller owns the command until it passes it on with release() to SetPendingCommand.
        // The static_cast relies on the class id asked for here, so the type name must be one of a
        // command.
        return std::unique_ptr<RMEntityCommand>(static_cast<RMEntityCommand*>(m_application->GetEntityManager()->AddEntity(
            {.className = "command", .typeName = typeName}, RMEntityCommandType::ClassId)));
    }
};

// Each case fixes three choices together: the text itself, the status string and the tooltip
// string. The defeated rebel meets two rules at once and must get the strings of the defeated one,
// which shows that defeat is asked before captivity.
TEST_F(RMBrigadeTooltip, ShouldChooseTheStatusAndTooltipStringsByTheFirstRuleThatHolds)
{
    struct Case
    {
        const char* name;
        std::function<void(RMBrigade&)> set;
        const char* text;
        const char* status;
        // A null tip stands for the brigade's own tooltip number, used when no rule puts another
        // in its place.
        const char* tip;
    };
    const Case cases[] = {
        {"plain", [](RMBrigade&) {}, "Num::2990", "Num::2168", nullptr},
        {"defeated", [](RMBrigade& b) { b.SetFlag(RMWorldObject::FlagDefeated, true); }, "Num::2990", "Num::2170",
         "Num::2167"},
        {"defeated rebel",
         [](RMBrigade& b)
         {
             // Both marks are set on purpose. A rebel alone gets "Formatting::BasicTooltip" and
             // "Num::4168", while this one must get "Num::2990" and "Num::2167", so swapping the
             // two rules would fail here.
             b.SetFlag(RMWorldObject::FlagDefeated, true);
             b.captiveState = RMBrigade::CaptiveRebel;
         },
         "Num::2990", "Num::2170", "Num::2167"},
        {"new recruit", [](RMBrigade& b) { b.SetFlag(RMWorldObject::FlagNewRecruit, true); }, "Num::2990",
         "Num::2170", "Num::2169"},
        {"rebel", [](RMBrigade& b) { b.captiveState = RMBrigade::CaptiveRebel; }, "Formatting::BasicTooltip",
         "Num::2168", "Num::4168"},
        {"surrendered", [](RMBrigade& b) { b.captiveState = RMBrigade::CaptiveSurrendered; },
         "Formatting::BasicTooltip", "Num::2168", "Num::2174"},
        {"routing", [](RMBrigade& b) { b.captiveState = RMBrigade::CaptiveRouting; }, "Formatting::BasicTooltip",
         "Num::2168", "Num::2172"},
    };
    uint32_t id = 70101;
    for (const Case& entry : cases)
    {
        // Every case starts from a new brigade, so that a flag or captive state set by one case
        // cannot decide the next.
        const std::unique_ptr<RMBrigade> brigade = Make("infantryline", id++);
        entry.set(*brigade);
        RMTooltipRecord& record = Tooltip(*brigade);
        EXPECT_EQ(Index(entry.text), record.text.GetStringIndex()) << entry.name;
        EXPECT_EQ(Index(entry.status), StringOf(record.text, L"%COMMAND%")) << entry.name;
        EXPECT_EQ(entry.tip != nullptr ? Index(entry.tip) : brigade->tooltip, StringOf(record.text, L"%TOOLTIP%"))
            << entry.name;
    }
}

// The status string depends on what holds the brigade: a trireme, another brigade or a city. The
// two holding brigades are declared before the cases so that they outlive the links made from
// them.
TEST_F(RMBrigadeTooltip, ShouldTellWhereAHeldBrigadeIs)
{
    const std::unique_ptr<RMBrigade> trireme = Make("triremebrigade", 70111);
    const std::unique_ptr<RMBrigade> line = Make("infantryline", 70112);
    struct Case
    {
        const char* name;
        RMCmdObject::Link container;
        const char* status;
    };
    const Case cases[] = {
        {"aboard a trireme", RMCmdObject::Link(trireme->gameListLink), "Num::2192"},
        {"with another brigade", RMCmdObject::Link(line->gameListLink), "Num::2188"},
        {"in a city", Game().FindCmdObjectById(CapitalId), "Num::2186"},
    };
    uint32_t id = 70113;
    for (const Case& entry : cases)
    {
        // The test stops here on an invalid link, because the status check after it means
        // something only for a brigade that really is held.
        ASSERT_TRUE(entry.container.IsValid()) << entry.name;
        const std::unique_ptr<RMBrigade> held = Make("infantryline", id++);
        held->containerLink = entry.container;
        EXPECT_EQ(Index(entry.status), StringOf(Tooltip(*held).text, L"%COMMAND%")) << entry.name;
        // The link is emptied before the held brigade is destroyed at the end of this pass, so it
        // no longer names a container by then.
        held->containerLink = RMCmdObject::Link();
    }
}

TEST_F(RMBrigadeTooltip, ShouldHideAnotherSidesOrdersUnlessInDebugMode)
{
    const std::unique_ptr<RMBrigade> enemy = Make("infantryline", 70121, "Wardens");
    RMTooltipRecord& hidden = Tooltip(*enemy);
    EXPECT_EQ(VX5MacroString::None, StringOf(hidden.text, L"%COMMAND%"));
    EXPECT_NE(0u, StringOf(hidden.text, L"%FACTION%"));
    SetDebug(true);
    // This builds into the same cleared record, which is why the checks on the hidden form come
    // before it.
    RMTooltipRecord& shown = Tooltip(*enemy);
    EXPECT_EQ(Index("Num::2168"), StringOf(shown.text, L"%COMMAND%"));
    // In debug mode the faction argument carries the brigade's id instead of the faction's name,
    // hence the number that was given to Make.
    EXPECT_EQ(L"70121", TextOf(shown.text, L"%FACTION%"));
    // Debug mode belongs to the application and not to the brigade, so the test switches it back
    // when it is done.
    SetDebug(false);
}

TEST_F(RMBrigadeTooltip, ShouldSetTheTenArgumentsInOrderWithTheirValues)
{
    const std::unique_ptr<RMBrigade> line = Make("infantryline", 70131);
    RMTooltipRecord& record = Tooltip(*line);
    // The ten of the brigade, then the key hints with their two lines.
    EXPECT_EQ((std::vector<std::wstring>{L"%TITLE%", L"%COMMAND%", L"%TOOLTIP%", L"%UNITS%", L"%MAXUNITS%",
                                         L"%FOODRATE%", L"%GOLDRATE%", L"%SKILLS%", L"%BUFFS%", L"%FACTION%",
                                         L"%TIPCOMMAND%", L"%COMMAND1%", L"%COMMAND2%"}),
              NamesOf(record.text));
    EXPECT_EQ(std::to_wstring(line->GetUnitCount()), TextOf(record.text, L"%UNITS%"));
    EXPECT_EQ(std::to_wstring(line->GetCapacity()), TextOf(record.text, L"%MAXUNITS%"));
    EXPECT_EQ(line->pedia, record.value);
    EXPECT_EQ(Index("FactionKorthenia::NAME"), StringOf(record.text, L"%FACTION%"));
    // The line gains experience: its levels counted from 1.
    line->skillLevels = {0, 1, 2, 3};
    EXPECT_EQ(L"1/2/3/4", TextOf(Tooltip(*line).text, L"%SKILLS%"));
    // A type that gains none shows none.
    const std::unique_ptr<RMBrigade> sheep = Make("sheepherd", 70132);
    // The expected "N/A" holds for a type that neither earns experience nor is a general, so the
    // check depends on the sample data and is passed over for other types.
    if (!sheep->GetType()->earnxp && sheep->GetType()->GetSubclass() != RMBrigadeType::SubclassGeneral)
        EXPECT_EQ(L"N/A", TextOf(Tooltip(*sheep).text, L"%SKILLS%"));
    // The food of a week: the daily use of its units times five.
    const float daily = line->GetSupplyConsumption(0xFF) * static_cast<float>(line->GetUnitCount()) * 5.0f;
    wchar_t expected[32];
    // The expected text has one decimal, as the tooltip shows it. If 20 units used 0.5 each, the
    // value would be 0.5 * 20 * 5 = 50 and the text "50.0"; the factor of five is already in
    // "daily".
    swprintf(expected, 32, L"%.1f", static_cast<double>(daily));
    EXPECT_EQ(expected, TextOf(Tooltip(*line).text, L"%FOODRATE%"));
}

TEST_F(RMBrigadeTooltip, ShouldGiveTheArticleOfTheCaptiveStateAndNoneForADummy)
{
    const std::unique_ptr<RMBrigade> line = Make("infantryline", 70141);
    // One brigade serves both states, since the captive state alone is changed between the two
    // tooltips and must by itself change the article.
    line->captiveState = RMBrigade::CaptiveSlave;
    EXPECT_EQ(Index("Num::1411"), Tooltip(*line).value);
    line->captiveState = RMBrigade::CaptiveRebel;
    EXPECT_EQ(Index("Num::1278"), Tooltip(*line).value);
    const std::unique_ptr<RMBrigade> dummy = Make("dummy", 70142, "Korthenia", "<dummy>true</dummy>");
    EXPECT_EQ(0u, Tooltip(*dummy).value);
    // Without debug mode a dummy gets the full form.
    EXPECT_EQ(Index("Num::2990"), Tooltip(*dummy).text.GetStringIndex());
}

TEST_F(RMBrigadeTooltip, ShouldKeepTheArgumentsWhileTheTextNumberStays)
{
    SetDebug(true);
    const std::unique_ptr<RMBrigade> rebel = Make("infantryline", 70151);
    rebel->captiveState = RMBrigade::CaptiveRebel;
    // The record is cleared once here and then left alone. BuildTooltip is called directly from
    // now on, because the Tooltip helper would clear the very arguments this test wants to see
    // survive.
    g_cmdObjectTooltip.Clear();
    rebel->BuildTooltip(nullptr, 0);
    // The test rests on the rebel's text having the same number as the dummy's short form in debug
    // mode, so it stops if that does not hold.
    ASSERT_EQ(Index("Formatting::BasicTooltip"), g_cmdObjectTooltip.text.GetStringIndex());
    const std::unique_ptr<RMBrigade> dummy = Make("dummy", 70152, "Korthenia", "<dummy>true</dummy>");
    dummy->BuildTooltip(nullptr, 0);
    // The dummy's short form sets two arguments; the rebel's others stay.
    EXPECT_EQ(L"70151", TextOf(g_cmdObjectTooltip.text, L"%FACTION%"));
    EXPECT_EQ(10u + 3u, g_cmdObjectTooltip.text.GetArgumentCount()) << "with the key hints' three";
    // Another number starts afresh.
    const std::unique_ptr<RMBrigade> line = Make("infantryline", 70153);
    // A brigade in its normal state uses "Num::2990", which differs from the number in the record,
    // so this call takes the other path.
    line->BuildTooltip(nullptr, 0);
    EXPECT_EQ(Index("Num::2990"), g_cmdObjectTooltip.text.GetStringIndex());
    SetDebug(false);
}
TEST_F(RMBrigadeTooltip, ShouldShowTheProgressOfItsCargoExecuteAndReturnHomeCommands)
{
    using Variable = RMEntityCommandType::RMCommandVariableType;
    // "set" prepares the brigade and the command before the command is handed over. An empty
    // argument list means that no argument is compared for that case.
    struct Case
    {
        const char* name;
        const char* brigadeType;
        const char* commandType;
        std::function<void(RMBrigade&, RMEntityCommand&)> set;
        const char* text;
        float fraction;
        std::vector<std::pair<const wchar_t*, std::wstring>> arguments;
    };
    const auto cargo = [](float amount) { return RMEntityCommandType::RMCommandVariableData::FromFloats(amount); };
    // The fractions are worked out by hand. For the execute case with hit points H and work done
    // H/3, the bar is (H/3) / (H/3 + H) = 1/4, so the work counts against the sum of both and the
    // text reads 25.
    const std::vector<Case> cases = {
        {"loading food", "infantryline", "pickupcargo",
         [&](RMBrigade& b, RMEntityCommand& c)
         {
             // The bar for loading food is measured against GetMaxRange, so a quarter of it gives
             // 0.25. The bar does not depend on the command's amount of 7.9, which appears as 7 in
             // the text with its fraction dropped.
             b.cargo[RMCmdObject::CargoSupplies].amount = 0.25f * b.GetMaxRange();
             c.SetVariable(Variable::VariableCargoAmount, cargo(7.9f));
         },
         "Num::3071", 0.25f, {{L"%CARGO%", L"7"}}},
        {"unloading without room, carrying some", "infantryline", "dropcargo",
         [&](RMBrigade& b, RMEntityCommand&)
         {
             // With no units there is no room to measure the load against. The bar must then be
             // full if anything is carried, as here with 3 ore, and empty if nothing is, as in the
             // next case.
             b.SetUnitCount(0);
             b.cargo[RMCmdObject::CargoOre].amount = 3.0f;
         },
         "Num::3071", 1.0f, {{L"%CARGO%", L"0"}}},
        {"unloading without room, carrying nothing", "infantryline", "dropcargo",
         [&](RMBrigade& b, RMEntityCommand&) { b.SetUnitCount(0); }, "Num::3071", 0.0f, {}},
        {"executing, a quarter done", "infantryline", "execute",
         [&](RMBrigade& b, RMEntityCommand& c)
         { c.SetVariable(Variable::VariableWorkDone, cargo(b.GetTotalHitPoints() / 3.0f)); },
         "Formatting::tagprogress", 0.25f, {{L"%PROGRESS%", L"25"}}},
        {"executing, nothing done", "infantryline", "execute", [&](RMBrigade&, RMEntityCommand&) {},
         "Formatting::tagprogress", 0.0f, {{L"%PROGRESS%", L"0"}}},
        {"a flock holding more than its full load", "sheepherd", "execute",
         [&](RMBrigade& b, RMEntityCommand&)
         {
             // The added 1 keeps the load above zero even if the product is zero. The text must
             // stop at 100 while the bar reads 0, so for a flock the two are not the same figure.
             b.cargo[RMCmdObject::CargoSupplies].amount =
                 2.0f * static_cast<float>(b.GetCapacity()) *
                     b.GetType()->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit) +
                 1.0f;
         },
         "Formatting::tagprogress", 0.0f, {{L"%PROGRESS%", L"100"}}},
        {"going home with 2.5 of 4 units", "infantryline", "returnhome",
         [&](RMBrigade& b, RMEntityCommand& c)
         {
             // The whole is the 2.5 of the command plus the 4 units still here, 6.5 in all, so the
             // bar is 2.5 / 6.5, about 0.38. In the text both halves go up, to 3 and 7, unlike the
             // cargo amount.
             b.SetUnitCount(4);
             c.SetVariable(Variable::VariableCargoAmount, cargo(2.5f));
         },
         "Num::3076", 2.5f / 6.5f, {{L"%PROGRESS1%", L"3"}, {L"%PROGRESS2%", L"7"}}},
    };
    uint32_t id = 70161;
    for (const Case& entry : cases)
    {
        const std::unique_ptr<RMBrigade> brigade = Make(entry.brigadeType, id++);
        std::unique_ptr<RMEntityCommand> command = Command(entry.commandType);
        ASSERT_NE(nullptr, command) << entry.commandType;
        entry.set(*brigade, *command);
        // release() gives the command to the brigade and leaves the local pointer empty, so
        // everything that changes the command has to come before this.
        brigade->SetPendingCommand(command.release());
        RMObjectTag tag(Game().FindCmdObjectById(brigade->GetID()), nullptr);
        // A mask slot other than 0 is planted first, so that the 0 expected below proves that
        // BuildProgressTooltip resets it.
        tag.SetMaskSlot(4);
        brigade->BuildProgressTooltip(tag);
        EXPECT_EQ(Index(entry.text), tag.GetTitle().GetStringIndex()) << entry.name;
        EXPECT_NEAR(entry.fraction, tag.GetProgress(), 1e-5f) << entry.name;
        EXPECT_EQ(0u, tag.GetMaskSlot()) << entry.name;
        EXPECT_EQ(static_cast<uint32_t>(brigade->GetPortraitSlot()), tag.GetPortraitSlot()) << entry.name;
        for (const auto& [name, value] : entry.arguments)
            EXPECT_EQ(value, TextOf(tag.GetTitle(), name)) << entry.name;
        brigade->SetPendingCommand(nullptr);
    }
}

TEST_F(RMBrigadeTooltip, ShouldShowAFullFlockWithoutAFullLoadAsDone)
{
    const std::unique_ptr<RMBrigade> flock = Make("sheepherd", 70171);
    // This is a reference to the type itself, not a copy, so a change to its constants would reach
    // every brigade that uses it. The old value is therefore kept and put back before the checks.
    RMBrigadeType& type = *flock->GetType();
    const float constant = type.consts[RMBrigadeType::ConstCargoCapacityPerUnit];
    // A capacity of zero per unit makes the full load zero, leaving nothing to divide by. The
    // flock must then count as done, with 1 on the bar and 100 in the text.
    type.consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 0.0f;
    flock->SetPendingCommand(Command("execute").release());
    RMObjectTag tag(Game().FindCmdObjectById(flock->GetID()), nullptr);
    flock->BuildProgressTooltip(tag);
    type.consts[RMBrigadeType::ConstCargoCapacityPerUnit] = constant;
    EXPECT_EQ(1.0f, tag.GetProgress());
    EXPECT_EQ(L"100", TextOf(tag.GetTitle(), L"%PROGRESS%"));
    flock->SetPendingCommand(nullptr);
}

TEST_F(RMBrigadeTooltip, ShouldLeaveOtherCommandsToTheBaseAndTheTagAloneWithoutOne)
{
    const std::unique_ptr<RMBrigade> line = Make("infantryline", 70181);
    RMObjectTag tag(Game().FindCmdObjectById(line->GetID()), nullptr);
    // The values 0.5 and 4 are planted so that an untouched tag can be told from one that was
    // reset: the commands with progress texts of their own set the bar and bring the mask slot
    // back to 0.
    tag.SetProgress(0.5f);
    tag.SetMaskSlot(4);
    line->BuildProgressTooltip(tag);
    EXPECT_TRUE(tag.GetTitle().IsEmpty());
    EXPECT_EQ(0.5f, tag.GetProgress());
    EXPECT_EQ(4u, tag.GetMaskSlot());
    // "camp" has no progress text of its own here, so the common tag gives the title, while the
    // bar and the mask slot must keep the planted values.
    line->SetPendingCommand(Command("camp").release());
    line->BuildProgressTooltip(tag);
    // The common tag names the command by its status text and keeps the bar.
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    EXPECT_EQ(strings.FindIndex("Formatting::tagbasic"), tag.GetTitle().GetStringIndex());
    EXPECT_EQ(strings.FindIndex("Command_Camp::STATUS"), StringOf(tag.GetTitle(), L"%TEXT%"));
    EXPECT_EQ(0.5f, tag.GetProgress());
    EXPECT_EQ(4u, tag.GetMaskSlot());
    line->SetPendingCommand(nullptr);
}
} // namespace

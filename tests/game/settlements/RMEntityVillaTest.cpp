// Tests of the villa: its income and income line, its general and the two commands about him, the message of a villa lost with its general, its texts and its map record's obsolete records.
#include "game/settlements/RMEntityVilla.h"

#include "game/RMMapRecordBytes.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMGeneralPool.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityVillaType.h"
#include "game/settlements/RMHoldingKindsFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class RMEntityVillaTest : public RMHoldingKindsFixture
{
protected:
    // The income of 6.5 is not whole, so the tests also cover its rounding to 7. Day 50 and the
    // block of 2 days are what the routes made by Connect are measured against.
    RMEntityVillaTest()
    {
        SetRule("constvillaincomeperday", 6.5f);
        SetRule("consttraderouteblockdays", 2.0f);
        SetDay(50.0f);
    }
    RMEntityVilla& Villa(float stage, uint32_t faction = 1) { return Holding<RMEntityVilla>(stage, faction); }
    // An active route from the villa; interrupted a day ago when asked.
    void Connect(RMEntityVilla& villa, bool interrupted = false)
    {
        // The far end is a farm with a fresh ID, belonging to faction entry 1 for a villa of
        // faction 1 and to entry 0 for any other. The villa's faction must therefore be set before
        // the call.
        RMEntityFarm& end = BuildingOf<RMEntityFarm>(Faction(villa.faction == 1 ? 1 : 0), ++m_nextId);
        // An interruption on day 49 is 1 day old on day 50, less than the 2 days of the block, so
        // the route does not work. One on day -1000 is long past.
        Route(villa.GetID(), end.GetID()).lastinterupt = interrupted ? 49.0f : -1000.0f;
    }
    // A general of the player's whose brigade the game lists.
    RMBrigade& General()
    {
        RMBrigade& general = Crew(1, RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, 1);
        return general;
    }
    // False means either that no command could be made from the name or that the villa did not
    // handle it. The command is freed when the function returns.
    bool Executes(RMEntityVilla& villa, const char* type)
    {
        std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateCommand(App(), type, nullptr, VX5Vector(), VX5Vector(), false);
        return command != nullptr && villa.ExecuteCommand(command.get());
    }
};
} // namespace

TEST_F(RMEntityVillaTest, ShouldEarnOnlyWhenFinishedOnAWorkingRoute)
{
    // Each case has its own villa and differs from the working one in one respect: the
    // interruption, the route or the stage.
    struct Case
    {
        const char* name;
        float stage;
        bool route;
        bool interrupted;
        int32_t income;
        const wchar_t* line;
    };
    for (const Case& c : {Case{"working", 1.0f, true, false, 7, L"+7 #4f4"}, Case{"interrupted", 1.0f, true, true, 0, L"0 #f44"},
                          Case{"no route", 1.0f, false, false, 0, L"0 #f44"},
                          Case{"unfinished", 0.99f, true, false, 0, L"Built 99"}})
    {
        SCOPED_TRACE(c.name);
        RMEntityVilla& villa = Villa(c.stage);
        if (c.route)
            Connect(villa, c.interrupted);
        // An unfinished villa earns nothing even on a working route, and its line shows the stage
        // as a percentage, 0.99 as 99, in place of the income.
        EXPECT_EQ(c.income, villa.GetDailyIncome());
        EXPECT_EQ(c.line, Expanded(villa.BuildStatusText(0)));
    }
    EXPECT_EQ(L"Rents: The estate pays", Expanded(Villa(1.0f).BuildRolloverTooltip(0).text));
}

TEST_F(RMEntityVillaTest, ShouldOfferTheGeneralsCommandsByStageAndGeneral)
{
    using Grid = std::vector<std::pair<std::string, uint32_t>>;
    // Builds the whole grid: empty cells but for 0, 6 and 7. The two arguments are the values
    // expected beside the two commands about the general.
    const auto expected = [](uint32_t set, uint32_t select)
    {
        Grid cells(RMCommandMenu::SlotCount, {"", 0});
        cells[0] = {"centercameraselect", 0};
        cells[6] = {"setvillageneral", set};
        cells[7] = {"selectvillageneral", select};
        return cells;
    };
    // The two commands are never both at 0: an unfinished villa has neither, a finished one
    // without a general has it for setting one, and one with a general has it for selecting him.
    EXPECT_EQ(expected(51, 51), Cells(Villa(0.99f)));
    RMEntityVilla& villa = Villa(1.0f);
    EXPECT_EQ(expected(0, 51), Cells(villa));
    // The link is looked up by ID in the game's list, so the general has to be listed there first,
    // which General() sees to.
    villa.general = Game().FindBrigadeLink(General().GetID());
    EXPECT_EQ(expected(51, 0), Cells(villa));
}

TEST_F(RMEntityVillaTest, ShouldOpenTheGeneralPoolAndSelectTheGeneral)
{
    // The host is set up before the command runs, because the command opens its window in this
    // scene's dialogs.
    RMDialogHost host(*App(), *m_scene);
    RMEntityVilla& villa = Villa(1.0f);
    RMDialogManager& dialogs = m_scene->GetDialogManager();
    EXPECT_TRUE(Executes(villa, "setvillageneral"));
    ASSERT_TRUE(dialogs.IsDialogOpen(RMDialogManager::GeneralPoolSlot));
    const auto* pool = dynamic_cast<RMGeneralPool*>(host.Window(RMDialogManager::GeneralPoolSlot));
    ASSERT_NE(nullptr, pool);
    // The pool must know which villa it was opened for.
    EXPECT_EQ(&villa, pool->GetVilla());
    // Without a general the command is handled and selects nothing.
    EXPECT_TRUE(Executes(villa, "selectvillageneral"));
    EXPECT_TRUE(Game().GetSelection().empty());
    RMBrigade& general = General();
    villa.general = Game().FindBrigadeLink(general.GetID());
    EXPECT_TRUE(Executes(villa, "selectvillageneral"));
    ASSERT_EQ(1u, Game().GetSelection().size());
    EXPECT_EQ(&general, Game().GetSelection().front().Get());
}

TEST_F(RMEntityVillaTest, ShouldPostTheLostVillaOnlyWhenThePlayerLosesOneWithAGeneral)
{
    struct Case
    {
        const char* name;
        uint32_t owner;
        int32_t captor;
        bool general;
        // Used below as yes or no: 1 when the message with the link to the general is expected, 0
        // when it is not.
        uint32_t messages;
    };
    // The player is the Reavers (3) here, against the Guards (2): the news of a change of hands
    // names both.
    Game().SetPlayerFaction("Reavers");
    for (const Case& c : {Case{"lost with a general", Reavers, Guards, true, 1},
                          Case{"lost without", Reavers, Guards, false, 0},
                          Case{"taken from the computer", Guards, Reavers, true, 0}})
    {
        SCOPED_TRACE(c.name);
        // The log keeps the messages of earlier cases, so only growth beyond this size counts as
        // news of this one.
        const size_t before = m_scene->GetLogMessages().size();
        RMEntityVilla& villa = Villa(1.0f, c.owner);
        // A general exists in every case; what differs is whether the villa is linked to him.
        RMBrigade& general = General();
        if (c.general)
            villa.general = Game().FindBrigadeLink(general.GetID());
        RMCmdObject::Link result;
        villa.Capture(result, c.captor, 0);
        // The building's own news of the change of hands comes first.
        const auto& log = m_scene->GetLogMessages();
        // The order of the tests matters: back() may not be called on an empty log. Only the last
        // message is looked at, and the "selectanchor" link tells it from the building's own news.
        const bool homeless = !log.empty() && log.size() > before &&
                              Written(*log.back().message).find("selectanchor") != std::string::npos;
        // Stops the test on a mismatch, as the lines below read the last message as the one about
        // the general.
        ASSERT_EQ(c.messages == 1, homeless);
        if (c.messages == 0)
            continue;
        const RMEntityGameScene::MessageLogItem& item = log.back();
        EXPECT_EQ(5u, item.sound);
        // The general's name and ID are both written into the text, the ID inside the script, so
        // that the link selects this very brigade.
        EXPECT_EQ("<p><span id=\"villa\">Works of Ost</span> is lost to <span id=\"general\">" +
                      VX5ToNarrow(general.GetDisplayName().Expand()) + "</span>. <a id=\"selectanchor\" script=\"select -id " +
                      std::to_string(general.GetID()) + "\">Find</a></p>",
                  Written(*item.message));
        // The villa keeps its general.
        EXPECT_EQ(&general, villa.GetGeneral());
    }
}

TEST_F(RMEntityVillaTest, ShouldShowTheGeneralInTheTooltipOnceFinished)
{
    RMEntityVilla& site = Villa(0.5f);
    // The text goes into the global tooltip, which the next call overwrites, so it is checked
    // right after each one.
    site.BuildTooltip(nullptr, 0);
    EXPECT_EQ(L"Works of Ost: Fallen", Expanded(g_cmdObjectTooltip.text));
    RMEntityVilla& villa = Villa(1.0f);
    // A faction the game does not have shows no name.
    villa.faction = NamelessFaction;
    // The empty faction name leaves two spaces after "of" in the expected text.
    villa.BuildTooltip(nullptr, 0);
    EXPECT_EQ(L"Works of Ost of  0/1: This villa has not been given to a general yet. Busy",
              Expanded(g_cmdObjectTooltip.text));
    RMBrigade& general = General();
    villa.general = Game().FindBrigadeLink(general.GetID());
    // Connect picks the farm's faction by the villa's, so the villa is given back faction 1 for
    // that call and loses its name again afterwards.
    villa.faction = 1;
    Connect(villa);
    villa.faction = NamelessFaction;
    villa.BuildTooltip(nullptr, 0);
    EXPECT_EQ(L"Works of Ost of  1/1: The general " + general.GetDisplayName().Expand() +
                  L" has been given this villa. Busy",
              Expanded(g_cmdObjectTooltip.text));
}

TEST_F(RMEntityVillaTest, ShouldTakeTheGarrisonSizeAndOfferItselfAsARouteEndOnlyWithoutARoute)
{
    // The garrison size is cut down to a whole number, 12.9 to 12, unlike the income, where 6.5
    // becomes 7.
    SetRule("constvillagarrisonsize", 12.9f);
    RMEntityVilla& villa = Villa(1.0f);
    EXPECT_EQ(12u, villa.GetCityValueA());
    RMCmdObject::Link found;
    villa.FindFreeTradeNode(found, VX5Vector(), false);
    EXPECT_EQ(static_cast<RMCmdObject*>(&villa), found.Get());
    Connect(villa);
    // The link still holds the villa from the call before, so a null result shows that it is
    // emptied when there is nothing to offer.
    villa.FindFreeTradeNode(found, VX5Vector(), false);
    EXPECT_EQ(nullptr, found.Get());
    // This villa has no route either, so it is the unfinished stage that rules it out.
    Villa(0.5f).FindFreeTradeNode(found, VX5Vector(), false);
    EXPECT_EQ(nullptr, found.Get());
}

TEST_F(RMEntityVillaTest, ShouldWriteTheIncomeIntoItsNews)
{
    RMEntityVilla& villa = Villa(1.0f, Guards);
    // The villa has no route, so its daily income would be 0 at this point. The news gives 7 all
    // the same, the rule's 6.5 rounded, and leaves the expenses empty.
    EXPECT_EQ("<p><span id=\"title\">Works of Ost</span> taken; <span id=\"expenses\"/><span id=\"income\">7</span></p>",
              Written(*villa.PostMessage(MessageCaptured, nullptr)));
    EXPECT_EQ("<p><span id=\"title\">Works of Ost</span> done</p>",
              Written(*villa.PostMessage(MessageConstructionCompleted, nullptr)));
}

TEST_F(RMEntityVillaTest, ShouldWriteAndDiscardTheObsoleteRecordsAndRefuseLegacyMaps)
{
    RMEntityVilla& villa = Villa(1.0f);
    VX5Buffer out(nullptr);
    villa.WriteMapRecord(out, true);
    const std::vector<uint8_t> written(out.GetData(), out.GetData() + out.Tell());
    RMMapBytes tail;
    // Two records of 20 bytes, each a 32-bit number and four floats, 40 bytes in all. They differ
    // in the sign of the first float.
    tail.U32(0).F32(2.0f).F32(2.0f).F32(0.0f).F32(0.0f).U32(0).F32(-2.0f).F32(2.0f).F32(0.0f).F32(0.0f);
    // Without this check a shorter record would make the iterator below start before the beginning
    // of the buffer.
    ASSERT_GE(written.size(), tail.Bytes().size());
    EXPECT_EQ(tail.Bytes(), std::vector<uint8_t>(written.end() - static_cast<long>(tail.Bytes().size()), written.end()));

    // A record of version 36 (before regions) with the two records after it reads to its end.
    RMMapBytes record;
    // This is the part ahead of the obsolete records; the villa takes over the ID written here, as
    // checked below.
    record.Text("Ost").U32(0x6F01).Point(1.0f, 2.0f).F32(0.5f).F32(0.0f).U8(0).U8(0).U8(0);
    std::vector<uint8_t> bytes = record.Bytes();
    bytes.insert(bytes.end(), tail.Bytes().begin(), tail.Bytes().end());
    RMEntityVilla& again = Villa(1.0f);
    RMMapStream whole(bytes, "building record");
    again.ReadMapRecord(whole.Reader(), 36);
    // Standing at the very end shows that the 40 bytes were consumed along with the rest.
    EXPECT_EQ(bytes.size(), whole.Position());
    EXPECT_EQ(0x6F01u, again.GetID());
    // Maps of version 30 and before are refused.
    RMEntityVilla& legacy = Villa(1.0f);
    // The same bytes in a new stream, as the first has been read to its end; only the version
    // number makes the difference.
    RMMapStream stream(bytes, "building record");
    EXPECT_EQ(L"Legacy file format is no longer valid.",
              ThrownMessage([&] { legacy.ReadMapRecord(stream.Reader(), 30); }));
}

// The obsolete records are stepped over, not read: the bytes after them stay for the next reader,
// and a record that ends inside them is refused like any record cut short.
TEST_F(RMEntityVillaTest, ShouldStepOverTheObsoleteRecordsOnlyWhenTheyAreAllThere)
{
    constexpr size_t ObsoleteBytes = 40;
    // The sizes lie on both sides of the limit: 41 leaves one byte over, 40 fits exactly, 39 is
    // one byte short and 0 has nothing after the head.
    const struct
    {
        size_t tailBytes;
        const wchar_t* error;
    } cases[] = {
        {ObsoleteBytes + 1, nullptr},
        {ObsoleteBytes, nullptr},
        {ObsoleteBytes - 1, L"Error reading building record. The record ends early."},
        {0, L"Error reading building record. The record ends early."},
    };
    // Counted up for each case, so that no two of these records carry the same ID.
    uint32_t id = 0x6F10;
    for (const auto& c : cases)
    {
        RMMapBytes record;
        record.Text("Ost").U32(id++).Point(1.0f, 2.0f).F32(0.5f).F32(0.0f).U8(0).U8(0).U8(0);
        const size_t headBytes = record.Bytes().size();
        std::vector<uint8_t> bytes = record.Bytes();
        // The filler differs from what a villa writes in this place, so accepting it shows that
        // the values are not checked.
        bytes.resize(headBytes + c.tailBytes, 0x5A);
        RMEntityVilla& villa = Villa(1.0f);
        RMMapStream stream(bytes, "building record");
        if (c.error == nullptr)
        {
            villa.ReadMapRecord(stream.Reader(), 36);
            // With 41 bytes the position is still the head plus 40, so the extra byte is left for
            // the next reader.
            EXPECT_EQ(headBytes + ObsoleteBytes, stream.Position()) << c.tailBytes;
        }
        else
            EXPECT_EQ(c.error, ThrownMessage([&] { villa.ReadMapRecord(stream.Reader(), 36); })) << c.tailBytes;
    }
}

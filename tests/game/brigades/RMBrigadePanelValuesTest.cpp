// Tests of the values a brigade gives its panels: rollover rows by kind, skill stars, status-line bars, the portrait test, the recruitment bar and the view radius.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMPanelsFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Rollover = RMCmdObject::RolloverRow;
using Type = RMBrigadeType;

// The fixture builds small brigades with known contents, so that the figures the panels get can be
// worked out by hand. A test takes a brigade from Band, changes its fields or its type, then calls
// the method under test and compares what comes back. Rule constants and experience levels are
// globals, so they are copied when the fixture is made and put back when it goes; a test may
// overwrite both freely.
class RMBrigadePanelValuesTest : public RMPanelsFixture
{
protected:
    RMBrigadePanelValuesTest() : m_savedRules(g_ruleConstants), m_savedLevels(g_experienceLevels) {}
    ~RMBrigadePanelValuesTest() override
    {
        g_ruleConstants = m_savedRules;
        g_experienceLevels = m_savedLevels;
    }
    // A brigade of ten places holding five units, with morale 0.8, 4 supplies and 1 ore, two
    // cargo places a unit.
    RMRecordingBrigade& Band(const std::string& name = "band")
    {
        RMRecordingBrigade& brigade = Brigade(name, Wardens);
        // Five units in ten places give the 0.5 that the size rows expect.
        brigade.OwnType().basenumunits = 10;
        // Five units at two places each carry 10. Supplies alone then fill 4 / 10 = 0.4, supplies
        // and ore together 5 / 10 = 0.5, so a row shows by its value which of the two it counts.
        brigade.OwnType().consts[Type::ConstCargoCapacityPerUnit] = 2.0f;
        // These entries have no entity behind them: they count towards the size, but a row that
        // shows health gets 0 from them.
        for (int k = 0; k < 5; ++k)
            brigade.units.emplace_back();
        brigade.morale = 0.8f;
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 4.0f;
        brigade.cargo[RMCmdObject::CargoOre].amount = 1.0f;
        return brigade;
    }
    // The index is used unchecked, so the name must be one the rule table knows.
    static void SetRule(const char* name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // Gives the left texture edge of each quad in drawing order, which tells which star picture
    // was used whatever order the corners have.
    static std::vector<float> TextureLefts(const VX5EntityGUISpriteGroup& group)
    {
        std::vector<float> out;
        for (const VX5EntityGUISpriteGroup::Quad& quad : group.GetQuads())
        {
            // Starts at the right edge of the texture, so that the first corner within it replaces
            // the value.
            float left = 1.0f;
            for (const auto& corner : quad.textureCoords)
                left = std::min(left, corner[0]);
            out.push_back(left);
        }
        return out;
    }

private:
    // Taken from the global itself, so the copy keeps its type if the table's size or element
    // changes.
    decltype(g_ruleConstants) m_savedRules;
    std::vector<float> m_savedLevels;
};

// The change is applied to a new brigade from Band, and the length of the rows is also the count
// the call must return; an empty list expects no rows at all.
struct RowsCase
{
    const char* name;
    std::function<void(RMRecordingBrigade&)> setUp;
    std::vector<Rollover> rows;
};

TEST_F(RMBrigadePanelValuesTest, ShouldFillTheRolloverRowsOfItsKind)
{
    // The inner function captures the kind by value, because it runs long after the outer call and
    // its parameter are gone.
    const auto subclass = [](uint32_t kind) { return [kind](RMRecordingBrigade& b) { b.OwnType().subclass = int32_t(kind); }; };
    const auto captive = [](RMBrigade::BrigadeCaptiveState state)
    { return [state](RMRecordingBrigade& b) { b.captiveState = state; }; };
    // Kinds differ in their divisors as well as in their icons. Rebels and slaves measure five
    // units against 40, not against the ten places; sheep show twice their supply share, 0.4 * 2 =
    // 0.8; migrants and slaves show morale as it is, without dividing it by the target morale.
    const std::vector<RowsCase> cases = {
        {"dummy", [](RMRecordingBrigade& b) { b.dummy = true; }, {}},
        {"migrant", subclass(Type::SubclassMigrant), {{189, 156, 0.5f}, {190, 157, 0.8f}}},
        {"sheep", subclass(Type::SubclassSheep), {{191, 159, 4.0f / 10.0f * 2.0f}}},
        {"surrendered", captive(RMBrigade::CaptiveSurrendered), {}},
        {"routing", captive(RMBrigade::CaptiveRouting), {{722, 159, 0.5f}}},
        {"rebel", captive(RMBrigade::CaptiveRebel), {{189, 156, 5.0f / 40.0f}}},
        {"slave", captive(RMBrigade::CaptiveSlave), {{189, 156, 5.0f / 40.0f}, {308, 158, 0.8f}, {722, 159, 0.5f}}},
        {"carrier that does not eat",
         [](RMRecordingBrigade& b)
         {
             // Without eating, the third row changes from supplies (icon 191, 0.4) to the whole
             // cargo (icon 722, 0.5).
             b.OwnType().carrycargo = true;
             b.OwnType().consumesupplies = false;
         },
         {{189, 156, 0.5f}, {190, 157, 0.8f}, {722, 159, 0.5f}}},
        // One place shows its unit's health, which a brigade without unit entities does not have.
        {"carrier of one place",
         [](RMRecordingBrigade& b)
         {
             b.OwnType().carrytroops = true;
             b.OwnType().consumesupplies = false;
             b.OwnType().basenumunits = 1;
             // One unit left means a capacity of 2 for the 5 goods aboard, so the row expects 2.5:
             // the fraction is not cut off at 1.
             b.units.resize(1);
         },
         {{189, 156, 0.0f}, {190, 157, 0.8f}, {722, 159, 5.0f / 2.0f}}},
        {"general", subclass(Type::SubclassGeneral), {{189, 156, 0.0f}}},
        {"escort", subclass(Type::SubclassEscort), {{189, 156, 0.0f}}},
    };
    for (const RowsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMRecordingBrigade& brigade = Band(c.name);
        c.setUp(brigade);
        Rollover rows[RMCmdObject::RolloverRowCount];
        // Stops the case on a wrong count, so the loop below compares only rows that were filled.
        ASSERT_EQ(c.rows.size(), brigade.GetRolloverRows(rows));
        for (size_t k = 0; k < c.rows.size(); ++k)
        {
            EXPECT_EQ(c.rows[k].icon, rows[k].icon) << k;
            EXPECT_EQ(c.rows[k].barCell, rows[k].barCell) << k;
            EXPECT_FLOAT_EQ(c.rows[k].fraction, rows[k].fraction) << k;
        }
    }

    // The unchanged brigade is the one whose morale is divided by its target morale. Its supplies
    // row leaves the ore out: 4 / 10, not 5 / 10.
    RMRecordingBrigade& plain = Band("plain");
    Rollover rows[RMCmdObject::RolloverRowCount];
    ASSERT_EQ(3u, plain.GetRolloverRows(rows));
    EXPECT_FLOAT_EQ(0.5f, rows[0].fraction);
    EXPECT_EQ(190u, rows[1].icon);
    EXPECT_FLOAT_EQ(0.8f / plain.GetTargetMorale(), rows[1].fraction);
    EXPECT_EQ(191u, rows[2].icon);
    EXPECT_EQ(159u, rows[2].barCell);
    EXPECT_FLOAT_EQ(0.4f, rows[2].fraction) << "supplies of what five units carry";
}

TEST_F(RMBrigadePanelValuesTest, ShouldFillTheBarsOfItsLinesAndNameTheirCells)
{
    g_experienceLevels = {10.0f, 30.0f};
    RMRecordingBrigade& brigade = Band();
    brigade.stamina = 0.3f;
    brigade.level = 2;
    brigade.statusIcons = {1, 2, 3, 11, 13, 4};
    struct BarCase
    {
        uint32_t line;
        uint32_t cell;
        float amount;
    };
    for (const BarCase& c : {BarCase{0, 10, 0.5f}, BarCase{1, 11, 0.8f / brigade.GetTargetMorale()},
                             BarCase{2, 12, 0.3f}, BarCase{3, 13, 0.5f},
                             // At the last level there is no next one to come near: a full bar.
                             BarCase{4, 12, 1.0f}, BarCase{5, 99, 0.0f}, BarCase{6, 99, 0.0f}})
    {
        // No bar uses cell 99, so it still stands there when the call leaves the output alone.
        uint32_t cell = 99;
        EXPECT_FLOAT_EQ(c.amount, brigade.GetAmountFor(c.line, cell)) << c.line;
        EXPECT_EQ(c.cell, cell) << c.line;
    }
    // Between the thresholds the bar is the way covered: (20 - 10) / (30 - 10) = 0.5.
    brigade.level = 1;
    brigade.xp = 20.0f;
    uint32_t cell = 0;
    EXPECT_FLOAT_EQ(0.5f, brigade.GetAmountFor(4, cell)) << "halfway from 10 to 30";
    brigade.dummy = true;
    cell = 99;
    EXPECT_EQ(0.0f, brigade.GetAmountFor(0, cell));
    EXPECT_EQ(99u, cell);
}

TEST_F(RMBrigadePanelValuesTest, ShouldDrawItsSkillStarsAndABestGeneralsRow)
{
    RMRecordingBrigade& brigade = Band();
    brigade.statusIcons = {7, 1};
    brigade.skillLevels[1] = 2; // logistics
    VX5EntityGUISpriteGroup& icons = Group("GUIIcons");
    icons.Clear();
    brigade.OnTargeted(1, icons, VX5Vector(0.2f, 0.3f));
    EXPECT_TRUE(icons.GetQuads().empty()) << "a units line has no stars";

    brigade.OnTargeted(0, icons, VX5Vector(0.2f, 0.3f));
    // Skill level 2 fills three of the five stars, one more than the level; the other two use the
    // second picture.
    const std::vector<float> own = {0.5634765625f, 0.5634765625f, 0.5634765625f, 0.6259765625f, 0.6259765625f};
    EXPECT_EQ(own, TextureLefts(icons));
    std::vector<QuadPlace> places = Corners(icons);
    ASSERT_EQ(5u, places.size());
    EXPECT_NEAR(0.2f + 0.03125f, places[0].x, 1e-6f);
    EXPECT_NEAR(0.305f, places[0].y, 1e-6f);
    EXPECT_NEAR(0.015f, places[0].width, 1e-6f);
    EXPECT_NEAR(0.2f + 0.03125f + 4 * 0.015f, places[4].x, 1e-6f);

    // Two held generals: the better one's stars make a second row.
    for (uint32_t level : {1u, 3u})
    {
        // The weaker general is held first, so taking simply the first one would add two stars
        // instead of four.
        RMRecordingBrigade& general = Brigade("general " + std::to_string(level), Wardens);
        general.OwnType().subclass = Type::SubclassGeneral;
        general.skillLevels[1] = level;
        Hold(brigade, general);
    }
    // The five stars drawn before would otherwise still be counted.
    icons.Clear();
    brigade.OnTargeted(0, icons, VX5Vector(0.2f, 0.3f));
    places = Corners(icons);
    // Five stars of its own and four for the general of level 3; the general's row has no unfilled
    // stars.
    ASSERT_EQ(9u, places.size());
    // With two rows the first moves up by 0.00375 and the second lies 0.0075 below it, so the pair
    // stays centred on the height of a single row. The second is also shifted right by half a
    // star.
    EXPECT_NEAR(0.305f - 0.00375f, places[0].y, 1e-6f);
    EXPECT_NEAR(0.2f + 0.03125f + 0.0075f, places[5].x, 1e-6f);
    EXPECT_NEAR(0.305f - 0.00375f + 0.0075f, places[5].y, 1e-6f);
    EXPECT_FLOAT_EQ(0.5009765625f, TextureLefts(icons)[8]);
}

TEST_F(RMBrigadePanelValuesTest, ShouldShowPortraitsByThePanelMode)
{
    RMRecordingBrigade& holder = Band("holder");
    RMRecordingBrigade& plain = Band("plain");
    RMRecordingBrigade& leader = Band("leader");
    RMRecordingBrigade& member = Band("member");
    Row(leader, {&member});
    const auto link = [](RMCmdObject& object) { return RMCmdObject::Link(object.GetGameListLink()); };
    struct ModeCase
    {
        uint32_t mode;
        bool groupSelected;
        bool plain;
        bool leader;
        bool member;
    };
    // Modes 0 and 1 show a group either as its leader or as its members: the leader stands for it
    // only in mode 1 while the group is selected. Mode 2 shows everything, and so does the
    // unlisted 7.
    for (const ModeCase& c : {ModeCase{0, false, true, false, true}, ModeCase{1, true, true, true, false},
                              ModeCase{1, false, true, false, true}, ModeCase{2, false, true, true, true},
                              ModeCase{7, false, true, true, true}})
    {
        g_brigadePanelMode = c.mode;
        // Set in every pass, since the flags would otherwise carry over from the case before.
        leader.selected = c.groupSelected;
        member.selected = c.groupSelected;
        EXPECT_EQ(c.plain, holder.CanContain(link(plain))) << c.mode << c.groupSelected;
        EXPECT_EQ(c.leader, holder.CanContain(link(leader))) << c.mode << c.groupSelected;
        EXPECT_EQ(c.member, holder.CanContain(link(member))) << c.mode << c.groupSelected;
    }
    // Mode 7 is still set here and accepts every brigade above, so the refusal comes from the
    // empty link itself.
    EXPECT_FALSE(holder.CanContain(RMCmdObject::Link()));
}

TEST_F(RMBrigadePanelValuesTest, ShouldShowTheRecruitmentBarOnlyOfAQuietNormalBrigadeBelowItsCapacity)
{
    struct StockCase
    {
        const char* name;
        std::function<void(RMRecordingBrigade&)> setUp;
        int32_t icon;
        float value;
    };
    // The bar counts the recruit in progress: (5 + 0.5) / 10 = 0.55. An icon of -1 means no bar.
    // Fighting hides it at 0.4 on either timer, while 0.5 on both is already quiet enough.
    const std::vector<StockCase> cases = {
        {"quiet", [](RMRecordingBrigade&) {}, 156, 5.5f / 10.0f},
        {"in melee", [](RMRecordingBrigade& b) { b.meleeTimer = 0.4f; }, -1, 0.0f},
        {"under missiles", [](RMRecordingBrigade& b) { b.missileTimer = 0.4f; }, -1, 0.0f},
        {"half a day quiet", [](RMRecordingBrigade& b) { b.meleeTimer = b.missileTimer = 0.5f; }, 156, 0.55f},
        {"routing", [](RMRecordingBrigade& b) { b.captiveState = RMBrigade::CaptiveRouting; }, -1, 0.0f},
        {"dummy", [](RMRecordingBrigade& b) { b.dummy = true; }, -1, 0.0f},
        {"full", [](RMRecordingBrigade& b) { b.OwnType().basenumunits = 5; }, -1, 0.0f},
    };
    for (const StockCase& c : cases)
    {
        RMRecordingBrigade& brigade = Band(c.name);
        brigade.recruitProgress = 0.5f;
        c.setUp(brigade);
        // Zero is neither expected icon, so the call has to write one in both outcomes.
        int32_t icon = 0;
        EXPECT_FLOAT_EQ(c.value, brigade.GetStockValue(icon)) << c.name;
        EXPECT_EQ(c.icon, icon) << c.name;
    }
}

TEST_F(RMBrigadePanelValuesTest, ShouldSeeLessWhileCampedAndInAForest)
{
    SetRule("constinitiativeviewrange", 10.0f);
    RMRecordingBrigade& brigade = Band();
    brigade.OwnType().consts[Type::ConstViewRange] = 40.0f;
    brigade.skillLevels[0] = 2;
    // The rule's range grows with the skill bonus and is then added to the type's own: with no
    // bonus the radius would be 50.
    const float open = 40.0f + 10.0f * (1.0f + brigade.GetSkillBonus(0));
    EXPECT_FLOAT_EQ(open, brigade.GetAreaRadius());
    // Without a real bonus the sum above would hold even if the skill were ignored.
    EXPECT_GT(brigade.GetSkillBonus(0), 0.0f);
    brigade.campProgress = 1.0f;
    EXPECT_FLOAT_EQ(open * 0.25f, brigade.GetAreaRadius());
    m_buffTypes.push_back(BuffType("forest", ""));
    brigade.AddBuff(29, 1.0f);
    // The forest halves what the camp has left, 0.25 * 0.5 = 0.125, so the two factors multiply.
    EXPECT_FLOAT_EQ(open * 0.125f, brigade.GetAreaRadius()) << "12.5 % of the open field";
    brigade.deleted = true;
    EXPECT_EQ(0.0f, brigade.GetAreaRadius());
}
} // namespace

// Tests of the alert manager: alert levels, raising and expiry, the lights' blink, tips and auto-pause, the news keys and the panel's mark-up and links.
#include "game/hud/RMAlertManager.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalRaid.h"
#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
using Alerts = RMAlertManager;
using Flag = RMGame::CampaignFlag;
// Checks the alert manager in two ways: the rules for level, blink and colour are called directly
// with tables of cases, and the rest runs on a game scene with one map patch. There a test raises
// an alert for a brigade, lets game days pass, runs a tracker frame and reads the tracked alerts,
// news lists, sounds, captions, pause state or panel mark-up. Raising takes effect at once, but an
// alert is dropped in a frame, so a frame must follow whatever should end it. The patch's region
// is swapped between raises to spread alerts over two regions.
constexpr uint32_t WardensIndex = 0;

// ---- Levels: the pure rule ----

struct Prior
{
    // An alert already tracked when the new one comes in; its creation time is in game days, on
    // the same scale as LevelCase::clock.
    int32_t level;
    float created;
    VX5Vector position;
};

struct LevelCase
{
    const char* name;
    std::vector<Prior> tracked;
    float clock;
    VX5Vector position;
    // From 3, the most urgent, down to 0, which is listed but neither blinks nor sounds.
    int32_t expected;
};

class RMAlertLevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(RMAlertLevelTest, ShouldLowerTheLevelOfAnAlertCloseAfterOthersInTimeAndPlace)
{
    Alerts::TrackedMap tracked;
    uint32_t id = 1;
    for (const Prior& prior : GetParam().tracked)
    {
        Alerts::TrackedAlert alert;
        alert.level = prior.level;
        alert.created = prior.created;
        alert.position = prior.position;
        // The ids just keep the map's keys apart; the rule does not use them.
        tracked.emplace(id++, alert);
    }
    EXPECT_EQ(GetParam().expected, Alerts::ComputeAlertLevel(tracked, GetParam().clock, GetParam().position));
}

// The score is half the days plus half the distance to an earlier alert. Below 10 from a level-3
// alert rules out level 3, below 5 from one of level 2 or more rules out level 2, and below 2
// rules out level 1. In "CloseToALevelTwoAndALevelThree" the level-3 alert is 14 units away and
// scores 7, so level 3 goes; the level-2 alert is 6 away and scores 3, so level 2 goes; 3 is not
// below 2, so level 1 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAlertLevelTest,
    testing::Values(
        LevelCase{"NoAlert", {}, 0.0f, {0.0f, 0.0f}, 3},
        // Score 0.5 x 20 = 10 against a level-3 alert: still level 3.
        LevelCase{"FarFromALevelThree", {{3, 0.0f, {0.0f, 0.0f}}}, 0.0f, {20.0f, 0.0f}, 3},
        // Score 5 (the lowest that keeps level 2) and 9.9 against a level-3 alert.
        LevelCase{"ScoreFiveAgainstALevelThree", {{3, 0.0f, {0.0f, 0.0f}}}, 0.0f, {10.0f, 0.0f}, 2},
        LevelCase{"ScoreJustBelowTen", {{3, 0.0f, {0.0f, 0.0f}}}, 0.0f, {19.8f, 0.0f}, 2},
        // Time counts as much as distance: 4 days and 6 units score 5.
        LevelCase{"DaysAndDistance", {{3, 2.0f, {0.0f, 0.0f}}}, 6.0f, {6.0f, 0.0f}, 2},
        // Below 2 against a level-3 and a level-2 alert: level 0.
        LevelCase{"BelowTwoAgainstEach",
                  {{3, 0.0f, {0.0f, 0.0f}}, {2, 0.0f, {1.0f, 0.0f}}},
                  1.0f,
                  {2.0f, 0.0f},
                  0},
        // Between 2 and 5 against a level-1 alert: a level-1 alert limits level 1 only.
        LevelCase{"ALevelOneLimitsOnlyLevelOne", {{1, 0.0f, {0.0f, 0.0f}}}, 0.0f, {3.0f, 0.0f}, 3},
        // A level-2 alert limits levels 1 and 2 only: score 3 leaves level 3.
        LevelCase{"ALevelTwoLimitsNotLevelThree", {{2, 0.0f, {0.0f, 0.0f}}}, 0.0f, {6.0f, 0.0f}, 3},
        LevelCase{"CloseToALevelTwoAndALevelThree",
                  {{2, 0.0f, {0.0f, 0.0f}}, {3, 0.0f, {20.0f, 0.0f}}},
                  0.0f,
                  {6.0f, 0.0f},
                  1},
        // Alerts of level 0 do not count.
        LevelCase{"LevelZeroIgnored", {{0, 0.0f, {0.0f, 0.0f}}}, 0.0f, {0.0f, 0.0f}, 3}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// ---- Blink: the pure rule ----

struct BlinkCase
{
    const char* name;
    uint32_t kind;
    float seconds;
    float brightness;
};

class RMAlertBlinkTest : public testing::TestWithParam<BlinkCase>
{
};

TEST_P(RMAlertBlinkTest, ShouldBlinkCombatInSquarePulsesAndTheOthersInATriangle)
{
    // The phase starts at 0, so the seconds of a case are also the point reached in the blink.
    float phase = 0.0f;
    EXPECT_NEAR(GetParam().brightness, Alerts::BlinkBrightness(GetParam().kind, phase, GetParam().seconds), 1e-6f);
}

// Combat holds full brightness and then drops straight to 0.75. The other lights climb evenly to 1
// at a quarter second and fall again: 4 x 0.125 = 0.5 on the way up, and 2 - 4 x 0.375 = 0.5 on
// the way down.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAlertBlinkTest,
    testing::Values(BlinkCase{"CombatAtZero", Alerts::CombatLight, 0.0f, 1.0f},
                    BlinkCase{"CombatAtOneSixteenth", Alerts::CombatLight, 0.0625f, 1.0f},
                    BlinkCase{"CombatAtOneEighth", Alerts::CombatLight, 0.125f, 0.75f},
                    BlinkCase{"SupplyAtOneEighth", Alerts::SupplyLight, 0.125f, 0.5f},
                    BlinkCase{"SupplyAtAQuarter", Alerts::SupplyLight, 0.25f, 1.0f},
                    BlinkCase{"EnemyAtThreeEighths", Alerts::EnemyLight, 0.375f, 0.5f}),
    [](const testing::TestParamInfo<BlinkCase>& info) { return std::string(info.param.name); });

TEST(RMAlertLightTest, ShouldScaleTheKindsColour)
{
    const std::array<float, 4> combat = Alerts::LightColour(Alerts::CombatLight, 0.75f);
    // Brightness scales the channel after it is brought to the range 0 to 1: 197 / 255 x 0.75 is
    // about 0.579.
    EXPECT_NEAR(197.0f / 255.0f * 0.75f, combat[0], 1e-6f);
    EXPECT_NEAR(2.0f / 255.0f * 0.75f, combat[1], 1e-6f);
    // The alpha is not scaled, so a dim light gets darker, not see-through.
    EXPECT_FLOAT_EQ(1.0f, combat[3]);
}

// ---- The manager on a game scene ----

/*
 The code-made game scene with the three lights, the panel's windows and the alert manager set
 up; the map is one world patch in region 3 ("Fellmarch"), a day lasts 1000 ms of game time.
*/
class RMAlertFixture : public RMGameSceneCommandsFixture
{
protected:
    RMAlertFixture()
    {
        // The page type has to be defined before it is looked up below to make the text window.
        Define("<entity><class>guipage</class><type>alerttestpage</type></entity>");
        for (uint32_t k = 0; k < Alerts::LightCount; ++k)
        {
            m_lights[k] = new VX5EntityGUIWindow(App());
            m_items->AddChild(m_lights[k], LightNames[k], 0.0f);
            // Each light is 0.09 wide and they start 0.1 apart, so a gap of 0.01 keeps a cursor
            // position from hitting two of them.
            m_lights[k]->SetRect(0.9f + 0.1f * static_cast<float>(k), 0.02f, 0.09f, 0.09f);
        }
        m_background = new VX5EntityGUIWindow(App());
        m_items->AddChild(m_background, "AlertBackground", 0.0f);
        m_text = dynamic_cast<VX5EntityGUIPageLayout*>(
            Entities().FindType(VX5EntitySpec{"guipage", "alerttestpage"}, VX5EntityGUIPageLayoutType::ClassId)
                ->CreateEntity());
        m_items->AddChild(m_text, "AlertText", 0.0f);
        // With the parent at the origin a child's position is also its point on the screen, which
        // On relies on.
        m_items->SetRect(0.0f, 0.0f, SceneWidth, 1.0f);
        m_patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0));
        m_north.id = 3;
        m_north.name = "Fellmarch";
        // Fractions that need padding, as the panel's links write positions with two decimals:
        // 120.5 becomes "120.50".
        m_north.centre = VX5Vector(120.5f, 80.25f);
        m_south.id = 7;
        m_south.name = "Lowmere";
        m_south.centre = VX5Vector(10.0f, 20.0f);
        m_patch->SetMapRegion(&m_north);
        Game().GetGameTime().SetMsecInDay(1000.0f);
        // Runs once the lights, the panel's windows and the patch are in place.
        Manager().Init();
        // Drops whatever was recorded during set-up, so that tests can compare the whole list of
        // sounds.
        m_sounds.clear();
    }
    // Tracked alerts point at the two regions, which are members of this fixture and are destroyed
    // before the base class. Resetting here lets go of them first.
    ~RMAlertFixture() override { Manager().Reset(); }
    RMAlertManager& Manager() { return m_scene->GetAlertManager(); }
    // Moves the game clock alone. Nothing expires until the next frame, and the blink runs on the
    // seconds given to that frame instead.
    void PassDays(float days) { Game().GetGameTime().Advance(days * 1000.0f); }
    // Makes a brigade of the player's own side unless told otherwise; enemy alerts need
    // WardensIndex.
    RMRecordingBrigade& At(const std::string& name, const VX5Vector& place, uint32_t faction = RaidersIndex)
    {
        RMRecordingBrigade& brigade = Brigade(name, faction);
        brigade.centre = place;
        return brigade;
    }
    // A frame of the tracker with the cursor far from every light.
    // The scene has no parent: its points are screen points.
    void Frame(float seconds = 0.0f) { Manager().UpdateTracker(VX5Vector(0.5f, 0.5f), seconds); }
    // Turns a point inside a window into a screen point, for placing the cursor on a light or on
    // the panel.
    static VX5Vector On(const VX5EntityGUIWindow& window, const VX5Vector& local)
    {
        return VX5Vector(window.GetPosition().x + local.x, window.GetPosition().y + local.y);
    }
    std::vector<const RMCmdObject*> NewsOrder(uint32_t kind)
    {
        std::vector<const RMCmdObject*> order;
        for (const auto& [region, list] : Manager().GetNews(kind))
            for (const auto& item : list)
                order.push_back(item->second.object.Get());
        return order;
    }
    static std::string Markup(const VX5XMLTree& tree) { return TextOf(tree); }

    // The order must follow the light kinds: the constructor pairs name and window by index, and
    // the tests index m_lights by kind.
    static constexpr std::array<const char*, Alerts::LightCount> LightNames{"BuildingLight", "UnitAttackLight",
                                                                            "UnitVisibleLight"};
    std::array<VX5EntityGUIWindow*, Alerts::LightCount> m_lights{};
    VX5EntityGUIWindow* m_background = nullptr;
    VX5EntityGUIPageLayout* m_text = nullptr;
    // Set to null by the tests that clear the world patches, as the patch it points to is
    // destroyed then.
    RMWorldPatch* m_patch = nullptr;
    RMMapRegion m_north;
    RMMapRegion m_south;
};

class RMAlertManagerTest : public RMAlertFixture
{
};

TEST_F(RMAlertManagerTest, ShouldTrackARepeatedRaiseOnceAndOnlyRefreshIt)
{
    RMRecordingBrigade& brigade = At("fighting", VX5Vector(5.0f, 5.0f));
    Manager().TrackObjectNow(brigade.GetGameListLink());
    EXPECT_EQ(std::vector<int32_t>{9}, m_sounds) << "a level-3 combat alert sounds";
    EXPECT_TRUE(Manager().IsNew(Alerts::CombatLight));
    PassDays(2.0f);
    Manager().TrackObjectNow(brigade.GetGameListLink());
    ASSERT_EQ(1u, Manager().GetTracked(Alerts::CombatLight).size());
    const Alerts::TrackedAlert& alert = Manager().GetTracked(Alerts::CombatLight).begin()->second;
    EXPECT_EQ(3, alert.level);
    EXPECT_FLOAT_EQ(0.0f, alert.created);
    // The two times part here: the level is scored from the creation time, which stays at 0, while
    // the expiry counts from the last raise, now at day 2.
    EXPECT_FLOAT_EQ(2.0f, alert.lastRaised);
    EXPECT_EQ(&m_north, alert.region);
    EXPECT_EQ(std::vector<int32_t>{9}, m_sounds) << "a repeat plays nothing";
    EXPECT_EQ(1u, Manager().GetLightSize(Alerts::CombatLight));
}

TEST_F(RMAlertManagerTest, ShouldMoveARaisedAlertToTheRegionItCrossedInto)
{
    RMRecordingBrigade& first = At("first", VX5Vector(5.0f, 5.0f));
    RMRecordingBrigade& second = At("second", VX5Vector(50.0f, 5.0f));
    Manager().TrackSupplyObject(first.GetGameListLink());
    Manager().TrackSupplyObject(second.GetGameListLink());
    // Changing the region of the one patch has the effect of a brigade crossing a border without
    // moving it.
    m_patch->SetMapRegion(&m_south);
    // Just the first brigade is raised again, so it alone moves to the new region; the second
    // stays listed where it was last raised.
    Manager().TrackSupplyObject(first.GetGameListLink());
    const Alerts::NewsMap& news = Manager().GetNews(Alerts::SupplyLight);
    ASSERT_EQ(2u, news.size());
    EXPECT_EQ(&second, news.at(3).front()->second.object.Get());
    EXPECT_EQ(1u, news.at(3).size());
    EXPECT_EQ(&first, news.at(7).front()->second.object.Get());
    EXPECT_EQ(&m_south, Manager().GetTracked(Alerts::SupplyLight).at(first.GetID()).region);
}

TEST_F(RMAlertManagerTest, ShouldRefuseAKindBeyondTheThreeAndSkipAnObjectOffTheMap)
{
    RMRecordingBrigade& brigade = At("lost", VX5Vector(5.0f, 5.0f));
    // Kinds run from 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(Manager().TrackObject(3, brigade.GetGameListLink()), VX5Exception);
    EXPECT_THROW(Manager().NextNews(3), VX5Exception);
    // Without any patch the brigade's place has no region to be listed under.
    Game().GetWorldPatches().clear();
    m_patch = nullptr;
    EXPECT_NO_THROW(Manager().TrackObjectNow(brigade.GetGameListLink()));
    EXPECT_TRUE(Manager().GetTracked(Alerts::CombatLight).empty());
    EXPECT_EQ(1u, Manager().GetTrackCount()) << "the raise itself is still counted";
}

struct ExpiryCase
{
    const char* name;
    // Also decides which faction the brigade belongs to in the test.
    uint32_t kind;
    // Makes the object fail its kind's test; null for none.
    void (*spoil)(RMRecordingBrigade&);
};

class RMAlertExpiryTest : public RMAlertFixture, public testing::WithParamInterface<ExpiryCase>
{
};

TEST_P(RMAlertExpiryTest, ShouldKeepAnAlertSixDaysAfterItsLastRaiseOrUntilItsTestFails)
{
    const ExpiryCase& c = GetParam();
    // An enemy alert needs a brigade of the other faction, while supply and combat alerts are
    // raised for the player's own.
    const bool enemy = c.kind == Alerts::EnemyLight;
    RMRecordingBrigade& brigade = At("alerted", VX5Vector(5.0f, 5.0f), enemy ? WardensIndex : RaidersIndex);
    // An enemy hidden by the fog fails its test, so it must be in view for the six days to be
    // measured.
    brigade.fogHidden = 0;
    Manager().TrackObject(c.kind, brigade.GetGameListLink());
    PassDays(5.9f);
    Frame();
    if (c.kind == Alerts::CombatLight)
    {
        // A brigade's fight lasts while an enemy is in its reach, which the stand-in brigade never has.
        EXPECT_TRUE(Manager().GetTracked(c.kind).empty());
        return;
    }
    ASSERT_EQ(1u, Manager().GetTracked(c.kind).size()) << "within six days";
    // Makes 6.1 days since the raise, just past the limit that 5.9 was under.
    PassDays(0.2f);
    Frame();
    EXPECT_TRUE(Manager().GetTracked(c.kind).empty()) << "six days after the last raise";
    EXPECT_TRUE(Manager().GetNews(c.kind).empty());

    if (c.spoil == nullptr)
        return;
    // A fresh raise starts the six days anew, so that time cannot be what ends this alert.
    Manager().TrackObject(c.kind, brigade.GetGameListLink());
    Frame();
    // The alert has come through a frame unspoilt, which leaves the change made next as the one
    // cause of its removal.
    ASSERT_EQ(1u, Manager().GetTracked(c.kind).size());
    c.spoil(brigade);
    Frame();
    EXPECT_TRUE(Manager().GetTracked(c.kind).empty()) << "the kind's test failed";
}

// Each row breaks one condition: a supply of 0.2 is enough to count as fed, and an enemy is
// dropped when it is hidden, routing or surrendered. The combat row has nothing to spoil, as its
// alert already ends in the first frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAlertExpiryTest,
    testing::Values(
        ExpiryCase{"SupplyFed", Alerts::SupplyLight,
                   [](RMRecordingBrigade& b) { b.cargo[RMCmdObject::CargoSupplies].amount = 0.2f; }},
        ExpiryCase{"EnemyInFog", Alerts::EnemyLight, [](RMRecordingBrigade& b) { b.fogHidden = 1; }},
        ExpiryCase{"EnemyRouted", Alerts::EnemyLight,
                   [](RMRecordingBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRouting); }},
        ExpiryCase{"EnemySurrendered", Alerts::EnemyLight,
                   [](RMRecordingBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); }},
        ExpiryCase{"CombatOutOfReach", Alerts::CombatLight, nullptr}),
    [](const testing::TestParamInfo<ExpiryCase>& info) { return std::string(info.param.name); });

// A brigade's combat alert, raised once, one frame later: whether its fight still holds it.
struct FightCase
{
    const char* name;
    // Days since the last melee and the last missiles; 10 stands for long ago, so that it cannot
    // keep the alert.
    float meleeDays;
    float missileDays;
    const char* command;
    // Whether the brigade's type deals any melee damage.
    bool canFight;
    bool kept;
};

class RMAlertFightTest : public RMAlertFixture, public testing::WithParamInterface<FightCase>
{
};

TEST_P(RMAlertFightTest, ShouldKeepABrigadesCombatAlertWhileItIsInMeleeUnderMissilesOrAttacking)
{
    const FightCase& c = GetParam();
    RMRecordingBrigade& brigade = At("fighting", VX5Vector(5.0f, 5.0f));
    // Set on the type's constants, as the means to fight belong to the type and not to the single
    // brigade.
    brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = c.canFight ? 1.0f : 0.0f;
    brigade.meleeTimer = c.meleeDays;
    brigade.missileTimer = c.missileDays;
    // The command is released from its owner here, so it lives on behind the brigade's pointer
    // after this statement.
    if (c.command != nullptr)
        brigade.currentCommand = Command(c.command).release();
    Manager().TrackObjectNow(brigade.GetGameListLink());
    // A tenth of a day is far below the six-day limit, so a dropped alert can be put down to the
    // fight's test.
    PassDays(0.1f);
    Frame();
    EXPECT_EQ(c.kept ? 1u : 0u, Manager().GetTracked(Alerts::CombatLight).size());
}

// Melee still counts at 0.3 days but not at 0.5, and missiles at 0.9 but not at 1. An attack order
// counts without any recent fighting, though just for a brigade that can do damage; a move order
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAlertFightTest,
    testing::Values(FightCase{"MeleeJustNow", 0.3f, 10.0f, nullptr, true, true},
                    FightCase{"MeleeHalfADayAgo", 0.5f, 10.0f, nullptr, true, false},
                    FightCase{"MissilesWithinTheDay", 10.0f, 0.9f, nullptr, true, true},
                    FightCase{"MissilesADayAgo", 10.0f, 1.0f, nullptr, true, false},
                    FightCase{"Attacking", 10.0f, 10.0f, "attack", true, true},
                    FightCase{"AttackingWithoutTheMeansToFight", 10.0f, 10.0f, "attack", false, false},
                    FightCase{"Marching", 10.0f, 10.0f, "move", true, false}),
    [](const testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

TEST_F(RMAlertManagerTest, ShouldListButNeitherBlinkNorSoundALevelZeroAlert)
{
    RMRecordingBrigade& first = At("first", VX5Vector(5.0f, 5.0f));
    RMRecordingBrigade& second = At("second", VX5Vector(6.0f, 5.0f));
    RMRecordingBrigade& third = At("third", VX5Vector(15.0f, 5.0f));
    Manager().TrackObjectNow(first.GetGameListLink());
    // Clears the new mark of the first alert, so a mark seen later must come from a later raise.
    Manager().NextNews(Alerts::CombatLight);
    EXPECT_FALSE(Manager().IsNew(Alerts::CombatLight)) << "the news key counts as looking";
    Manager().TrackObjectNow(second.GetGameListLink());
    // One unit from the first alert scores 0.5, below 2, so no level is left.
    EXPECT_EQ(0, Manager().GetTracked(Alerts::CombatLight).at(second.GetID()).level);
    EXPECT_FALSE(Manager().IsNew(Alerts::CombatLight));
    Manager().TrackObjectNow(third.GetGameListLink());
    // It is 10 units from the first, which scores 5. The second is nearer, at 9 units and a score
    // of 4.5, but has level 0 and does not count.
    EXPECT_EQ(2, Manager().GetTracked(Alerts::CombatLight).at(third.GetID()).level) << "score 5 against the first";
    // Two sounds for three raises: the level-0 alert made none.
    EXPECT_EQ((std::vector<int32_t>{9, 9}), m_sounds);
    EXPECT_EQ(3u, Manager().GetTracked(Alerts::CombatLight).size());
}

TEST_F(RMAlertManagerTest, ShouldColourTheLightsGreyBlinkingAndSteady)
{
    Frame(0.1f);
    // With no alert tracked the lights keep one grey, whatever time the frame passes.
    for (VX5EntityGUIWindow* light : m_lights)
        EXPECT_EQ((std::array<float, 4>{0.25f, 0.25f, 0.25f, 1.0f}), light->GetColour());
    RMRecordingBrigade& hungry = At("hungry", VX5Vector(5.0f, 5.0f));
    Manager().TrackSupplyObject(hungry.GetGameListLink());
    Frame(0.125f);
    // An eighth of a second into the blink gives half brightness, as in the blink table above.
    EXPECT_EQ(Alerts::LightColour(Alerts::SupplyLight, 0.5f), m_lights[Alerts::SupplyLight]->GetColour());
    // The cursor on the light: steady at three quarters, and the panel opens.
    Manager().UpdateTracker(On(*m_lights[Alerts::SupplyLight], VX5Vector(0.045f, 0.045f)), 0.1f);
    EXPECT_EQ(Alerts::LightColour(Alerts::SupplyLight, 0.75f), m_lights[Alerts::SupplyLight]->GetColour());
    // Pointing at the light counts as having seen the news, just as the news key does.
    EXPECT_FALSE(Manager().IsNew(Alerts::SupplyLight));
    EXPECT_EQ(static_cast<int32_t>(Alerts::SupplyLight), Manager().GetShownLight());
    EXPECT_TRUE(m_text->IsVisible());
    EXPECT_TRUE(m_background->IsVisible());
    // Onto the panel: it stays open; away from both: it closes.
    Manager().UpdateTracker(On(*m_background, VX5Vector(0.05f, 0.02f)), 0.1f);
    EXPECT_EQ(static_cast<int32_t>(Alerts::SupplyLight), Manager().GetShownLight());
    // Puts the cursor in the middle of the screen, off both the light and the panel.
    Frame(0.1f);
    EXPECT_EQ(-1, Manager().GetShownLight());
    EXPECT_FALSE(m_text->IsVisible());
    EXPECT_FALSE(m_background->IsVisible());
}

TEST_F(RMAlertManagerTest, ShouldPauseOnALevelThreeAlertOnlyWhenItsFlagIsSet)
{
    Game().SetCampaignFlag(Flag::AutoPauseCombat, true);
    RMRecordingBrigade& first = At("first", VX5Vector(5.0f, 5.0f));
    // Ten units from the first, so it scores 5 and gets level 2.
    RMRecordingBrigade& near = At("near", VX5Vector(15.0f, 5.0f));
    Manager().TrackObjectNow(first.GetGameListLink());
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    ASSERT_EQ(1u, m_scene->GetCaptionManager().GetQueuedCaptions().size());
    // The auto-pause explains itself with a caption of three seconds; the tips use ten, which lets
    // other tests tell them apart.
    EXPECT_DOUBLE_EQ(3.0, m_scene->GetCaptionManager().GetQueuedCaptions().front().duration);
    // Unpaused by hand, or the next check could not tell a new pause from the old one.
    Game().SetPaused(false);
    Manager().TrackObjectNow(near.GetGameListLink());
    EXPECT_FALSE(Game().GetGameTime().IsPaused()) << "a level-2 alert does not pause";
    EXPECT_EQ(1u, m_scene->GetCaptionManager().GetQueuedCaptions().size());

    RMRecordingBrigade& hungry = At("hungry", VX5Vector(5.0f, 5.0f));
    Manager().TrackSupplyObject(hungry.GetGameListLink());
    EXPECT_FALSE(Game().GetGameTime().IsPaused()) << "the supply flag is clear";
}

// A saved game is read before its scene is made: the new scene's manager keeps the player's
// auto-pause choices the reading restored, and pauses on them.
TEST_F(RMAlertManagerTest, ShouldKeepTheAutoPauseChoicesOfALoadedGameWhenTheSceneIsMadeAfterIt)
{
    Game().SetCampaignFlag(Flag::AutoPauseSupply, true);
    Game().SetCampaignFlag(Flag::AutoPauseVisible, true);
    RMTestGameScene loaded(App());
    EXPECT_TRUE(Game().GetCampaignFlag(Flag::AutoPauseSupply));
    // Left clear above and still clear, so the new scene neither wipes the choices nor sets them
    // all.
    EXPECT_FALSE(Game().GetCampaignFlag(Flag::AutoPauseCombat));
    EXPECT_TRUE(Game().GetCampaignFlag(Flag::AutoPauseVisible));

    RMRecordingBrigade& hungry = At("hungry", VX5Vector(5.0f, 5.0f));
    loaded.GetAlertManager().TrackSupplyObject(hungry.GetGameListLink());
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    // Drops the alert, and with it the link to the brigade, before the second scene is destroyed
    // at the end of the test.
    loaded.GetAlertManager().Reset();
}

TEST_F(RMAlertManagerTest, ShouldShowTheFirstEnemyTipOnlyForAnEnemyAndWithoutAutoPause)
{
    Game().SetGamePhase(RMGame::GamePhase::ReadyWardens);
    Game().SetCampaignFlag(Flag::AutoPauseSupply, true);
    Game().SetCampaignFlag(Flag::AutoPauseVisible, true);
    RMRecordingBrigade& own = At("own", VX5Vector(5.0f, 5.0f));
    // The enemy tip has not been shown yet, so this raise could set it off if the side were not
    // checked.
    Manager().TrackSupplyObject(own.GetGameListLink());
    EXPECT_FALSE(Game().GetCampaignFlag(Flag::AlertTipFirstEnemy)) << "the player's own brigade is no enemy";
    EXPECT_TRUE(Game().GetGameTime().IsPaused()) << "no tip: the supply alert pauses";
    Game().SetPaused(false);

    RMRecordingBrigade& enemy = At("enemy", VX5Vector(200.0f, 5.0f), WardensIndex);
    // The supply pause has already queued a caption, so the tip is counted from here.
    const size_t queued = m_scene->GetCaptionManager().GetQueuedCaptions().size();
    Manager().TrackEnemyObject(enemy.GetGameListLink());
    EXPECT_TRUE(Game().GetCampaignFlag(Flag::AlertTipFirstEnemy));
    // Exactly one more: the tip came instead of the auto-pause caption, not along with it.
    ASSERT_EQ(queued + 1, m_scene->GetCaptionManager().GetQueuedCaptions().size());
    EXPECT_DOUBLE_EQ(10.0, m_scene->GetCaptionManager().GetQueuedCaptions().back().duration);
    EXPECT_FALSE(Game().GetGameTime().IsPaused()) << "a tip stops the auto-pause of the same raise";
}

// The enemy leader's tip: once, for the first of his or his escorts' brigades seen, by the tags
// the rules name in any letter case; it pauses the game.
TEST_F(RMAlertManagerTest, ShouldShowTheEnemyLeadersTipOnceForHimOrAnEscortAndPause)
{
    // These figures are global, so they are put back at the end of the test for the sake of those
    // that follow.
    g_campaignFigures.enemyLeaderTags = {L"firstleader", L"firstleaderescort1"};
    g_campaignFigures.enemyLeaderTip = "AlertTip_FirstLeader";
    Game().SetGamePhase(RMGame::GamePhase::FirstLeader);
    const auto& queue = m_scene->GetCaptionManager().GetQueuedCaptions();

    RMRecordingBrigade& stranger = At("stranger", VX5Vector(5.0f, 5.0f), WardensIndex);
    stranger.SetScriptTag(L"firstleaderescort9");
    Manager().TrackEnemyObject(stranger.GetGameListLink());
    EXPECT_TRUE(queue.empty()) << "a tag the rules do not name";

    // Placed 195 units from the first brigade, scoring at least 97.5, so nearness cannot lower
    // this alert's level.
    RMRecordingBrigade& escort = At("escort", VX5Vector(200.0f, 5.0f), WardensIndex);
    // Differs from the tag in the rules by its capitals alone and must still match.
    escort.SetScriptTag(L"FirstLeaderEscort1");
    Manager().TrackEnemyObject(escort.GetGameListLink());
    EXPECT_TRUE(Game().GetCampaignFlag(Flag::AlertTipFirstLeaderSpotted));
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    ASSERT_EQ(1u, queue.size());
    EXPECT_DOUBLE_EQ(10.0, queue.back().duration);
    EXPECT_NE(std::string::npos, Markup(*queue.back().text).find("enemy leader"));

    // Clears the tip's pause, so that a second tip would show itself by pausing again.
    Game().SetPaused(false);
    RMRecordingBrigade& leader = At("leader", VX5Vector(400.0f, 5.0f), WardensIndex);
    leader.SetScriptTag(L"firstleader");
    Manager().TrackEnemyObject(leader.GetGameListLink());
    EXPECT_EQ(1u, queue.size()) << "the tip shows once a game";
    EXPECT_FALSE(Game().GetGameTime().IsPaused());
    g_campaignFigures = RMCampaignFigures();
}

// The raiders' tip: once the leaders' phases are past, for the first enemy brigade seen whose task
// force serves a raid; it pauses the game.
TEST_F(RMAlertManagerTest, ShouldShowTheRaidersTipForARaidsBrigadeAfterTheLeadersPhases)
{
    RMEntityFaction& wardens = *Game().GetFactions()[WardensIndex];
    // A goal joins its faction's goals as it is made.
    const RMAIGoal::GoalLink raid = (new RMAIGoalRaid(&wardens, RMAIGoal::GoalLink()))->GetSelf();
    RMRecordingBrigade& raider = At("raider", VX5Vector(5.0f, 5.0f), WardensIndex);
    RMRecordingBrigade& idler = At("idler", VX5Vector(200.0f, 5.0f), WardensIndex);
    // The raid's task force; the brigade only points at it, as a member does.
    RMFactionTaskForce& force = *wardens.MakeTaskForce(L"", std::list<RMBrigade*>{}, VX5Vector()).Get();
    force.SetGoal(raid);
    raider.taskForce = force.GetSelf();
    const auto& queue = m_scene->GetCaptionManager().GetQueuedCaptions();

    Game().SetGamePhase(RMGame::GamePhase::FirstLeader);
    // Marks the first-enemy tip as shown, or it would queue a caption of its own and spoil the
    // counts.
    Game().SetCampaignFlag(Flag::AlertTipFirstEnemy, true);
    Manager().TrackEnemyObject(raider.GetGameListLink());
    EXPECT_TRUE(queue.empty()) << "not while the first leader is the player's trouble";
    // Forgets the raider's alert. Otherwise raising it again in the next phase would just refresh
    // the old one and not count as a new sighting.
    Manager().Reset();

    Game().SetGamePhase(RMGame::GamePhase::SecondLeader);
    // Same phase and same faction as the raider but no raid behind it, so the goal is what makes
    // the difference.
    Manager().TrackEnemyObject(idler.GetGameListLink());
    EXPECT_TRUE(queue.empty()) << "a brigade that serves no raid";
    Manager().TrackEnemyObject(raider.GetGameListLink());
    EXPECT_TRUE(Game().GetCampaignFlag(Flag::AlertTipFirstRaiders));
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    ASSERT_EQ(1u, queue.size());
    EXPECT_NE(std::string::npos, Markup(*queue.back().text).find("Raiders are about"));
}

TEST_F(RMAlertManagerTest, ShouldGoRoundTheNewsAndPassOverAGoneObject)
{
    RMRecordingBrigade& a = At("a", VX5Vector(5.0f, 5.0f));
    RMRecordingBrigade& b = At("b", VX5Vector(50.0f, 5.0f));
    Manager().TrackSupplyObject(a.GetGameListLink());
    Manager().TrackSupplyObject(b.GetGameListLink());
    // From here new alerts go to region 7; a and b stay listed in region 3.
    m_patch->SetMapRegion(&m_south);
    RMRecordingBrigade& c = At("c", VX5Vector(90.0f, 5.0f));
    Manager().TrackSupplyObject(c.GetGameListLink());
    // The cursor stands on the newest alert; each use jumps there and moves on, regions in id order.
    std::vector<const RMCmdObject*> visited;
    for (int use = 0; use < 4; ++use)
    {
        visited.push_back(Manager().GetNewsCursorObject(Alerts::SupplyLight));
        Manager().NextNews(Alerts::SupplyLight);
    }
    // The cursor starts on c, the last one raised, in the last region. The next step wraps round
    // to region 3 for a and then b, and the fourth returns to c.
    EXPECT_EQ((std::vector<const RMCmdObject*>{&c, &a, &b, &c}), visited);

    // b goes: its region's list keeps a, and the cursor never stops on b.
    Game().GetBrigades().erase(Game().FindBrigadeLink(b.GetID()));
    // The entry outlives its brigade until the next frame, so the news keys have to cope with a
    // link that no longer leads anywhere.
    ASSERT_FALSE(Manager().GetTracked(Alerts::SupplyLight).at(b.GetID()).object.IsValid());
    visited.clear();
    for (int use = 0; use < 3; ++use)
    {
        // Moves first and reads afterwards, unlike the loop above, as it is the place landed on
        // that must never be b.
        Manager().NextNews(Alerts::SupplyLight);
        visited.push_back(Manager().GetNewsCursorObject(Alerts::SupplyLight));
    }
    for (const RMCmdObject* object : visited)
        EXPECT_NE(&b, object);
    Frame();
    // The frame clears out the dead entry, leaving a and c.
    EXPECT_EQ(2u, Manager().GetTracked(Alerts::SupplyLight).size());
}

TEST_F(RMAlertManagerTest, ShouldEraseARegionEmptiedUnderTheNewsCursor)
{
    RMRecordingBrigade& a = At("a", VX5Vector(5.0f, 5.0f));
    Manager().TrackSupplyObject(a.GetGameListLink());
    m_patch->SetMapRegion(&m_south);
    RMRecordingBrigade& b = At("b", VX5Vector(90.0f, 5.0f));
    Manager().TrackSupplyObject(b.GetGameListLink());
    ASSERT_EQ(&b, Manager().GetNewsCursorObject(Alerts::SupplyLight));
    // Feeding b ends its alert in the next frame, while the news cursor still stands on it.
    b.cargo[RMCmdObject::CargoSupplies].amount = 1.0f;
    Frame();
    // Region 7 held b alone, so it goes too and is not kept as an empty list.
    EXPECT_EQ(1u, Manager().GetNews(Alerts::SupplyLight).size());
    // The cursor is not moved to another alert by itself; the next use of the key finds its place
    // again.
    EXPECT_EQ(nullptr, Manager().GetNewsCursorObject(Alerts::SupplyLight));
    Manager().NextNews(Alerts::SupplyLight);
    EXPECT_EQ(&a, Manager().GetNewsCursorObject(Alerts::SupplyLight)) << "one alert: back to it every time";
}

TEST_F(RMAlertManagerTest, ShouldForgetEveryAlertOnReset)
{
    RMRecordingBrigade& a = At("a", VX5Vector(5.0f, 5.0f));
    Manager().TrackSupplyObject(a.GetGameListLink());
    Manager().Reset();
    EXPECT_TRUE(Manager().GetTracked(Alerts::SupplyLight).empty());
    EXPECT_TRUE(Manager().GetNews(Alerts::SupplyLight).empty());
    EXPECT_FALSE(Manager().IsNew(Alerts::SupplyLight));
    EXPECT_EQ(nullptr, Manager().GetNewsCursorObject(Alerts::SupplyLight));
    // Nothing is checked after this call: it passes if asking for news with no alerts does not
    // throw.
    Manager().NextNews(Alerts::SupplyLight);
}

// ---- The panel ----

class RMAlertPanelTest : public RMAlertFixture
{
};

TEST_F(RMAlertPanelTest, ShouldListNoneWithTheAutoPauseLineAndTheKeyHint)
{
    const std::string markup = Markup(*Manager().BuildAlertMarkup(Alerts::EnemyLight));
    // Covers the empty list, the unticked box and the words used when no key is bound to the news
    // command. The heading comes from the game's own text, so a changed wording does not break the
    // test.
    const std::string expected = "<p align='left'>" + Markup(VX5XMLTree(GameString("Num::67"), true)) +
                                 "<dl><dd>None</dd></dl></p><p><a auto-pause='' underline='false'><img "
                                 "oversrc='uncheckedlit' src='unchecked'/></a>  Auto-pause on new events.</p>"
                                 "<><p>Press <span id='key'>(not bound)</span> to go";
    EXPECT_NE(std::string::npos, markup.find(expected)) << markup;
}

TEST_F(RMAlertPanelTest, ShouldGroupTheAlertsByRegionInArrivalOrder)
{
    RMRecordingBrigade& a = At("a", VX5Vector(5.0f, 5.0f));
    RMRecordingBrigade& b = At("b", VX5Vector(50.0f, 5.0f));
    // b is raised before a though it was made after it, so the expected order can come from the
    // raising alone.
    Manager().TrackSupplyObject(b.GetGameListLink());
    Manager().TrackSupplyObject(a.GetGameListLink());
    m_patch->SetMapRegion(&m_south);
    RMRecordingBrigade& c = At("c", VX5Vector(90.0f, 5.0f));
    Manager().TrackSupplyObject(c.GetGameListLink());
    const std::string markup = Markup(*Manager().BuildAlertMarkup(Alerts::SupplyLight));
    // An alert has two links to its object, one on the text and one on the arrow, both by id.
    const auto item = [](const RMCmdObject& object)
    {
        const std::string id = std::to_string(object.GetID());
        return "<dd>-<a gotoid='" + id + "' up='#fff'></a><a gotoid='" + id +
               "' underline='false'><img oversrc='pedia_GotoArrowLit' src='pedia_GotoArrow.png'/></a></dd>";
    };
    // A region links to its centre by position, not by id, and leaves its list open for the items;
    // the expected text closes it.
    const auto region = [](const std::string& name, const std::string& place)
    {
        return "<dd><a gotostrategypos='" + place + "'>" + name + "</a><a gotostrategypos='" + place +
               "' underline='false'><img oversrc='pedia_GotoArrowLit' src='pedia_GotoArrow.png'/></a><dl>";
    };
    const std::string expected = "<dl>" + region("Fellmarch", "120.50, 80.25") + item(b) + item(a) + "</dl></dd>" +
                                 region("Lowmere", "10.00, 20.00") + item(c) + "</dl></dd></dl>";
    EXPECT_NE(std::string::npos, markup.find(expected)) << markup;
}

TEST_F(RMAlertPanelTest, ShouldFlipTheCheckBoxAndNameTheKeyBoundNow)
{
    RMRecordingBrigade& a = At("a", VX5Vector(5.0f, 5.0f));
    Manager().TrackObjectNow(a.GetGameListLink());
    // The box in the link carries no kind, so a click applies to the light whose panel is shown.
    // The panel has to be opened before the link is used.
    Manager().BuildAlertItem(Alerts::CombatLight);
    EXPECT_NE(std::wstring::npos, m_text->GetText().find(L"unchecked")) << "mark-up shown";
    const VX5XMLTree anchor("<a auto-pause=\"\"/>", false);
    Manager().OnAlertLink(anchor);
    EXPECT_TRUE(Game().GetCampaignFlag(Flag::AutoPauseCombat));
    const std::string flipped = Markup(*Manager().BuildAlertMarkup(Alerts::CombatLight));
    EXPECT_NE(std::string::npos, flipped.find("oversrc='checkedlit' src='checked'")) << flipped;
    // The same link flips the flag each time, so a second click restores it.
    Manager().OnAlertLink(anchor);
    EXPECT_FALSE(Game().GetCampaignFlag(Flag::AutoPauseCombat));

    VX5InputManager& input = App()->GetInputManager();
    // Bound after the panel was first built: the hint must be looked up whenever the mark-up is
    // made, not kept from set-up.
    input.LoadSettings(VX5XMLTree("<c><binding name='NextCombatNews'><button><device>keyboard</device>"
                                  "<vkey>VK_C</vkey></button></binding></c>",
                                  false));
    VX5InputButton c;
    c.device = VX5InputKeyboardId();
    c.code = 'C';
    // Makes the code match the VK_C of the binding; the virtual key for a letter is its capital's
    // character code.
    c.codeIsVirtualKey = 1;
    input.SetButtonText(c, L"Key C");
    const std::string hinted = Markup(*Manager().BuildAlertMarkup(Alerts::CombatLight));
    EXPECT_NE(std::string::npos, hinted.find(">Key C<")) << hinted;
}

TEST_F(RMAlertPanelTest, ShouldPlaceThePanelBelowItsLightWithABackgroundNoTallerThanThePage)
{
    Manager().BuildAlertItem(Alerts::EnemyLight);
    const VX5EntityGUIWindow& light = *m_lights[Alerts::EnemyLight];
    EXPECT_NEAR(light.GetPosition().x + 0.0125f, m_text->GetPosition().x, 1e-6f);
    // Light at 0.02 plus its height of 0.09, less an overlap of 0.01, plus a margin of 0.0125: the
    // text starts at 0.1125. The overlap leaves no gap, so the cursor can move from the light to
    // the panel without closing it.
    EXPECT_NEAR(light.GetPosition().y + 0.09f - 0.01f + 0.0125f, m_text->GetPosition().y, 1e-6f);
    EXPECT_NEAR(m_text->GetPosition().x - 0.0125f, m_background->GetPosition().x, 1e-6f);
    EXPECT_NEAR(0.4f, m_background->GetSize().x, 1e-6f);
    // The page is at most 0.375 high and the background adds a margin of 0.0125 above and below,
    // so 0.4 is the limit.
    EXPECT_LE(m_background->GetSize().y, 0.375f + 0.025f + 1e-6f);
    // Even an empty page leaves the two margins.
    EXPECT_GE(m_background->GetSize().y, 0.025f - 1e-6f);
    // A light of -1 means none and hides the panel.
    Manager().BuildAlertItem(-1);
    EXPECT_FALSE(m_text->IsVisible());
    EXPECT_EQ(-1, Manager().GetShownLight());
}

TEST_F(RMAlertPanelTest, ShouldIgnoreAPositionThatDoesNotReadOrLiesOffTheMap)
{
    Game().GetWorldPatches().clear();
    m_patch = nullptr;
    // One position that is no number, one with a third part that does not read, and one that reads
    // well but has no patch under it. A link like these is passed over without an error.
    for (const char* text : {"<a gotopos=\"east\"/>", "<a gotostrategypos=\"1, 2, x\"/>", "<a gotopos=\"9000, 9000\"/>"})
    {
        SCOPED_TRACE(text);
        EXPECT_NO_THROW(Manager().OnAlertLink(VX5XMLTree(text, false)));
    }
}
} // namespace

// Tests of the capital and king shortcuts: what each selects, where the camera flies on a jump, and that a
// scenario without the capital or the king is left as it was.
#include "game/hud/RMEntityGameScene.h"

#include "game/camera/CameraLogicActions.h"
#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t SmallButtonSound = 1;

// Holds what the capital, king and missing-object tests share: a known camera state, the campaign
// names and the helpers that read back selection and flight. The derived fixtures only add a
// parameter type.
class RMEntityGameSceneShortcutsTest : public RMGameSceneCommandsFixture
{
protected:
    RMEntityGameSceneShortcutsTest()
    {
        // The angle is read after the zoom is set, so m_angle and 40 together describe the camera
        // as a press finds it. ExpectFlightTo compares against both.
        Game().GetStrategyCamera().SetZoom(40.0f);
        m_angle = Game().GetStrategyCamera().GetAngle();
        // As the rules file names them.
        g_campaignFigures.capitalCity = L"korthen";
        g_campaignFigures.kingBrigade = L"tarvic";
    }
    // g_campaignFigures is a global that outlives the fixture, so it goes back to its defaults
    // here. Otherwise the names would carry over into later tests in the same process.
    ~RMEntityGameSceneShortcutsTest() override { g_campaignFigures = RMCampaignFigures(); }
    std::vector<const RMCmdObject*> Selected() const
    {
        // Entries that are no longer valid are skipped, and the rest keep the selection's order.
        // Callers compare whole vectors, so an extra, missing or repeated object fails the test.
        std::vector<const RMCmdObject*> out;
        for (const auto& entry : Game().GetSelection())
            if (entry.IsValid())
                out.push_back(entry.Get());
        return out;
    }
    // Null when the jump slot is empty and also when it holds some other kind of action, since the
    // cast then fails.
    const CameraLogic::ActionJump* Flight() const
    {
        return dynamic_cast<const CameraLogic::ActionJump*>(
            Game().GetStrategyCamera().GetAction(CameraLogic::SlotJump));
    }
    // The flight goes to the point and keeps the zoom and angle it found.
    void ExpectFlightTo(const VX5Vector& point) const
    {
        const CameraLogic::ActionJump* flight = Flight();
        // A fatal assertion leaves only this helper. It prevents the null dereference below, but
        // the calling test carries on with its next statement.
        ASSERT_NE(nullptr, flight);
        EXPECT_FLOAT_EQ(point.x, flight->GetTarget().x);
        EXPECT_FLOAT_EQ(point.y, flight->GetTarget().y);
        EXPECT_NEAR(m_angle, flight->GetTargetAngle(), 1e-5f);
        EXPECT_FLOAT_EQ(40.0f, Game().GetStrategyCamera().GetZoom()) << "no zoom before the flight lands";
    }
    // The capital test calls this twice and relies on City() handing out a different city each
    // time; otherwise the second tag would overwrite the first.
    RMCity& TaggedCity(const std::wstring& tag, const VX5Vector& anchor)
    {
        RMCity& city = City();
        city.SetScriptTag(tag);
        city.anchor = anchor;
        return city;
    }
    RMRecordingBrigade& Tagged(const std::wstring& tag, const VX5Vector& centre)
    {
        RMRecordingBrigade& brigade = Brigade("tagged");
        brigade.SetScriptTag(tag);
        brigade.centre = centre;
        return brigade;
    }

    float m_angle = 0.0f;
};

struct CapitalCase
{
    const char* name;
    bool jump;
};

// The parameter comes through WithParamInterface because the base is already a test fixture;
// TestWithParam would bring in a second testing::Test.
class RMCapitalShortcutTest : public RMEntityGameSceneShortcutsTest,
                              public testing::WithParamInterface<CapitalCase>
{
};

TEST_P(RMCapitalShortcutTest, ShouldSelectTheCapitalAloneAndFlyThereOnlyOnAJump)
{
    // This city is created first and selected before the press, so a shortcut that took the first
    // city, or added to the selection instead of replacing it, would fail.
    RMCity& other = TaggedCity(L"Fellhold", VX5Vector(20.0f, 30.0f));
    RMCity& capital = TaggedCity(L"kORTHEN", VX5Vector(120.0f, 80.0f));
    Select({&other});

    if (GetParam().jump)
        m_scene->JumpCapital();
    else
        m_scene->SelectCapital();

    EXPECT_EQ(std::vector<const RMCmdObject*>{&capital}, Selected()) << "the tag matches in any letter case";
    // The low eight bits must all be set and higher ones are ignored: 0x1ff would pass, 0x7f would
    // not.
    EXPECT_EQ(0xffu, g_GUIUpdateFlags & 0xffu);
    EXPECT_EQ(std::vector<int32_t>{SmallButtonSound}, m_sounds);
    if (GetParam().jump)
        ExpectFlightTo(capital.anchor);
    else
        EXPECT_EQ(nullptr, Flight());
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, RMCapitalShortcutTest,
                         testing::Values(CapitalCase{"Select", false}, CapitalCase{"Jump", true}),
                         [](const testing::TestParamInfo<CapitalCase>& info)
                         { return std::string(info.param.name); });

// Where the king stands, what the shortcut selects and where its jump flies.
enum class KingPlace
{
    Field,
    // The ship is selected in the king's place, and the camera flies to it.
    AboardShip,
    // The king himself is selected, but the camera flies to the city.
    InCity,
};

struct KingCase
{
    const char* name;
    KingPlace place;
};

class RMKingShortcutTest : public RMEntityGameSceneShortcutsTest, public testing::WithParamInterface<KingCase>
{
};

TEST_P(RMKingShortcutTest, ShouldSelectTheKingOrTheBrigadeCarryingHimAndFlyToWhateverHoldsHim)
{
    // King, ship and city stand at three different points, so the flight's target shows which of
    // them was used.
    RMRecordingBrigade& king = Tagged(L"tarvic", VX5Vector(50.0f, 60.0f));
    RMRecordingBrigade& ship = Brigade("ship");
    ship.centre = VX5Vector(70.0f, 10.0f);
    RMCity& city = TaggedCity(L"Fellhold", VX5Vector(90.0f, 95.0f));
    // Stays null in the field case, where the king's containerLink is left untouched and the
    // flight must end at his own centre.
    const RMCmdObject* holder = nullptr;
    if (GetParam().place == KingPlace::AboardShip)
        holder = &ship;
    if (GetParam().place == KingPlace::InCity)
        holder = &city;
    if (holder != nullptr)
        king.containerLink = Game().FindCmdObjectById(holder->GetID());

    // The plain press has to come first. Both rounds share one scene, and a flight started by the
    // jump could still be in the slot when the plain press expects none.
    for (const bool jump : {false, true})
    {
        m_sounds.clear();
        g_GUIUpdateFlags = 0;
        // Puts the selection back to the city, so the second round can't pass on what the first
        // one selected.
        Select({&city});
        if (jump)
            m_scene->JumpKing();
        else
            m_scene->SelectKing();

        const RMCmdObject* chosen = GetParam().place == KingPlace::AboardShip ? &ship : &king;
        EXPECT_EQ(std::vector<const RMCmdObject*>{chosen}, Selected()) << "jump " << jump;
        EXPECT_EQ(0xffu, g_GUIUpdateFlags & 0xffu);
        EXPECT_EQ(std::vector<int32_t>{SmallButtonSound}, m_sounds);
        if (!jump)
            EXPECT_EQ(nullptr, Flight()) << "a plain press only selects";
        else if (holder != nullptr)
        {
            VX5Vector position;
            ExpectFlightTo(holder->GetPosition(position));
        }
        else
            ExpectFlightTo(king.centre);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RMKingShortcutTest,
                         testing::Values(KingCase{"InTheField", KingPlace::Field},
                                         KingCase{"AboardAShip", KingPlace::AboardShip},
                                         KingCase{"GarrisonedInACity", KingPlace::InCity}),
                         [](const testing::TestParamInfo<KingCase>& info)
                         { return std::string(info.param.name); });

// A scenario without its capital or king: the press changes nothing and is not heard.
struct MissingCase
{
    const char* name;
    // Takes the scene as an argument because the cases are built outside any test body, where
    // there is no m_scene to bind to.
    std::function<void(RMEntityGameScene&)> press;
};

class RMMissingShortcutTest : public RMEntityGameSceneShortcutsTest,
                              public testing::WithParamInterface<MissingCase>
{
};

TEST_P(RMMissingShortcutTest, ShouldLeaveSelectionCameraAndDisplayAloneWithoutSound)
{
    // The rules still name korthen and tarvic here, so there is a city and a brigade to search,
    // but neither tag matches.
    RMCity& city = TaggedCity(L"Fellhold", VX5Vector(90.0f, 95.0f));
    Tagged(L"Wardens", VX5Vector(1.0f, 2.0f));
    Select({&city});

    GetParam().press(*m_scene);

    EXPECT_EQ(std::vector<const RMCmdObject*>{&city}, Selected());
    // Compares the whole value, not just the low eight bits, so a single flag raised by the press
    // is enough to fail.
    EXPECT_EQ(0u, g_GUIUpdateFlags);
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_EQ(nullptr, Flight());
}

// Rules that name no capital or king find nothing, not the first object without a tag.
TEST_P(RMMissingShortcutTest, ShouldFindNothingWhenTheRulesNameNoCapitalOrKing)
{
    // Replaces the names the constructor filled in; the test above keeps them.
    g_campaignFigures = RMCampaignFigures();
    RMCity& city = TaggedCity(L"", VX5Vector(90.0f, 95.0f));
    Tagged(L"", VX5Vector(1.0f, 2.0f));
    Select({&city});

    GetParam().press(*m_scene);

    EXPECT_EQ(std::vector<const RMCmdObject*>{&city}, Selected());
    EXPECT_TRUE(m_sounds.empty());
}

// Each of the four presses runs through both tests of this fixture, giving eight in all.
INSTANTIATE_TEST_SUITE_P(
    Presses, RMMissingShortcutTest,
    testing::Values(MissingCase{"SelectCapital", [](RMEntityGameScene& scene) { scene.SelectCapital(); }},
                    MissingCase{"JumpCapital", [](RMEntityGameScene& scene) { scene.JumpCapital(); }},
                    MissingCase{"SelectKing", [](RMEntityGameScene& scene) { scene.SelectKing(); }},
                    MissingCase{"JumpKing", [](RMEntityGameScene& scene) { scene.JumpKing(); }}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });
} // namespace

// The sample campaign played headless by the computer alone: the campaign's own script runs its course, and the
// computer factions give their brigades orders, found roads and trade while the game runs at its fastest speed, the
// settlements updated as the game scene updates them. A fixed number of its frames also runs in a process of its own,
// where what the defence managers write to the debugger about the offense-control token and their raids must match
// the expected log.
#include "game/RMSteppedCampaignFixture.h"
#include "game/brigades/RMBrigadeRunLog.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// How far a computer's brigade must march under its orders to count as sent somewhere.
constexpr float MarchedUnderOrders = 3.0f;

// What one computer faction's brigades did under their orders: how many got a command, and the farthest one of
// them marched from where it stood when its first command came.
struct RMFactionOrders
{
    size_t commanded = 0;
    float farthest = 0.0f;
};

// What one computer faction's trade routes came to by the end of a run: the routes it founded during the run with
// their road raised at least in part, and its open routes with caravans on them that pay it an income.
struct RMFactionTrade
{
    size_t roadsBegun = 0;
    size_t routesCarrying = 0;
};

class RMComputerPlaysTest : public RMSteppedCampaignFixture
{
protected:
    // The length of the run on the game's clock: ten minutes of game time at the fastest speed, about 35 s of the
    // sanitised build's time.
    static constexpr float RunGameMilliseconds = 10.0f * 60.0f * 1000.0f;
    // The campaign's phases in the order its script raises them, with the game day by which the script's waits
    // have each one raised: the intro takes a day, the first leader takes the field on day 7, the war is on by day 11.
    struct PhaseStep
    {
        RMGame::GamePhase phase;
        float byDay;
    };
    static constexpr std::array<PhaseStep, 6> PhaseCourse = {{{RMGame::GamePhase::Intro, 0.0f},
                                                              {RMGame::GamePhase::ReadyWardens, 1.0f},
                                                              {RMGame::GamePhase::Prelude, 3.0f},
                                                              {RMGame::GamePhase::FirstLeader, 7.0f},
                                                              {RMGame::GamePhase::SecondLeader, 9.0f},
                                                              {RMGame::GamePhase::Game, 11.0f}}};
    // The campaign's captions, one as each phase begins, in the script's order, each on screen this long.
    static constexpr double CaptionSeconds = 8.0;
    static constexpr std::array<const char*, 6> Captions = {
        "CampaignIntroMuster",  "CampaignIntroWardensArm", "CampaignIntroAlliance",
        "CampaignWardensMarch", "CampaignMarchmenMarch",   "CampaignWarBegins"};
    // The computer's factions of the sample campaign: the Wardens and the Marchmen.
    static constexpr std::array<int32_t, 2> ComputerFactions = {2, 3};

    RMComputerPlaysTest() : RMSteppedCampaignFixture(1), m_scene(std::make_unique<RMEntityGameScene>(m_application.get()))
    {
        // The interface's sounds, as the game's start-up loads them: the alerts raised in play play them.
        EXPECT_NE(m_application->GetSoundDesigner()->LoadGUISounds(false), 0);
        // The scene draws nothing here, but its particles age and go as they would under a display.
        m_scene->CollectParticleTypes();
        RMGameTime& clock = Game().GetGameTime();
        clock.SetSpeedIndex(static_cast<uint32_t>(clock.GetSpeedTable().size()) - 1);
    }

    // The frames that make the run's game time at the speed the clock runs at.
    int RunFrames() const
    {
        const RMGameTime& clock = Game().GetGameTime();
        return static_cast<int>(RunGameMilliseconds / (FrameMilliseconds * clock.GetSpeedTable().at(clock.GetSpeedIndex())));
    }

    // What each faction's trade routes came to: routes of an id not in the first list count as founded in the run.
    std::map<int32_t, RMFactionTrade> TradeOf(const std::set<uint32_t>& routesBefore)
    {
        std::map<int32_t, RMFactionTrade> trade;
        for (const RMTradeRoute* route : Game().GetTradeRoutes())
        {
            RMFactionTrade& side = trade[route->GetControllingFaction()];
            if (routesBefore.count(route->GetID()) == 0 && route->build > 0.0f)
                ++side.roadsBegun;
            if (route->GetState() == RMTradeRoute::StateActive && !route->GetCaravans().empty() && route->GetIncome() > 0)
                ++side.routesCarrying;
        }
        return trade;
    }

    // The ids of the game's trade routes.
    std::set<uint32_t> RouteIds()
    {
        std::set<uint32_t> ids;
        for (const RMTradeRoute* route : Game().GetTradeRoutes())
            ids.insert(route->GetID());
        return ids;
    }

    // One frame with every brigade in view and the campaign's course running; then each brigade with a command has
    // its march under orders measured from where it stood when the first one came.
    void PlayFrame()
    {
        Frame(LiveBrigades(), Course::Runs);
        for (const RMBrigade* brigade : Game().GetBrigades())
        {
            if (brigade->deleted || brigade->currentCommand == nullptr)
                continue;
            const auto [entry, first] = m_orderedAt.emplace(brigade->GetID(), brigade->pos);
            RMFactionOrders& orders = m_orders[brigade->GetControllingFaction()];
            orders.commanded += first ? 1 : 0;
            orders.farthest = std::max(orders.farthest, (brigade->pos - entry->second).Length());
        }
    }

    // The names of the running scripts.
    std::vector<std::wstring> ScriptNames() const
    {
        std::vector<std::wstring> names;
        for (const VX5Script* script : m_application->GetScriptManager().GetScripts())
            names.push_back(script->GetName());
        return names;
    }

    // Steps the game until the campaign is in the phase or the frames are used up; the frames it took.
    int PlayUntil(RMGame::GamePhase phase, int mostFrames)
    {
        int frame = 0;
        for (; frame < mostFrames && Game().GetGamePhase() < phase; ++frame)
            PlayFrame();
        return frame;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    std::map<uint32_t, VX5Vector> m_orderedAt;
    std::map<int32_t, RMFactionOrders> m_orders;
};

TEST_F(RMComputerPlaysTest, ShouldPlayTheIntroAndRaiseThePhasesDayByDayUntilTheWarBegins)
{
    // The campaign file starts the campaign's script, which the first frame loads from its own file.
    ASSERT_EQ(RMGame::GamePhase::Intro, Game().GetGamePhase());
    PlayFrame();
    EXPECT_EQ(std::vector<std::wstring>{L"campaign"}, ScriptNames());

    const RMGameTime& clock = Game().GetGameTime();
    for (size_t step = 1; step < PhaseCourse.size(); ++step)
    {
        SCOPED_TRACE(step);
        PlayUntil(PhaseCourse[step].phase, RunFrames());
        ASSERT_EQ(PhaseCourse[step].phase, Game().GetGamePhase());
        // Raised on the day its wait ends, give or take the frames the waits share (a frame is under a fiftieth of a
        // day at this speed).
        EXPECT_NEAR(PhaseCourse[step].byDay, clock.GetDay(), 0.1f);
    }
    // The script has run its course and the war goes on.
    PlayFrame();
    EXPECT_TRUE(ScriptNames().empty());
    EXPECT_EQ(RMGame::GamePhase::Game, Game().GetGamePhase());

    // Each phase was told with its caption of 8 s, in order. The regions that the player's caravans discover on the
    // roads are told between them, in captions of their own that last less.
    std::vector<const RMCaptionManager::Caption*> queued;
    for (const RMCaptionManager::Caption& caption : m_scene->GetCaptionManager().GetQueuedCaptions())
        if (caption.duration == CaptionSeconds)
            queued.push_back(&caption);
    ASSERT_EQ(Captions.size(), queued.size());
    for (size_t k = 0; k < Captions.size(); ++k)
    {
        SCOPED_TRACE(Captions[k]);
        const VX5UTF8String text = VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(Captions[k]);
        ASSERT_FALSE(text.GetBytes().empty());
        const VX5XMLTree expected(std::string_view(text.GetBytes()), true);
        ASSERT_NE(nullptr, queued[k]->text);
        EXPECT_EQ(expected.GetChildren().size(), queued[k]->text->GetChildren().size());
    }
}

TEST_F(RMComputerPlaysTest, ShouldKeepTheCampaignsCourseThroughASaveAndALoad)
{
    PlayUntil(RMGame::GamePhase::ReadyWardens, RunFrames());
    ASSERT_EQ(RMGame::GamePhase::ReadyWardens, Game().GetGamePhase());
    VX5XMLTree saved(L"scenario");
    Game().SaveState(saved);
    Game().ClearGame(true);
    Game().LoadState(saved);
    // Every command of the script may run from a saved game, so none of it is dropped on the way back (a saved
    // script keeps its commands, not its name).
    EXPECT_EQ(1u, ScriptNames().size());
    EXPECT_EQ(RMGame::GamePhase::ReadyWardens, Game().GetGamePhase());
    PlayUntil(RMGame::GamePhase::Game, RunFrames());
    EXPECT_EQ(RMGame::GamePhase::Game, Game().GetGamePhase());
}

// The campaign's own roads wait for their ways at the start; over the run the computer also founds roads from its
// holdings and raises them, and the open roads send caravans and pay their income.
TEST_F(RMComputerPlaysTest, ShouldLetEachComputerFactionMarchItsBrigadesRaiseARoadAndTradeAndLogWhatHappened)
{
    const std::set<uint32_t> routesBefore = RouteIds();
    const int frames = RunFrames();
    for (int frame = 0; frame < frames; ++frame)
        PlayFrame();
    EXPECT_EQ(RMGame::GamePhase::Game, Game().GetGamePhase());
    const std::map<int32_t, RMFactionTrade> trade = TradeOf(routesBefore);
    for (int32_t faction : ComputerFactions)
    {
        SCOPED_TRACE(Game().GetFaction(static_cast<uint32_t>(faction))->GetTypeName());
        const RMFactionOrders& orders = m_orders[faction];
        EXPECT_GT(orders.commanded, 0u);
        EXPECT_GT(orders.farthest, MarchedUnderOrders);
        ASSERT_EQ(1u, trade.count(faction)) << "the faction has trade routes";
        EXPECT_GT(trade.at(faction).roadsBegun, 0u) << "a road founded by the computer and raised";
        EXPECT_GT(trade.at(faction).routesCarrying, 0u) << "an open road with caravans that pays";
    }
    // What came of it reached the message log.
    EXPECT_FALSE(m_scene->GetLogMessages().empty());
    for (const RMEntityGameScene::MessageLogItem& message : m_scene->GetLogMessages())
    {
        ASSERT_NE(nullptr, message.message);
        EXPECT_FALSE(message.message->GetChildren().empty());
    }
}

// The frames of the offense run: twenty game days at the fastest speed; the token first passes on day 7, when the
// first leader takes the field.
constexpr int OffenseRunFrames = 1500;

// The debugger lines of the offense-control token and of the raids, as the defence managers write them.
constexpr std::array<std::string_view, 4> OffenseLines = {" has offense control.", " has released offense control.",
                                                          "Evaluating raid base.", "** Raid Selected."};

bool IsOffenseLine(const std::string& line)
{
    for (std::string_view part : OffenseLines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// Its own suite, which runs in a process of its own: objects made in play draw their ids from their addresses, and
// the order by id decides whose turn comes first.
class RMComputerOffenseRunTest : public RMComputerPlaysTest
{
};

TEST_F(RMComputerOffenseRunTest, ShouldPassTheTokenBetweenTheComputerFactionsAsTheExpectedLogSays)
{
    const ScopedDebugCapture debug;
    std::ostringstream log;
    size_t seen = 0;
    for (int frame = 0; frame < OffenseRunFrames; ++frame)
    {
        PlayFrame();
        for (; seen < debug.Lines().size(); ++seen)
            if (IsOffenseLine(debug.Lines()[seen]))
                log << "frame " << frame << ": " << debug.Lines()[seen];
    }
    EXPECT_EQ(RMGame::GamePhase::Game, Game().GetGamePhase());
    RMExpectRunLog("computer-offense-run.txt", log.str());
}
} // namespace

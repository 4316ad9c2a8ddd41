// Tests of the running game's own frame: clean-up, collisions and quest refresh; the post-draw steps; pause, player faction and the AI rows.
#include "game/world/RMGame.h"

#include "game/RMGameTestSupport.h"
#include "game/RMLoadingTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesigner.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/AITestWorld.h"
#include "support/SoundTestSupport.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundActionStop.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A resource nobody uses: the clean-up deletes it.
class UnusedResource : public VX5Resource
{
public:
    // The base class is told this is a texture, but there is no pixel data behind it: Cache
    // reports success without loading and IsCached stays false.
    UnusedResource() : VX5Resource(TypeTexture) {}
    bool IsCached() const override { return false; }
    bool Cache() override { return true; }
};

// Writes each sound step into the shared log with the frame time cut to whole milliseconds, so
// 20.0f becomes "sound 20". Sharing one log with the factions is what makes the order of the steps
// testable.
class CountingDesigner : public RMSoundDesigner
{
public:
    // The log is held by reference, so it must outlive each Think call on the designer.
    explicit CountingDesigner(std::vector<std::string>& log) : RMSoundDesigner(nullptr), m_log(log) {}
    void Think(float frameTime) override { m_log.push_back("sound " + std::to_string(static_cast<int>(frameTime))); }

private:
    std::vector<std::string>& m_log;
};

// Factions, made through the entity manager, that write their think into the log.
class CountingFaction : public RMEntityFaction
{
public:
    CountingFaction(RMEntityFactionType* type, std::vector<std::string>& log) : RMEntityFaction(type, {}), m_log(log) {}
    void Think(float) override { m_log.push_back("faction " + GetTypeName()); }

private:
    std::vector<std::string>& m_log;
};

// Passes the log on to each faction it creates, so factions of different types write into one
// common list.
class CountingFactionType : public RMEntityFactionType
{
public:
    CountingFactionType(VX5App* application, std::vector<std::string>& log)
        : RMEntityFactionType(application, nullptr), m_log(log)
    {
    }
    // The faction receives this type as its own, and that is where the name in its log line comes
    // from.
    VX5EntityBase* CreateEntity() override { return new CountingFaction(this, m_log); }

private:
    std::vector<std::string>& m_log;
};

// Links the class keyword to the counting types: defining a type whose class name is this keyword
// ends in CreateType below.
class CountingFactionPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "countingfaction";

    explicit CountingFactionPrototype(std::vector<std::string>& log) : m_log(log) {}
    // The config node is ignored, so a spec with nothing but a class name and a type name is
    // enough to define a type.
    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode*) override
    {
        return new CountingFactionType(application, m_log);
    }

private:
    std::vector<std::string>& m_log;
};

class RMGameTest : public AITestWorld
{
protected:
    // The entity manager gets the address of a member. That works here because members are built
    // before the constructor's body runs.
    RMGameTest() { Entities().RegisterPrototype(&m_prototype, CountingFactionPrototype::ClassKeyword); }

    // A faction of its own type, holding that many cities of the game's city list.
    void AddFaction(const std::string& name, uint32_t cities = 0)
    {
        // One spec serves both calls below: DefineType creates the type under this name, and
        // AddEntity then makes a faction of that type.
        const VX5EntitySpec spec{.className = CountingFactionPrototype::ClassKeyword, .typeName = name};
        Entities().DefineType(spec);
        // The cast is unchecked and relies on the prototype above producing CountingFactionType.
        // The position in this list is the faction's index, which the player faction tests compare
        // against.
        Game().GetFactions().emplace_back(
            static_cast<RMEntityFaction*>(Entities().AddEntity(spec, RMEntityFactionType::ClassId)));
        for (uint32_t k = 0; k < cities; ++k)
            Game().GetFactions().back()->AddObject(Link(AddCity(m_nextCityId++)));
    }
    // Turns the outcome of an action into text, so a missing exception shows up as a readable
    // mismatch. Only VX5Exception is caught; another exception type passes through to the test
    // framework.
    std::wstring ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"(nothing raised)";
    }

    std::vector<std::string> m_log;
    CountingFactionPrototype m_prototype{m_log};
    // Grows across calls to AddFaction, so cities of different factions never share an id within a
    // test.
    uint32_t m_nextCityId = 0x100;
};

// Traces the countdown: the 16 ms frame cleans and sets 5000; 2000 and 2999 leave 1; the 1 ms
// frame reaches zero and cleans. Then 4999 and 1 repeat this, and a single 6000 ms frame cleans
// once.
TEST_F(RMGameTest, ShouldCleanUpOnTheFirstFrameAndThenEveryFiveSeconds)
{
    auto* resources = new VX5ResourceManager();
    App()->SetResourceManager(resources);
    const std::vector<std::pair<float, bool>> frames = {{16.0f, true},    {2000.0f, false}, {2999.0f, false},
                                                        {1.0f, true},     {4999.0f, false}, {1.0f, true},
                                                        {6000.0f, true}};
    for (const auto& [frameTime, cleaned] : frames)
    {
        resources->AddResource(new UnusedResource());
        Game().Think(frameTime);
        EXPECT_EQ(cleaned ? 0u : 1u, resources->GetResourceCount()) << frameTime;
        // Empties the manager, so a resource that survived this frame is not counted again in the
        // next one.
        resources->FlushResources();
    }
    // The last frame overran the countdown by 1000 ms, yet a full 5000 is left: the overrun is
    // dropped and not taken off the next period.
    EXPECT_EQ(5000.0f, Game().GetCleanupCountdown());
}

// The refresh request is a one-shot flag: the frame that serves it also clears it, so the third
// Think leaves the count at 1. Collisions need no request and are stepped in all three frames.
TEST_F(RMGameTest, ShouldStepTheCollisionsAndRefreshTheQuestsOnceWhenAsked)
{
    Game().Think(16.0f);
    EXPECT_EQ(1u, Game().GetCollisionManager().GetUpdateCount());
    EXPECT_EQ(0u, Game().GetQuestManager().GetConsiderAllCount());
    Game().SetQuestRefresh(true);
    Game().Think(16.0f);
    Game().Think(16.0f);
    EXPECT_EQ(1u, Game().GetQuestManager().GetConsiderAllCount());
    EXPECT_FALSE(Game().IsQuestRefreshPending());
    EXPECT_EQ(3u, Game().GetCollisionManager().GetUpdateCount());
}

TEST_F(RMGameTest, ShouldStepOnlyTheSoundBeforeAGameSceneExists)
{
    App()->SetSoundDesigner(new CountingDesigner(m_log));
    // A faction has to exist here, since its absence from the log is what shows that factions are
    // skipped without a scene.
    AddFaction("Korthen");
    EXPECT_TRUE(Game().PostDrawThink(20.0f));
    EXPECT_EQ(std::vector<std::string>{"sound 20"}, m_log);
    EXPECT_EQ(0u, Game().GetQuestManager().GetThinkCount());
}

TEST_F(RMGameTest, ShouldLetQuestsAndEveryFactionInOrderThinkWhileTheSceneExists)
{
    App()->SetSoundDesigner(new CountingDesigner(m_log));
    AddFaction("first");
    AddFaction("second");
    {
        // Constructing the scene registers it with the game, so the inner block sets exactly how
        // long the game has one.
        const RMEntityGameScene scene(App());
        EXPECT_EQ(&scene, Game().GetGameScene());
        Game().PostDrawThink(30.0f);
        // Factions think in the order they were added, and the sound designer follows after the
        // last of them.
        EXPECT_EQ((std::vector<std::string>{"faction first", "faction second", "sound 30"}), m_log);
        EXPECT_EQ(1u, Game().GetQuestManager().GetThinkCount());
    }
    // The released scene takes its registration with it.
    EXPECT_EQ(nullptr, Game().GetGameScene());
}

// The running game with a sound manager on a loopback device and a clock of the test's: each frame
// mixes what the device plays, then runs the game's post-draw step.
class RMGameSoundTest : public RMLoadingFixture
{
protected:
    static constexpr uint32_t Rate = 44100;

    void SetUp() override
    {
        // The clock gets its start value before the sound manager is built on it, so the manager
        // never sees the time jump.
        m_clock.SetMilliseconds(100000);
        m_manager = new VX5SoundManager(App(), m_clock);
        App()->SetSoundManager(m_manager);
        std::unique_ptr<PlatformOpenALSoundDevice> device = OpenLoopbackDevice();
        ASSERT_NE(nullptr, device);
        // Init below takes over the device, so the raw pointer for rendering has to be saved
        // before the move. It does not own the device.
        m_device = device.get();
        ASSERT_TRUE(m_manager->Init(App(), std::move(device)));
    }
    // A stereo tone of two seconds, cached.
    uint32_t RegisterTone()
    {
        // Two seconds outlast the 600 ms that the timed test plays, so silence there cannot come
        // from the tone running out.
        m_folder.Write("sounds/tone.wav", MakeWaveFile(MakeToneSamples(Rate * 2, 2, Rate, 441.0, 16000.0), 2, Rate));
        const uint32_t index = m_manager->RegisterSound("sounds/tone.wav", true);
        EXPECT_TRUE(m_manager->GetSoundByIndex(index, true)->Cache());
        return index;
    }
    // The mix is rendered before the post-draw step, so whatever that step changes in the sound is
    // first heard in the next frame. A sound stopped in one call still plays in that call's
    // result.
    MixedSound Frame(uint32_t milliseconds)
    {
        m_clock.Advance(milliseconds);
        // The number of sample frames is whole-number arithmetic: 40 ms gives 44100 * 40 / 1000 =
        // 1764. The product stays within 32 bits for frames up to about 97 seconds.
        MixedSound mixed = RenderFrames(*m_device, Rate * milliseconds / 1000);
        Game().PostDrawThink(static_cast<float>(milliseconds));
        return mixed;
    }

    PlatformFakeClock m_clock;
    VX5SoundManager* m_manager = nullptr;
    PlatformOpenALSoundDevice* m_device = nullptr;
};

// Records the sound clock that the manager shows when the designer steps.
class ClockReadingDesigner : public RMSoundDesigner
{
public:
    explicit ClockReadingDesigner(std::vector<uint32_t>& times) : RMSoundDesigner(nullptr), m_times(times) {}
    void Think(float) override { m_times.push_back(VX5SoundManager::GetInstance()->GetTime()); }

private:
    std::vector<uint32_t>& m_times;
};

// If the manager were stepped first, the designer would record start + 40 and start + 80 instead
// of start and start + 40.
TEST_F(RMGameSoundTest, ShouldStepTheSoundManagerAfterTheDesigner)
{
    std::vector<uint32_t> times;
    App()->SetSoundDesigner(new ClockReadingDesigner(times));
    const uint32_t start = m_manager->GetTime();
    Frame(40);
    Frame(40);
    EXPECT_EQ(start + 80, m_manager->GetTime());
    // Each frame the designer still sees the clock of the frame before.
    EXPECT_EQ((std::vector<uint32_t>{start, start + 40}), times);
}

TEST_F(RMGameSoundTest, ShouldHearATimedSoundStopAtItsTimeAndFreeItsHandle)
{
    VX5SoundHandle2D* handle = m_manager->CreateHandle2D(RegisterTone(), nullptr, nullptr, 0, L"timed");
    ASSERT_NE(nullptr, handle);
    ASSERT_TRUE(handle->Play());
    // The stop time is absolute on the manager's clock, not a delay, so the current time is added
    // to the 300 ms.
    handle->AddAction(new VX5SoundActionStop(handle, m_manager->GetTime() + 300));
    // Gives up the test's own hold, and the pointer is not used again. From here on the handle is
    // looked up by name, because it is freed once it has stopped.
    handle->Release();
    Frame(100);
    const MixedSound playing = Frame(100);
    // Half the level of a full sine is a loose lower bound: it proves the tone is heard without
    // depending on the exact gain.
    EXPECT_GT(playing.Level(0, 0, playing.GetFrames()), 0.5 * SineLevel(16000.0));
    // These frames take the clock from 200 to 500 ms, past the stop at 300, so the frame rendered
    // afterwards lies wholly after the stop and must be silent.
    for (int frame = 0; frame < 3; ++frame)
        Frame(100);
    const MixedSound stopped = Frame(100);
    EXPECT_EQ(0.0, stopped.Peak(0, stopped.GetFrames()));
    EXPECT_EQ(m_manager->GetHandles().end(), m_manager->FindHandle(L"timed", m_manager->GetHandles().begin()))
        << "the stopped handle that nobody holds is freed";
}

TEST_F(RMGameTest, ShouldStoreThePauseInTheGameTime)
{
    Game().SetPaused(true);
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    {
        // Pausing ran without a scene; resuming runs while one exists, so both situations are
        // covered.
        const RMEntityGameScene scene(App());
        Game().SetPaused(false);
    }
    EXPECT_FALSE(Game().GetGameTime().IsPaused());
}

// The name must match in full apart from case: "Korthe" is refused although it begins "Korthen". A
// failed call leaves the earlier choice, index 1, in place.
TEST_F(RMGameTest, ShouldSetThePlayerFactionByNameIgnoringCase)
{
    AddFaction("Wardens");
    AddFaction("Korthen");
    Game().SetPlayerFaction("kORTHEN");
    EXPECT_EQ(1u, Game().GetPlayerFaction());
    EXPECT_EQ(L"Player faction not found: Korthe", ErrorOf([&] { Game().SetPlayerFaction("Korthe"); }));
    EXPECT_EQ(1u, Game().GetPlayerFaction());
}

TEST_F(RMGameTest, ShouldStartInTheIntroOnNormalWithTheFixedBoundary)
{
    EXPECT_EQ(RMGame::GamePhase::Intro, Game().GetGamePhase());
    EXPECT_EQ(RMGame::Difficulty::Normal, Game().GetDifficulty());
    EXPECT_EQ(0u, Game().GetPlayerFaction());
    // Stops the test on a wrong count, since point 13 is read below.
    ASSERT_EQ(14u, Game().GetFixedBoundary().GetCount());
    EXPECT_EQ(594.72f, Game().GetFixedBoundary().GetPoints()[0].x);
    EXPECT_EQ(748.6f, Game().GetFixedBoundary().GetPoints()[13].y);
    EXPECT_NE(nullptr, Game().GetVectorMap());
    // The minimum starts high and the maximum low, so the discovered area begins inside out and
    // contains no point.
    EXPECT_EQ(5000.0f, Game().GetDiscoveredMinimum().x);
    EXPECT_EQ(-5000.0f, Game().GetDiscoveredMaximum().y);
    EXPECT_TRUE(Game().GetGameTime().GetSpeedTable().empty());
}

// Load answers 0 when there is no root window, and the first scheduler bin is still null
// afterwards.
TEST_F(RMGameTest, ShouldNotLoadWithoutTheApplicationsRootWindow)
{
    EXPECT_EQ(0u, Game().Load());
    EXPECT_EQ(nullptr, Game().GetBrigadeScheduler().GetBin(0));
}

struct AIRowCase
{
    uint32_t cities;
    uint32_t expectedRow;
};

class RMGameAIRows : public RMGameTest, public testing::WithParamInterface<AIRowCase>
{
};

// Below the first threshold the first row still applies: 0 cities give row 0 although it asks for
// 2. Of equal thresholds the later row wins, so 5 cities give row 2 and not 1.
TEST_P(RMGameAIRows, ShouldTakeTheLastRowWhoseThresholdThePlayerReaches)
{
    // The player faction index starts at 0, so the first faction added is the player's and its
    // cities are the ones counted.
    AddFaction("player", GetParam().cities);
    Game().SetDifficulty(RMGame::Difficulty::Expert);
    // Rows by threshold 2, 5, 5, 9; each row's second value names it.
    auto& table = Game().GetAIDifficultyTable(RMGame::Difficulty::Expert);
    table = {{2, 0, 0, 0, 0, 0, 0, 0}, {5, 1, 0, 0, 0, 0, 0, 0}, {5, 2, 0, 0, 0, 0, 0, 0}, {9, 3, 0, 0, 0, 0, 0, 0}};
    RMGame::AIDifficultyRow row{};
    Game().GetAIDifficultySettings(row);
    EXPECT_EQ(GetParam().expectedRow, row[1]);
}

// The counts lie on and just below the thresholds, where an off-by-one comparison would pick
// another row.
INSTANTIATE_TEST_SUITE_P(Cities, RMGameAIRows,
                         testing::Values(AIRowCase{0, 0}, AIRowCase{1, 0}, AIRowCase{2, 0}, AIRowCase{4, 0},
                                         AIRowCase{5, 2}, AIRowCase{8, 2}, AIRowCase{9, 3}, AIRowCase{100, 3}));

// The difficulty selects the table. Only the Casual one is filled, so the first call, still on
// Normal, finds no rows and raises; after the switch the same call succeeds.
TEST_F(RMGameTest, ShouldRefuseAnEmptyAIDifficultyTable)
{
    AddFaction("player", 3);
    Game().GetAIDifficultyTable(RMGame::Difficulty::Casual) = {{0, 1, 2, 3, 4, 5, 6, 7}};
    RMGame::AIDifficultyRow row{};
    EXPECT_EQ(L"Error. No defined AI difficulty settings.", ErrorOf([&] { Game().GetAIDifficultySettings(row); }));
    Game().SetDifficulty(RMGame::Difficulty::Casual);
    Game().GetAIDifficultySettings(row);
    EXPECT_EQ(7u, row[7]);
}

TEST_F(RMGameTest, ShouldRefuseAIDifficultySettingsWithoutAPlayerFaction)
{
    // The table is filled so that the missing faction is the only possible reason for the error.
    Game().GetAIDifficultyTable(RMGame::Difficulty::Normal) = {{0, 1, 2, 3, 4, 5, 6, 7}};
    RMGame::AIDifficultyRow row{};
    EXPECT_EQ(L"Error. No player faction for the AI difficulty settings.",
              ErrorOf([&] { Game().GetAIDifficultySettings(row); }));
}
} // namespace

// The sample campaign played a long while by the computer, the player's brigades on automatic too, with a save and
// a load every few game minutes: each saved game loads back into the game it was saved from, the game plays on from
// it, and the memory the process holds stops growing from one load to the next.
#include "game/RMSteppedCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The length of the soak on the game's clock and the game time between its saves, in minutes; a run by hand can
// stretch it with QUENDRAL_SOAK_GAME_MINUTES.
constexpr float DefaultSoakGameMinutes = 30.0f;
constexpr float GameMinutesBetweenSaves = 5.0f;
// The player's brigades are looked at this often: those that march to the fight can fall there within two
// game minutes, long before the next save.
constexpr float GameMinutesBetweenLooks = 0.5f;
// How much the memory held after the last load may exceed that after the first.
constexpr double AllowedGrowth = 0.10;

float SoakGameMinutes()
{
    const char* text = std::getenv("QUENDRAL_SOAK_GAME_MINUTES");
    const float minutes = text != nullptr ? std::strtof(text, nullptr) : 0.0f;
    return minutes > 0.0f ? minutes : DefaultSoakGameMinutes;
}

// The process's resident memory in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0.0;
    double resident = 0.0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
#define QUENDRAL_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENDRAL_SOAK_UNDER_ASAN 1
#endif
#endif

#ifdef QUENDRAL_SOAK_UNDER_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The memory the game holds. Under the address sanitizer a freed block waits in its quarantine, up to a few
// hundred megabytes, before it is used again, and the resident size counts it: there the heap's live bytes
// are what the game holds.
double HeldBytes()
{
#ifdef QUENDRAL_SOAK_UNDER_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return ResidentBytes();
#endif
}

// The saved game as text, without what a load does not bring back by design: the clock and the time played, which
// tell when it was saved, and the regions that the computer's goals had searched, which a loaded goal searches
// again.
std::string DocumentText(const VX5XMLTree& document)
{
    std::ostringstream out;
    for (VX5XMLElement* child : document.GetChildren())
    {
        const VX5XMLTree* tree = child->AsTree();
        if (tree == nullptr || tree->GetName() == L"time" || tree->GetName() == L"timeplayed")
            continue;
        if (tree->GetName() != L"aigoal")
        {
            tree->WriteText(out, "");
            continue;
        }
        out << "<aigoal>\n";
        for (VX5XMLElement* part : tree->GetChildren())
            if (const VX5XMLTree* entry = part->AsTree(); entry != nullptr && entry->GetName() != L"region")
                entry->WriteText(out, "\t");
        out << "</aigoal>\n";
    }
    return out.str();
}

// The first line where two texts differ, with its number, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream left(expected);
    std::istringstream right(actual);
    std::string a;
    std::string b;
    for (int line = 1;; ++line)
    {
        const bool moreLeft = static_cast<bool>(std::getline(left, a));
        const bool moreRight = static_cast<bool>(std::getline(right, b));
        if (!moreLeft && !moreRight)
            return "no difference";
        if (!moreLeft || !moreRight || a != b)
            return "line " + std::to_string(line) + ":\n  saved:    " + a + "\n  reloaded: " + b;
    }
}

class RMCampaignSoak : public RMSteppedCampaignFixture
{
protected:
    RMCampaignSoak() : RMSteppedCampaignFixture(3), m_scene(std::make_unique<RMEntityGameScene>(m_application.get()))
    {
        EXPECT_NE(m_application->GetSoundDesigner()->LoadGUISounds(false), 0);
        // The scene draws nothing here, but its particles age and go as they would under a display.
        m_scene->CollectParticleTypes();
        RMGameTime& clock = Game().GetGameTime();
        clock.SetSpeedIndex(static_cast<uint32_t>(clock.GetSpeedTable().size()) - 1);
    }

    // The frames that make that many minutes of game time at the speed the clock runs at.
    int FramesFor(float gameMinutes) const
    {
        const RMGameTime& clock = Game().GetGameTime();
        return static_cast<int>(gameMinutes * 60.0f * 1000.0f /
                                (FrameMilliseconds * clock.GetSpeedTable().at(clock.GetSpeedIndex())));
    }

    void Play(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Frame(LiveBrigades(), Course::Runs);
    }

    // The player's brigades on automatic: all of them in one task force of the player's faction under an offense
    // goal against the first city of a faction the player is not allied with, as a computer faction's would be.
    // Answers the brigades' ids.
    std::vector<uint32_t> PutThePlayersBrigadesOnAutomatic()
    {
        const uint32_t player = Game().GetPlayerFaction();
        const RMEntityFaction* faction = Game().GetFaction(player);
        std::vector<uint32_t> army;
        if (faction == nullptr)
        {
            ADD_FAILURE() << "the campaign has no player's faction";
            return army;
        }
        uint32_t target = 0;
        for (const RMCity* city : Game().GetCities().GetList())
        {
            const int32_t owner = city->GetControllingFaction();
            if (target == 0 && owner > 0 && static_cast<uint32_t>(owner) != player &&
                faction->GetAlliances().count(static_cast<uint32_t>(owner)) == 0)
                target = city->GetID();
        }
        // Type names are plain ASCII.
        const std::string& typeName = faction->GetTypeName();
        const std::wstring name(typeName.begin(), typeName.end());
        std::wstring script = L"createtaskforce " + name + L" -tag soakarmy";
        for (uint32_t id : LiveBrigades())
            if (const RMBrigade* brigade = Standing(id);
                brigade != nullptr && !brigade->IsDummy() && brigade->GetControllingFaction() == static_cast<int32_t>(player))
            {
                army.push_back(id);
                script += L" -brigade " + std::to_wstring(id);
            }
        EXPECT_NE(0u, target) << "no city of an enemy to march against";
        EXPECT_FALSE(army.empty()) << "the player has no brigades";
        script += L"\naddoffensegoal " + name + L" soakstrike -taskforce soakarmy -tag soakarmy -targetcmd attack -targetobj " +
                  std::to_wstring(target) + L"\n";
        EXPECT_NE(nullptr, m_application->GetScriptManager().RunScriptText(script, L"soakautomatic"));
        return army;
    }

    // Where each of the brigades that still stands is now.
    std::map<uint32_t, VX5Vector> PositionsOf(const std::vector<uint32_t>& ids) const
    {
        std::map<uint32_t, VX5Vector> positions;
        for (uint32_t id : ids)
            if (const RMBrigade* brigade = Standing(id))
                positions[id] = brigade->pos;
        return positions;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMCampaignSoak, ShouldLoadEverySaveBackAsItWasSavedAndStopGrowingInMemory)
{
    const int rounds = static_cast<int>(SoakGameMinutes() / GameMinutesBetweenSaves);
    ASSERT_GT(rounds, 1);
    std::vector<double> held;
    const std::vector<uint32_t> army = PutThePlayersBrigadesOnAutomatic();
    const std::map<uint32_t, VX5Vector> armyAtStart = PositionsOf(army);
    // How far any of them stood from where it began at any look.
    float marched = 0.0f;
    const auto measureMarch = [&]
    {
        for (const auto& [id, at] : PositionsOf(army))
            if (const auto start = armyAtStart.find(id); start != armyAtStart.end())
                marched = std::max(marched, (at - start->second).Length());
    };
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE("after " + std::to_string(round + 1) + " x " + std::to_string(GameMinutesBetweenSaves) +
                     " game minutes");
        for (int look = 0; look < static_cast<int>(GameMinutesBetweenSaves / GameMinutesBetweenLooks); ++look)
        {
            Play(FramesFor(GameMinutesBetweenLooks));
            measureMarch();
        }
        VX5XMLTree saved(L"scenario");
        Game().SaveState(saved);
        Game().ClearGame(true);
        Game().LoadState(saved);
        held.push_back(HeldBytes());
        VX5XMLTree again(L"scenario");
        Game().SaveState(again);
        const std::string before = DocumentText(saved);
        const std::string after = DocumentText(again);
        ASSERT_EQ(before == after, true) << FirstDifference(before, after);
    }
    // The game still holds its armies after the last load, and the memory held stopped growing.
    EXPECT_FALSE(LiveBrigades().empty());
    // The enemy city stands some twenty units from the player's capital on the sample map, and the enemy's
    // brigades come to meet the player's on the way.
    EXPECT_GT(marched, 10.0f) << "the player's brigades on automatic never marched";
    std::cout << "The player's brigades on automatic: the farthest marched " << marched << "\n";
    std::ostringstream series;
    for (double bytes : held)
        series << " " << static_cast<long long>(bytes / 1e6) << " MB";
    EXPECT_LE(held.back(), held.front() * (1.0 + AllowedGrowth)) << "held after each load:" << series.str();
    std::cout << "Memory held after each load:" << series.str() << "; resident now "
              << static_cast<long long>(ResidentBytes() / 1e6) << " MB\n";
}
} // namespace

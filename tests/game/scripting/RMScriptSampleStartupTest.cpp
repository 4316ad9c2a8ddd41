// Tests of the sample game's start-up script on the running game: every command it gives that the engine
// lacks is the game's (and has a stand-in in the engine's tests), and its game lines do their work with the
// sample's own strings.
#include "RMScriptCommandTestSupport.h"

#include "game/frontend/RMDialogTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMPressurePlateManager.h"
#include "vx5/VX5Language.h"

#include "support/FakeScriptHost.h"
#include "support/GameCommandStandIns.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The script's command lines as the manager reads them: joined where a line ends in a backslash,
// without leading blanks, comments, blank lines or the must-run mark.
std::vector<std::wstring> SampleStartupLines()
{
    std::ifstream file(SampleGameDir() / "Resources/Scripts/gamestartup.gsc");
    EXPECT_TRUE(file.good());
    std::vector<std::wstring> lines;
    std::string line;
    std::string joined;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        joined += line;
        if (!joined.empty() && joined.back() == '\\')
        {
            joined.pop_back();
            continue;
        }
        const size_t start = joined.find_first_not_of(" \t!");
        if (start != std::string::npos && joined[start] != '#')
            lines.emplace_back(joined.begin() + static_cast<std::ptrdiff_t>(start), joined.end());
        joined.clear();
    }
    return lines;
}

std::wstring NameOf(const std::wstring& line)
{
    return line.substr(0, line.find_first_of(L" \t"));
}

bool IsStandIn(const std::wstring& name)
{
    return std::find(GameCommandStandInNames.begin(), GameCommandStandInNames.end(), name) !=
           GameCommandStandInNames.end();
}

// The running game with its scene and the sample's strings.
class RMScriptSampleStartupTest : public RMScriptCommandFixture
{
protected:
    // The sample's four rates, the fastest in use and the fog switched off.
    RMScriptSampleStartupTest() : m_scene(std::make_unique<RMEntityGameScene>(App())), m_fogOfWar(g_fogOfWar)
    {
        Game().GetGameTime().SetSpeedTable({0.5f, 1.0f, 2.0f, 4.0f});
        Game().GetGameTime().SetSpeedIndex(3);
        g_fogOfWar = false;
    }
    ~RMScriptSampleStartupTest() override { g_fogOfWar = m_fogOfWar; }

    static uint32_t Index(const char* name)
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }

    ScopedSampleGameStrings m_strings;
    std::unique_ptr<RMEntityGameScene> m_scene;
    RMDialogHost m_host{*App(), *m_scene};
    bool m_fogOfWar;
};

TEST_F(RMScriptSampleStartupTest, ShouldGiveOnlyEngineCommandsAndGameCommandsThatTheEngineTestsStandIn)
{
    FakeScriptHost host;
    const VX5ScriptManager engine(host);
    std::set<std::wstring> used;
    for (const std::wstring& line : SampleStartupLines())
    {
        const std::wstring name = NameOf(line);
        if (engine.GetCommands().count(name) == 0)
        {
            EXPECT_TRUE(IsStandIn(name)) << "the engine's tests know nothing of " << name;
            used.insert(name);
        }
    }
    for (const wchar_t* name : GameCommandStandInNames)
    {
        EXPECT_EQ(1u, Manager().GetCommands().count(name)) << "the game registers " << name;
        EXPECT_EQ(0u, engine.GetCommands().count(name)) << name << " needs no stand-in";
        EXPECT_EQ(1u, used.count(name)) << "the script gives " << name;
    }
}

TEST_F(RMScriptSampleStartupTest, ShouldSetTheClockAndFogAddThePlateAndPostTheNewsAndTheMessage)
{
    // The brigade lines need the sample campaign's armies, the quest line its objectives and the
    // sound lines the sound design; their own tests run them there.
    const std::set<std::wstring> elsewhere = {L"addbrigade", L"brigadewalk", L"tracktask", L"playsound",
                                              L"musicsetsection"};
    for (const std::wstring& line : SampleStartupLines())
        if (IsStandIn(NameOf(line)) && elsewhere.count(NameOf(line)) == 0)
        {
            EXPECT_EQ(VX5ScriptCommand::Done, Run(line)) << line;
        }

    EXPECT_EQ(1u, Game().GetGameTime().GetSpeedIndex()) << "the normal rate";
    EXPECT_TRUE(g_fogOfWar);
    const RMPressurePlateManager::Entry& entry = Game().GetPressurePlates().GetPlate(L"eastgate");
    ASSERT_TRUE(entry.bound);
    const RMPressurePlate* plate = entry.plate;
    ASSERT_NE(nullptr, plate);
    EXPECT_FLOAT_EQ(679.88f, plate->GetOrigin().x);
    EXPECT_FLOAT_EQ(673.92f, plate->GetOrigin().y);
    EXPECT_FLOAT_EQ(4.0f, plate->GetRadius());

    ASSERT_EQ(1u, Game().GetNotices().size());
    const RMEventNotice& news = *Game().GetNotices().back();
    EXPECT_EQ(Index("NewsScoutReport::TITLE"), news.GetTitleId()) << "the title filed under the page";
    EXPECT_EQ(Index("NewsScoutReport::TITLE"), news.GetHeadlineId());
    EXPECT_EQ(Index("NewsScoutReport::COMMAND"), news.GetCommandId());
    EXPECT_EQ(L"<p>Scouts report Warden riders on the fell road east of Korthen.</p>", news.GetText());

    const RMDialogBase* window = m_host.Window(RMDialogManager::MessageSlot);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(L"Korthen", m_host.PageText(RMDialogManager::MessageSlot, "Message"));
    EXPECT_NE(std::wstring::npos, window->GetTitle().find(L"The council has given you the army."));
    EXPECT_FLOAT_EQ(0.6f, window->GetSize().x) << "centred alone";
}
} // namespace

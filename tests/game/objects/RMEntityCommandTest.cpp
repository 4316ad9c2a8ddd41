// Tests of the command error texts read from "commanderrors.xnt".
#include "game/objects/RMEntityCommand.h"

#include "game/world/RMCommandKeys.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include "support/EntityTestSupport.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr const char* Path = "resources/data/commanderrors.xnt";

const char* const GameNames[] = {"Blocked",          "Gold",          "Later",
                                 "Strings::Blocked", "Strings::Gold", "Strings::Later"};

class RMEntityCommandTest : public testing::Test
{
protected:
    RMEntityCommandTest()
    {
        RMEntityCommand::ClearCommandErrors();
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(GameNames, {});
    }
    ~RMEntityCommandTest() override { RMEntityCommand::ClearCommandErrors(); }

    uint32_t Index(const char* name) const
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }
    void Load()
    {
        TestApplication application(m_folder.WideText());
        RMEntityCommand::LoadCommandErrors(&application);
    }

    ScopedLanguageTables m_tables;
    TempFolder m_folder;
};

TEST_F(RMEntityCommandTest, ShouldBindEachErrorKeyToTheStringItNames)
{
    m_folder.Write(Path, "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                         "  <string cmderr=\"cmderrterrainblocked\">Strings::Blocked</string>\n"
                         "  <string cmderr=\"CmdErrInsufficientGold\">Strings::Gold</string>\n"
                         "  <other cmderr=\"cmderrincombat\">Strings::Later</other>\n"
                         "</commanderrors>\n");
    Load();
    EXPECT_EQ(Index("Strings::Blocked"), RMEntityCommand::GetErrorTextIndex(1));
    EXPECT_EQ(Index("Strings::Gold"), RMEntityCommand::GetErrorTextIndex(9));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(29)) << "children of other names are passed over";
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(0));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(52));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(-1));
}

TEST_F(RMEntityCommandTest, ShouldLetALaterStringReplaceAnEarlierAndAnEmptyOneBindNothing)
{
    m_folder.Write(Path, "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                         "  <string cmderr=\"cmderrtrademinecity\">Strings::Gold</string>\n"
                         "  <string cmderr=\"cmderrtrademinecity\">Strings::Later</string>\n"
                         "  <string cmderr=\"cmderrincombat\"></string>\n"
                         "</commanderrors>\n");
    Load();
    EXPECT_EQ(Index("Strings::Later"), RMEntityCommand::GetErrorTextIndex(38));
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(29));
}

TEST_F(RMEntityCommandTest, ShouldLeaveTheTableAsItIsWithoutAFileOrWithoutItsRoot)
{
    Load();
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(1));
    m_folder.Write(Path,
                   "<?xml version=\"1.0\"?>\n<errors><string cmderr=\"cmderrterrainblocked\">Strings::Blocked"
                   "</string></errors>\n");
    Load();
    EXPECT_EQ(0u, RMEntityCommand::GetErrorTextIndex(1));
}

TEST_F(RMEntityCommandTest, ShouldRefuseAKeyThatNamesNoError)
{
    m_folder.Write(Path, "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                         "  <string cmderr=\"cmderrnosuchthing\">Strings::Blocked</string>\n"
                         "</commanderrors>\n");
    EXPECT_THROW(Load(), VX5Exception);
}

TEST_F(RMEntityCommandTest, ShouldBindTheSampleGamesErrorsToItsLanguageFile)
{
    m_folder.Write(Path, ReadWholeFile(SampleGameDir() / "Resources/data/commanderrors.xnt"));
    VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    table = VX5Language();
    table.LoadLanguageFile((SampleGameDir() / "Resources/Entities/language.str").string(), "en");
    Load();
    EXPECT_EQ(table.FindIndex("CommandErrors::InsufficientGold"), RMEntityCommand::GetErrorTextIndex(9));
    EXPECT_NE(0u, RMEntityCommand::GetErrorTextIndex(51));
}
} // namespace

// Tests of the report commands: "dump" with its three report kinds on the standard output, and
// "listactions" with the actions of a unit type's mode in the script's log; their read errors, write-back and
// answers without the application.
#include "RMScriptCommandTestSupport.h"

#include "game/RMLoadingTestSupport.h"

#include "game/app/RMApp.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/*
 A running game whose application has a resource and a sound manager, the unit type "pikeman" with a foot mode
 (two Idle actions, a Walk and the Walk that leads into Idle "rest") and a routing mode (one Run),
 and the unit type "scout" with a horseback mode only. The test script logs into a text stream.
*/
class RMScriptReportsTest : public RMScriptCommandsOn<RMLoadingFixture>
{
protected:
    RMScriptReportsTest()
    {
        // The application owns its managers.
        App()->SetResourceManager(new VX5ResourceManager());
        App()->SetSoundManager(new VX5SoundManager(App()));
        Define("<class>unit</class><type>pikeman</type>"
               "<mode><id>foot</id><action actiontype=\"Walk\" variant=\"step\"/>"
               "<action actiontype=\"Walk\" variant=\"halt\" nextactiontype=\"Idle\" nextvariant=\"rest\"/>"
               "<action actiontype=\"Idle\" variant=\"rest\"/><action actiontype=\"idle\" "
               "variant=\"lean\"/></mode>"
               "<mode><id>routing</id><action actiontype=\"Run\" variant=\"flee\"/></mode>");
        Define("<class>unit</class><type>scout</type>"
               "<mode><id>horseback</id><action actiontype=\"Idle\"/></mode>");
        m_log = new std::wostringstream();
        m_script.SetLog(m_log);
    }
    void Define(const std::string& keys) const
    {
        const std::unique_ptr<VX5ConfigNode> root =
            VX5ConfigNode::FromXMLText(App(), "<entity>" + keys + "</entity>");
        ASSERT_TRUE(root->FirstChild("entity"));
        ASSERT_NE(App()->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false), nullptr)
            << keys;
    }
    std::string RunError(const std::wstring& line)
    {
        try
        {
            Run(line);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "(nothing thrown)";
    }
    // What the line's run prints on the standard output.
    std::string Printed(const std::wstring& line)
    {
        testing::internal::CaptureStdout();
        const uint32_t result = Run(line);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, VX5ScriptCommand::Done) << VX5ToNarrow(line);
        return printed;
    }
    std::wstring Logged() const { return m_log->str(); }

    std::wostringstream* m_log = nullptr;
};

// ---- dump

TEST_F(RMScriptReportsTest, ShouldPrintTheReportsOfItsKind)
{
    ASSERT_NE(App()->GetResourceManager(), nullptr);
    const std::string resources = App()->GetResourceManager()->FormatResources();
    const std::string sounds = App()->GetSoundManager()->FormatStats();
    ASSERT_FALSE(resources.empty());
    struct Case
    {
        const wchar_t* line;
        std::string printed;
    };
    const std::vector<Case> cases = {{L"dump", resources + sounds},
                                     {L"dump all", resources + sounds},
                                     {L"dump resstats", resources},
                                     {L"dump soundstats", sounds}};
    for (const Case& test : cases)
        EXPECT_EQ(Printed(test.line), test.printed) << VX5ToNarrow(test.line);
}

TEST_F(RMScriptReportsTest, ShouldRefuseAReportKindItDoesNotKnow)
{
    for (const wchar_t* line : {L"dump everything", L"dump ALL", L"dump \"\"", L"dump res"})
        EXPECT_EQ(RunError(line), "Syntax: dump [all|resstats|soundstats]") << VX5ToNarrow(line);
}

// ---- listactions

TEST_F(RMScriptReportsTest, ShouldListTheActionsOfTheModeInActionTypeOrder)
{
    struct Case
    {
        const wchar_t* line;
        const wchar_t* logged;
    };
    const std::vector<Case> cases = {
        // Idle before Walk, and within a type the mode's order; a transition names its target.
        {L"listactions pikeman",
         L"Defined Actions:\nIdle rest \nIdle lean \nWalk step \nWalk halt -> Idle rest\n"},
        {L"listactions pikeman foot",
         L"Defined Actions:\nIdle rest \nIdle lean \nWalk step \nWalk halt -> Idle rest\n"},
        {L"listactions pikeman ROUTING", L"Defined Actions:\nRun flee \n"},
        {L"listactions scout horseback", L"Defined Actions:\nIdle  \n"}};
    for (const Case& test : cases)
    {
        m_log->str(L"");
        ASSERT_EQ(Run(test.line), VX5ScriptCommand::Done) << VX5ToNarrow(test.line);
        EXPECT_EQ(Logged(), test.logged) << VX5ToNarrow(test.line);
    }
}

TEST_F(RMScriptReportsTest, ShouldNameWhatIsMissing)
{
    const std::string usage = "\nSyntax: listactions [objtype] [foot|routing|horseback|footpack|footsword]";
    struct Case
    {
        const wchar_t* line;
        std::string message;
    };
    const std::vector<Case> cases = {{L"listactions knight", "Unit type not found: knight"},
                                     {L"listactions Pikeman", "Unit type not found: Pikeman"},
                                     {L"listactions pikeman footsword", "Mode not defined for unit."},
                                     {L"listactions scout", "Mode not defined for unit."},
                                     // Unit modes past the five it lists, and words that are no mode.
                                     {L"listactions pikeman slave", "Unrecognized unit mode." + usage},
                                     {L"listactions pikeman rebel", "Unrecognized unit mode." + usage},
                                     {L"listactions pikeman walking", "Unrecognized unit mode." + usage}};
    for (const Case& test : cases)
    {
        m_log->str(L"");
        EXPECT_EQ(RunError(test.line), test.message) << VX5ToNarrow(test.line);
        EXPECT_EQ(Logged(), L"") << VX5ToNarrow(test.line);
    }
    // A missing type name: the reader's own text with the usage after it.
    const std::string missing = RunError(L"listactions");
    ASSERT_GT(missing.size(), usage.size());
    EXPECT_EQ(missing.substr(missing.size() - usage.size()), usage);
}

// ---- Write-back.

struct ReportRoundTripCase
{
    const wchar_t* line;
    const wchar_t* written;
};

class RMScriptReportsRoundTripTest : public RMScriptCommandsOn<RMLoadingFixture>,
                                     public testing::WithParamInterface<ReportRoundTripCase>
{
};

TEST_P(RMScriptReportsRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptReportsRoundTripTest,
    testing::Values(ReportRoundTripCase{L"dump", L"dump all"}, ReportRoundTripCase{L"dump all", L"dump all"},
                    ReportRoundTripCase{L"dump resstats", L"dump resstats"},
                    ReportRoundTripCase{L"dump soundstats", L"dump soundstats"},
                    ReportRoundTripCase{L"listactions pikeman", L"listactions pikeman foot"},
                    ReportRoundTripCase{L"listactions pikeman RoUtInG", L"listactions pikeman routing"},
                    ReportRoundTripCase{L"listactions \"two words\" footsword",
                                        L"listactions two\\ words footsword"}));

// ---- Development tools only, and without the application nothing to report from.

TEST_F(RMScriptReportsTest, ShouldNotBeAllowedInASavedGame)
{
    for (const wchar_t* line : {L"dump", L"listactions pikeman"})
        EXPECT_FALSE(Parse(line)->IsAllowedInSavedGame()) << VX5ToNarrow(line);
}

TEST(RMScriptReportsWithoutApplicationTest, ShouldAnswerCannotActWithoutTheApplication)
{
    RMApp application(nullptr);
    // A script of no manager reaches no application.
    VX5Script script(nullptr, L"test");
    for (const wchar_t* line : {L"dump", L"listactions pikeman"})
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, script),
                  VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
}
} // namespace

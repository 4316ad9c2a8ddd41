// Tests of VX5WriteLog: what "log.txt" holds after calls, the debugger copy, and unwritable logs.
#include "vx5/VX5Log.h"

#include "platform/PlatformDebugOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Runs each test in a fresh temporary current folder and captures the debugger output.
class VX5Log : public testing::Test
{
protected:
    // The log is opened by the relative name "log.txt", so the current folder has to change before
    // a test writes. The old folder is saved first for TearDown to return to.
    void SetUp() override
    {
        m_previousFolder = fs::current_path();
        m_folder = fs::temp_directory_path() / ("vx5-log-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_folder);
        fs::current_path(m_folder);
        // The sink captures this fixture, so TearDown must put the previous sink back before the
        // fixture is destroyed.
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug.push_back(text); });
    }

    void TearDown() override
    {
        PlatformSetDebugSink(std::move(m_previousSink));
        // The process leaves the temporary folder before deleting it, because some systems refuse
        // to remove a current folder.
        fs::current_path(m_previousFolder);
        std::error_code ignored;
        // One test makes the log read-only, which can block deletion on some platforms. Where no
        // log exists, the error code takes the failure instead of an exception.
        fs::permissions(m_folder / "log.txt", fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }

    static std::string LogContent()
    {
        // Binary mode keeps "\r\n" as two characters on every platform. A missing file reads as an
        // empty string.
        std::ifstream in("log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> m_debug;

private:
    fs::path m_previousFolder;
    fs::path m_folder;
    PlatformDebugSink m_previousSink;
};
} // namespace

TEST_F(VX5Log, ShouldCreateTheFileAndAppendEachLineWithCRLF)
{
    ASSERT_FALSE(fs::exists("log.txt"));
    VX5WriteLog("a");
    VX5WriteLog("b");
    EXPECT_EQ("a\r\nb\r\n", LogContent());
    EXPECT_EQ((std::vector<std::string>{"a\r\n", "b\r\n"}), m_debug);
}

TEST_F(VX5Log, ShouldWriteMessagesAsGiven)
{
    VX5WriteLog("");
    VX5WriteLog("two\nlines");
    VX5WriteLog("caf\xC3\xA9 100%s");
    EXPECT_EQ("\r\ntwo\nlines\r\ncaf\xC3\xA9 100%s\r\n", LogContent());
}

TEST_F(VX5Log, ShouldKeepWhatEarlierRunsWrote)
{
    std::ofstream("log.txt", std::ios::binary) << "earlier\r\n";
    VX5WriteLog("now");
    EXPECT_EQ("earlier\r\nnow\r\n", LogContent());
}

TEST_F(VX5Log, ShouldLoseTheLineQuietlyWhenTheLogCannotBeOpened)
{
    // A folder that already holds the name makes opening the log fail, while the debugger still
    // receives the line.
    fs::create_directory("log.txt");
    EXPECT_NO_THROW(VX5WriteLog("lost"));
    EXPECT_EQ((std::vector<std::string>{"lost\r\n"}), m_debug);
}

TEST_F(VX5Log, ShouldLoseTheLineQuietlyWhenTheLogIsReadOnly)
{
    std::ofstream("log.txt", std::ios::binary) << "kept\r\n";
    fs::permissions("log.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permissions do not bind some users, such as root. The probe appends, so it leaves "kept" in
    // place.
    if (std::ofstream("log.txt", std::ios::app).is_open())
        GTEST_SKIP() << "this user may write read-only files";
    EXPECT_NO_THROW(VX5WriteLog("lost"));
    EXPECT_EQ("kept\r\n", LogContent());
    EXPECT_EQ((std::vector<std::string>{"lost\r\n"}), m_debug);
}

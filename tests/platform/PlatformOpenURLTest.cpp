// Tests of PlatformOpenURL: the desktop's opener gets the address as one argument, never through a shell.
#include "platform/PlatformOpenURL.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
// A stand-in "xdg-open" that writes how many arguments it got and the first one into a file.
void WriteFakeOpener(const TempFolder& folder, const std::filesystem::path& output)
{
    folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" + output.string() +
                                     ".part'\nmv '" + output.string() + ".part' '" + output.string() + "'\n");
    std::filesystem::permissions(folder.Path() / "bin/xdg-open", std::filesystem::perms::owner_all);
}

// What the fake opener wrote, once it has finished (it runs on its own).
std::string WaitForFile(const std::filesystem::path& path)
{
    for (int attempt = 0; attempt < 1000 && !std::filesystem::exists(path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadWholeFile(path);
}
} // namespace

TEST(PlatformOpenURL, ShouldPassTheAddressAsOneArgumentWithoutAShell)
{
    TempFolder folder;
    const std::filesystem::path output = folder.Path() / "opened.txt";
    WriteFakeOpener(folder, output);
    ScopedEnvironment environment;
    environment.Set("PATH", (folder.Path() / "bin").string() + ":/usr/bin:/bin");

    // Blanks, quotes, a semicolon and a command substitution stay inside the one argument.
    const std::string address =
        "https://example.org/a b\";touch '" + (folder.Path() / "hit").string() + "';$(id)";
    ASSERT_TRUE(PlatformOpenURL(address));
    EXPECT_EQ("1\n" + address, WaitForFile(output));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "hit"));
}

TEST(PlatformOpenURL, ShouldAnswerFalseWhenNoOpenerCanBeStarted)
{
    TempFolder folder;
    ScopedEnvironment environment;
    environment.Set("PATH", folder.Text());
    EXPECT_FALSE(PlatformOpenURL("https://example.org/"));
}

TEST(PlatformOpenURL, ShouldCallTheInstalledOpenerInsteadOfTheDesktop)
{
    std::string received;
    PlatformURLOpener previous = PlatformSetURLOpener(
        [&received](const std::string& address)
        {
            received = address;
            return false;
        });
    EXPECT_FALSE(PlatformOpenURL("http://example.org/x"));
    EXPECT_EQ("http://example.org/x", received);
    PlatformSetURLOpener(previous);
}

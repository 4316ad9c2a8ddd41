// GameProgramOnDisplay: the fixture of the tests that run the built game program on a virtual
// display: a copy of the sample game folder with the program in it, a home of its own with a
// windowed 1024 x 768 "Settings.xml", and the screen read back while it runs.
#pragma once

#include "platform/PlatformImage.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The build names the program for the sources that run it; without it the test fails rather than skips.
#ifndef QUENDRAL_GAME_PROGRAM
#define QUENDRAL_GAME_PROGRAM ""
#endif

inline constexpr const char* WindowTitle = "Quendral: Tarvic of Korthen";
inline constexpr const char* SettingsFolder = "Ambervale Digital Arts/Quendral Tarvic of Korthen";
// The window the test asks for in "Settings.xml", the size of the virtual screen.
inline constexpr int32_t ScreenWidth = 1024;
inline constexpr int32_t ScreenHeight = 768;
inline constexpr const char* WindowedSettings = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>"
                                                "<Resolution><x>1024</x><y>768</y></Resolution>"
                                                "<WindowPos><x>0</x><y>0</y></WindowPos>"
                                                "<Windowed>true</Windowed></Settings>\n";

// The sum of the differences of red, green and blue.
inline int32_t Difference(const XWDScreen::Colour& a, const XWDScreen::Colour& b)
{
    int32_t sum = 0;
    for (size_t i = 0; i < 3; ++i)
        sum += std::abs(static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]));
    return sum;
}

// "game scene.xnt"'s "PauseIcon": 0.3 by 0.04 at the top in the middle, its text in "#f0d890".
inline constexpr std::array<int32_t, 4> PauseIcon{397, 15, 230, 31};
inline constexpr XWDScreen::Colour PauseTextColour{240, 216, 144};

// The pixels of the pause notice's text, which shows while the game is paused.
inline size_t PauseTextPixels(const XWDScreen& screen)
{
    return screen.Count(static_cast<uint32_t>(PauseIcon[0]), static_cast<uint32_t>(PauseIcon[1]),
                        static_cast<uint32_t>(PauseIcon[2]), static_cast<uint32_t>(PauseIcon[3]),
                        [](const XWDScreen::Colour& pixel) { return Difference(pixel, PauseTextColour) <= 60; });
}

// Writes the screen as a PNG picture to the file, making its folder; false when it cannot.
inline bool SaveScreenPicture(const XWDScreen& screen, const std::filesystem::path& file)
{
    if (screen.Width() == 0 || screen.Height() == 0)
        return false;
    PlatformImage image(screen.Width(), screen.Height(), PlatformPixelFormat::RGBA8);
    for (uint32_t y = 0; y < screen.Height(); ++y)
        for (uint32_t x = 0; x < screen.Width(); ++x)
        {
            const XWDScreen::Colour pixel = screen.At(x, y);
            image.SetPixel(x, y, PlatformRGBA{pixel[0], pixel[1], pixel[2], 255});
        }
    std::vector<uint8_t> bytes;
    if (!PlatformEncodePNG(image, bytes))
        return false;
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

class GameProgramOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The game program is tested under Xvfb, which is missing.";
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "The game program is driven with xdotool, which is missing.";
        ASSERT_TRUE(fs::exists(QUENDRAL_GAME_PROGRAM)) << "The game program is not built: " << QUENDRAL_GAME_PROGRAM;
        ASSERT_TRUE(m_display.IsServerRunning()) << m_display.GetServerError();
        fs::copy(SampleGameDir(), m_game.Path(), fs::copy_options::recursive);
        // The program finds its content in its own folder; a link saves copying the big debug build.
        std::error_code linked;
        fs::create_hard_link(QUENDRAL_GAME_PROGRAM, m_game.Path() / "quendral", linked);
        if (linked)
            fs::copy_file(QUENDRAL_GAME_PROGRAM, m_game.Path() / "quendral");
        m_home.Write(std::string("config/") + SettingsFolder + "/Settings.xml", WindowedSettings);
        m_environment.Set("XDG_CONFIG_HOME", (m_home.Path() / "config").string());
        m_environment.Set("XDG_DATA_HOME", (m_home.Path() / "data").string());
        m_environment.Set("XDG_CACHE_HOME", (m_home.Path() / "cache").string());
        m_environment.Set("HOME", m_home.Text());
        m_environment.Unset("QUENDRAL_HEADLESS_FRAMES");
        m_environment.Unset("QUENDRAL_HEADLESS_EVENTS");
        // The system's OpenGL libraries keep memory to the end, which the leak checker would report.
        m_environment.Set("ASAN_OPTIONS", "detect_leaks=0");
    }

    // Waits until the screen passes the test; false when the time is up.
    bool WaitForScreen(const std::function<bool(const XWDScreen&)>& test,
                       std::chrono::seconds limit = std::chrono::seconds(30)) const
    {
        return WaitUntil([&] { return test(m_display.Screen()); }, limit);
    }

    // Escape lets go of one thing a press (a selection, a dialog, a running script) before it opens
    // the menu, and a busy machine can take many seconds over a frame; so it is pressed again until
    // the screen passes the test. Once the menu shows, a further Escape does nothing.
    bool EscapeUntil(const std::function<bool(const XWDScreen&)>& test)
    {
        constexpr int Presses = 8;
        for (int press = 0; press < Presses; ++press)
        {
            m_display.Key("Escape");
            if (WaitForScreen(test, std::chrono::seconds(20)))
                return true;
        }
        return false;
    }

    ProgramOnVirtualDisplay m_display;
    TempFolder m_game;
    TempFolder m_home;
    ScopedEnvironment m_environment;
};

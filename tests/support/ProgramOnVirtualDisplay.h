// ProgramOnVirtualDisplay: a program run on a virtual X display of its own, its screen read back
// from the server's frame-buffer file and its window driven with xdotool.
#pragma once

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The screen of an Xvfb started with -fbdir: an XWD file, big-endian header words, 32-bit pixels.
class XWDScreen
{
public:
    using Colour = std::array<uint8_t, 3>; // red, green, blue

    // An empty screen (0 x 0) when the file is missing or is not a 32-bit XWD image.
    explicit XWDScreen(const std::filesystem::path& file);

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    // The pixel's colour; black outside the screen.
    Colour At(uint32_t x, uint32_t y) const;
    // How many pixels of the rectangle match the test.
    size_t Count(uint32_t left, uint32_t top, uint32_t width, uint32_t height,
                 const std::function<bool(const Colour&)>& test) const;
    // How many different colours the rectangle holds.
    size_t DistinctColours(uint32_t left, uint32_t top, uint32_t width, uint32_t height) const;

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_stride = 0;
    std::vector<uint8_t> m_pixels; // blue, green, red, unused per pixel
};

// The output of a shell command.
std::string CaptureCommand(const std::string& command);

// Polls the condition every 100 ms until it answers true (true) or the time is up (false).
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);

/*
 A virtual display (Xvfb, 1024 x 768 x 24, a free display number) that keeps its screen in a file,
 and one program started on it in the background. DISPLAY names the server for this process and
 its children while the object lives; WAYLAND_DISPLAY is unset. The destructor ends the program
 (SIGTERM) and the server, both by their process ids.

 Without a window manager the window lies where the program put it; clicks and keys go through the
 server's input path (XTEST) to the window under the pointer, as a user's would.
*/
class ProgramOnVirtualDisplay
{
public:
    ProgramOnVirtualDisplay();
    ~ProgramOnVirtualDisplay();
    ProgramOnVirtualDisplay(const ProgramOnVirtualDisplay&) = delete;
    ProgramOnVirtualDisplay& operator=(const ProgramOnVirtualDisplay&) = delete;

    // Whether the server answered; the text of its failure otherwise.
    bool IsServerRunning() const { return !m_display.empty(); }
    const std::string& GetServerError() const { return m_serverError; }
    const std::string& GetDisplay() const { return m_display; }

    // Starts the shell command line in the folder, with standard output in "output.txt", standard
    // error in "errors.txt" and, when it ends, its exit status in "exit.txt", all in that folder.
    void Start(const std::filesystem::path& folder, const std::string& commandLine);
    // Finds the program's window by its exact title and reads its position and size.
    bool FindWindow(const std::string& title, std::chrono::seconds limit);
    int32_t WindowX() const { return m_windowX; }
    int32_t WindowY() const { return m_windowY; }
    int32_t WindowWidth() const { return m_windowWidth; }
    int32_t WindowHeight() const { return m_windowHeight; }
    // Gives the window the keyboard focus (no window manager does).
    void FocusWindow() const;

    // The screen as it is now.
    XWDScreen Screen() const;
    // The pointer moved to a point of the window's client area, then button 1 clicked there.
    void Click(int32_t x, int32_t y) const;
    // The pointer moved to a point of the window's client area (no wait for it to arrive).
    void MovePointer(int32_t x, int32_t y) const;
    // The pointer's position on the screen.
    std::array<int32_t, 2> PointerPosition() const;
    // A button (1 left, 2 middle, 3 right, 4 and 5 the wheel's notches) pressed and released
    // where the pointer is; pressed, or released, alone.
    void ClickHere(int32_t button = 1) const;
    void PressHere(int32_t button) const;
    void ReleaseHere(int32_t button) const;
    // A key (an X keysym name, "Escape") pressed and released.
    void Key(const std::string& name) const;
    // A key held down, or let go, alone: the modifiers that change what a click does.
    void KeyDown(const std::string& name) const;
    void KeyUp(const std::string& name) const;

    // The exit status once the program has ended.
    std::optional<int> ExitStatus() const;
    bool WaitForExit(std::chrono::seconds limit) const;
    // Asks the running program to end (SIGTERM) and waits for it; true once it has ended.
    bool Stop(std::chrono::seconds limit) const;
    std::string ErrorOutput() const;

private:
    static void Signal(const std::filesystem::path& pidFile);

    TempFolder m_screenFolder;
    ScopedEnvironment m_environment;
    std::filesystem::path m_programFolder;
    std::string m_display;
    std::string m_serverError;
    std::string m_window;
    int32_t m_windowX = 0;
    int32_t m_windowY = 0;
    int32_t m_windowWidth = 0;
    int32_t m_windowHeight = 0;
};

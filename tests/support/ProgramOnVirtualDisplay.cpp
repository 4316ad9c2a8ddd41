// ProgramOnVirtualDisplay: the virtual display's start and stop, the screen file, the program in the
// background and the xdotool commands.
#include "support/ProgramOnVirtualDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// The big-endian header word at the index.
uint32_t Word(const std::string& bytes, size_t index)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes.at(index * 4 + i));
    return value;
}

// A file's text without its trailing line breaks and spaces; empty when it is missing.
std::string Trimmed(const fs::path& file)
{
    std::string text = fs::exists(file) ? ReadWholeFile(file) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

void Run(const std::string& command)
{
    // A failed xdotool call shows as a screen that does not change; the tests look at the screen.
    static_cast<void>(std::system(command.c_str()));
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}
} // namespace

XWDScreen::XWDScreen(const fs::path& file)
{
    const std::string bytes = ReadWholeFile(file);
    constexpr size_t HeaderWords = 25;
    if (bytes.size() < HeaderWords * 4 || Word(bytes, 11) != 32)
        return;
    const uint32_t headerSize = Word(bytes, 0);
    const size_t start = headerSize + static_cast<size_t>(Word(bytes, 19)) * 12;
    const uint32_t width = Word(bytes, 4);
    const uint32_t height = Word(bytes, 5);
    const uint32_t stride = Word(bytes, 12);
    if (stride < width * 4 || start + static_cast<size_t>(stride) * height > bytes.size())
        return;
    m_width = width;
    m_height = height;
    m_stride = stride;
    m_pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

XWDScreen::Colour XWDScreen::At(uint32_t x, uint32_t y) const
{
    if (x >= m_width || y >= m_height)
        return {0, 0, 0};
    const size_t offset = static_cast<size_t>(y) * m_stride + static_cast<size_t>(x) * 4;
    return {m_pixels[offset + 2], m_pixels[offset + 1], m_pixels[offset]};
}

size_t XWDScreen::Count(uint32_t left, uint32_t top, uint32_t width, uint32_t height,
                        const std::function<bool(const Colour&)>& test) const
{
    size_t count = 0;
    for (uint32_t y = top; y < top + height && y < m_height; ++y)
        for (uint32_t x = left; x < left + width && x < m_width; ++x)
            if (test(At(x, y)))
                ++count;
    return count;
}

size_t XWDScreen::DistinctColours(uint32_t left, uint32_t top, uint32_t width, uint32_t height) const
{
    std::set<Colour> colours;
    for (uint32_t y = top; y < top + height && y < m_height; ++y)
        for (uint32_t x = left; x < left + width && x < m_width; ++x)
            colours.insert(At(x, y));
    return colours.size();
}

std::string CaptureCommand(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            output += buffer.data();
        pclose(pipe);
    }
    return output;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

ProgramOnVirtualDisplay::ProgramOnVirtualDisplay()
{
    const fs::path folder = m_screenFolder.Path();
    // The server picks a free display number and writes it when it is ready, so runs at the same
    // time do not collide; -noreset keeps it up between clients.
    Run("Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir " + Quoted(folder) + " -noreset -nolisten tcp 3>" +
        Quoted(folder / "display") + " 2>" + Quoted(folder / "log") + " & echo $! >" + Quoted(folder / "pid"));
    if (!WaitUntil([&] { return !Trimmed(folder / "display").empty(); }, std::chrono::seconds(20)))
    {
        m_serverError = "The virtual display did not start: " + ReadWholeFile(folder / "log");
        return;
    }
    m_display = ":" + Trimmed(folder / "display");
    m_environment.Set("DISPLAY", m_display);
    m_environment.Unset("WAYLAND_DISPLAY");
}

ProgramOnVirtualDisplay::~ProgramOnVirtualDisplay()
{
    (void)Stop(std::chrono::seconds(20));
    Signal(m_screenFolder.Path() / "pid");
}

bool ProgramOnVirtualDisplay::Stop(std::chrono::seconds limit) const
{
    if (m_programFolder.empty())
        return true;
    if (!ExitStatus().has_value())
        Signal(m_programFolder / "program.pid");
    return WaitForExit(limit);
}

void ProgramOnVirtualDisplay::Signal(const fs::path& pidFile)
{
    const std::string pid = Trimmed(pidFile);
    if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos)
        Run("kill " + pid + " 2>/dev/null");
}

void ProgramOnVirtualDisplay::Start(const fs::path& folder, const std::string& commandLine)
{
    m_programFolder = folder;
    // A run before this one in the folder leaves its files; the waits below must see this run's.
    fs::remove(folder / "exit.txt");
    fs::remove(folder / "program.pid");
    // The program is the background job, so that its id is the one signalled; the shell waits for
    // it and keeps its exit status.
    Run("cd " + Quoted(folder) + " && { " + commandLine + " >output.txt 2>errors.txt & echo $! >program.pid; wait $!; " +
        "echo $? >exit.txt.part; mv exit.txt.part exit.txt; } >/dev/null 2>&1 &");
    WaitUntil([&] { return !Trimmed(folder / "program.pid").empty(); }, std::chrono::seconds(10));
}

bool ProgramOnVirtualDisplay::FindWindow(const std::string& title, std::chrono::seconds limit)
{
    // One search at a time, not xdotool's own --sync wait: a search walks every window of the
    // screen, and one that goes away under it ends xdotool with an X error and no answer, which
    // must not end the wait.
    std::string geometry;
    const bool found = WaitUntil(
        [&]
        {
            const std::string windows = CaptureCommand("xdotool search --name '^" + title + "$' 2>/dev/null");
            m_window = windows.substr(0, windows.find('\n'));
            geometry = m_window.empty() ? std::string()
                                        : CaptureCommand("xdotool getwindowgeometry " + m_window + " 2>/dev/null");
            return geometry.find("Geometry: ") != std::string::npos;
        },
        limit);
    if (!found)
        return false;
    const size_t position = geometry.find("Position: ");
    const size_t size = geometry.find("Geometry: ");
    return position != std::string::npos &&
           std::sscanf(geometry.c_str() + position + 10, "%d,%d", &m_windowX, &m_windowY) == 2 &&
           std::sscanf(geometry.c_str() + size + 10, "%dx%d", &m_windowWidth, &m_windowHeight) == 2;
}

void ProgramOnVirtualDisplay::FocusWindow() const
{
    if (!m_window.empty())
        Run("xdotool windowfocus --sync " + m_window + " 2>/dev/null");
}

XWDScreen ProgramOnVirtualDisplay::Screen() const
{
    return XWDScreen(m_screenFolder.Path() / "Xvfb_screen0");
}

void ProgramOnVirtualDisplay::Click(int32_t x, int32_t y) const
{
    Run("xdotool mousemove --sync " + std::to_string(m_windowX + x) + " " + std::to_string(m_windowY + y) +
        " click 1");
}

void ProgramOnVirtualDisplay::MovePointer(int32_t x, int32_t y) const
{
    Run("xdotool mousemove " + std::to_string(m_windowX + x) + " " + std::to_string(m_windowY + y));
}

std::array<int32_t, 2> ProgramOnVirtualDisplay::PointerPosition() const
{
    const std::string location = CaptureCommand("xdotool getmouselocation 2>/dev/null");
    std::array<int32_t, 2> position{-1, -1};
    if (std::sscanf(location.c_str(), "x:%d y:%d", &position[0], &position[1]) != 2)
        return {-1, -1};
    return position;
}

void ProgramOnVirtualDisplay::ClickHere(int32_t button) const
{
    Run("xdotool click " + std::to_string(button));
}

void ProgramOnVirtualDisplay::PressHere(int32_t button) const
{
    Run("xdotool mousedown " + std::to_string(button));
}

void ProgramOnVirtualDisplay::ReleaseHere(int32_t button) const
{
    Run("xdotool mouseup " + std::to_string(button));
}

void ProgramOnVirtualDisplay::Key(const std::string& name) const
{
    Run("xdotool key " + name);
}

void ProgramOnVirtualDisplay::KeyDown(const std::string& name) const
{
    Run("xdotool keydown " + name);
}

void ProgramOnVirtualDisplay::KeyUp(const std::string& name) const
{
    Run("xdotool keyup " + name);
}

std::optional<int> ProgramOnVirtualDisplay::ExitStatus() const
{
    const std::string status = Trimmed(m_programFolder / "exit.txt");
    if (m_programFolder.empty() || status.empty())
        return std::nullopt;
    return std::atoi(status.c_str());
}

bool ProgramOnVirtualDisplay::WaitForExit(std::chrono::seconds limit) const
{
    return WaitUntil([&] { return ExitStatus().has_value(); }, limit);
}

std::string ProgramOnVirtualDisplay::ErrorOutput() const
{
    return m_programFolder.empty() ? std::string() : ReadWholeFile(m_programFolder / "errors.txt");
}

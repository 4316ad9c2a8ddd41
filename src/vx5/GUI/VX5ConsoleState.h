// VX5ConsoleState: the process-wide settings of the script console.
#pragma once

#include <cstdint>

// How many entered lines the console remembers and how many output lines it keeps. The script
// commands that change them write here; the console's log buffer reads the second after every
// line. Made on first use, destroyed at exit; main thread only. The console window's own state
// (its history of entered lines) joins it with the window.
class VX5ConsoleState
{
public:
    static constexpr uint32_t DefaultMaxHistoryEntries = 20;
    static constexpr uint32_t DefaultMaxOutputLines = 200;

    static VX5ConsoleState& Instance();

    uint32_t GetMaxHistoryEntries() const { return m_maxHistoryEntries; }
    void SetMaxHistoryEntries(uint32_t entries) { m_maxHistoryEntries = entries; }
    uint32_t GetMaxOutputLines() const { return m_maxOutputLines; }
    void SetMaxOutputLines(uint32_t lines) { m_maxOutputLines = lines; }

private:
    VX5ConsoleState() = default;

    uint32_t m_maxHistoryEntries = DefaultMaxHistoryEntries;
    uint32_t m_maxOutputLines = DefaultMaxOutputLines;
};

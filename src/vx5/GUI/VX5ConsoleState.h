// VX5ConsoleState: the process-wide state of the script console: its settings and the history of entered
// lines.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

/*
 How many entered lines the console remembers (20 at first) and how many output lines it keeps
 (200 at first); the script commands that change them write here, and the console's log buffer
 reads the second at every line. The history of entered lines, oldest first, with a cursor that
 stands on an entry or past the newest ("end"), outlives the console windows, so that a new
 console browses the commands of earlier ones. Made on first use, destroyed at exit; main thread
 only.
*/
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

    const std::deque<std::wstring>& GetHistory() const { return m_history; }
    // The index of the entry the cursor stands on; the history's size at the end.
    size_t GetHistoryCursor() const { return m_cursor; }
    bool IsCursorAtEnd() const { return m_cursor >= m_history.size(); }
    void MoveCursorToEnd() { m_cursor = m_history.size(); }

    // An entered line (empty ones too) joins the history; the cursor goes to the end.
    void Enter(const std::wstring& text);
    // Towards older entries, with typed the input's text now: answers true and the text the input
    // is to show when it changes. An unsent typed text at the end is kept in the history first.
    bool StepBack(const std::wstring& typed, std::wstring& shown);
    // Towards newer entries: past the newest the input is emptied; an unsent typed text at the end
    // is kept in the history and the input emptied.
    bool StepForward(const std::wstring& typed, std::wstring& shown);
    // Empties the history and resets the settings (for a fresh start, as in tests).
    void Reset();

private:
    VX5ConsoleState() = default;
    // Appends, dropping the oldest entries beyond the limit; the cursor is not moved.
    void Append(const std::wstring& text);

    uint32_t m_maxHistoryEntries = DefaultMaxHistoryEntries;
    uint32_t m_maxOutputLines = DefaultMaxOutputLines;
    std::deque<std::wstring> m_history;
    size_t m_cursor = 0;
};

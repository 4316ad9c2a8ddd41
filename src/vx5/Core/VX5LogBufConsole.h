// VX5LogBufConsole: the line buffer that keeps the console's most recent lines.
#pragma once

#include "vx5/Core/VX5LogBufLine.h"

#include <cstdint>
#include <deque>
#include <string>

class VX5App;

// Keeps the lines written to the console stream, oldest first, at most as many as the console
// state's output-line setting (read at every line, so a lowered setting applies at the next
// line), and counts the lines added since a console window last took them. After every line it
// asks the console window to show the new ones; the window resets the count when it does.
// The application is not owned; it is how the window is found.
class VX5LogBufConsole : public VX5LogBufLine
{
public:
    explicit VX5LogBufConsole(VX5App* application);

    VX5App* GetApplication() const { return m_application; }
    const std::deque<std::wstring>& GetLines() const { return m_lines; }
    // Lines added since a console window last took them.
    uint32_t GetNewLineCount() const { return m_newLines; }
    // Called by the console window once it has shown the new lines.
    void ClearNewLineCount() { m_newLines = 0; }

    // Hands the new lines to the console window when the game runs with one directly under the
    // root window; otherwise does nothing and the lines wait.
    void RefreshConsoleWindow();

protected:
    int32_t EmitLine() override;

private:
    VX5App* m_application;
    std::deque<std::wstring> m_lines;
    uint32_t m_newLines = 0;
};

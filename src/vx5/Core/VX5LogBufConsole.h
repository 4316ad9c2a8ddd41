// VX5LogBufConsole: the line buffer that keeps the console's most recent lines and shows them in the console
// window.
#pragma once

#include "vx5/Core/VX5LogBufLine.h"

#include <cstdint>
#include <deque>
#include <string>

class VX5App;

// Keeps the lines written to the console stream, oldest first, at most as many as the console
// state's output-line setting (read at every line, so a lowered setting applies at the next
// line), and counts the lines added since a console window last took them. After every line it
// flushes: the console window directly under the application's root window, when there is one,
// gets the new lines at the end of its "Output" page (all kept lines when the page is empty, so
// a new console shows the recent output at once), the page keeps as many lines as the setting
// and scrolls to its end. Without a console window the lines wait. The application is not
// owned; it is how the window is found.
class VX5LogBufConsole : public VX5LogBufLine
{
public:
    explicit VX5LogBufConsole(VX5App* application);

    VX5App* GetApplication() const { return m_application; }
    const std::deque<std::wstring>& GetLines() const { return m_lines; }
    // Lines added since a console window last took them.
    uint32_t GetNewLineCount() const { return m_newLines; }
    void ClearNewLineCount() { m_newLines = 0; }

    // Moves the new lines into the console window, when one is open (see the class comment).
    void Flush();

protected:
    int32_t EmitLine() override;

private:
    VX5App* m_application;
    std::deque<std::wstring> m_lines;
    uint32_t m_newLines = 0;
};

// VX5LogBufConsole: keeping the console's lines and offering them to the console window.
#include "vx5/Core/VX5LogBufConsole.h"

#include "vx5/GUI/VX5ConsoleState.h"

VX5LogBufConsole::VX5LogBufConsole(VX5App* application) : m_application(application) {}

int32_t VX5LogBufConsole::EmitLine()
{
    m_lines.push_back(GetLine());
    ++m_newLines;
    const uint32_t keep = VX5ConsoleState::Instance().GetMaxOutputLines();
    while (m_lines.size() > keep)
        m_lines.pop_front();
    RefreshConsoleWindow();
    return 0;
}

void VX5LogBufConsole::RefreshConsoleWindow()
{
    // The application has no game object and no window tree yet, so there is never a console
    // window to take the lines: they stay kept and counted until one can.
}

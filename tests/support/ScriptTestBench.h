// ScriptTestBench: a script manager over a fake application, a profiler of its own and empty string tables.
#pragma once

#include "platform/PlatformClock.h"
#include "support/FakeScriptHost.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/GUI/VX5ConsoleState.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptManager.h"

#include <deque>
#include <string>
#include <vector>

// Everything a script test needs, made and destroyed in a safe order (the manager first). The
// string tables are empty, so messages are the engine's own English texts; the console state
// gets its values back at the end.
class ScriptTestBench
{
public:
    ScriptTestBench()
        : m_history(VX5ConsoleState::Instance().GetMaxHistoryEntries()),
          m_scrollback(VX5ConsoleState::Instance().GetMaxOutputLines())
    {
    }
    ScriptTestBench(const ScriptTestBench&) = delete;
    ScriptTestBench& operator=(const ScriptTestBench&) = delete;
    ~ScriptTestBench()
    {
        VX5ConsoleState::Instance().SetMaxHistoryEntries(m_history);
        VX5ConsoleState::Instance().SetMaxOutputLines(m_scrollback);
    }

    // The lines the console keeps, oldest first.
    std::vector<std::wstring> ConsoleLines()
    {
        const std::deque<std::wstring>& lines =
            static_cast<VX5LogConsole&>(manager.GetConsoleLog()).GetBuffer().GetLines();
        return std::vector<std::wstring>(lines.begin(), lines.end());
    }
    // One frame of the world scene: frame time 16 ms and the game's elapsed time.
    void Frame(float elapsedMs = 16.0f) { manager.Think(16.0f, elapsedMs); }
    // How many scripts run.
    uint32_t ScriptCount() const { return manager.GetScripts().size(); }

private:
    ScopedLanguageTables m_tables;
    uint32_t m_history;
    uint32_t m_scrollback;

public:
    PlatformFakeClock clock;
    VX5Profiler profiler{clock};
    FakeScriptHost host;
    VX5ScriptManager manager{host, profiler};
};

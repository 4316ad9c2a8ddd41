// RMScopedProcessWideTables: gives a test the game's process-wide tables as a fresh process has them.
#pragma once

#include "game/world/RMProcessWideObjects.h"

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <utility>

// Moves the tables that a game fills while it loads and runs (the tooltip records and texts, the status
// lines, the offense control queue, the migrant and sheep prop lists, the quest log's memory and the debug
// overrides) aside and leaves them as they start; puts the old contents back when the scope ends. Fixtures
// that start a game hold one, so that no later test finds what an earlier one loaded. The walk positions are
// not moved: each unlinks itself when its element goes.
class RMScopedProcessWideTables
{
public:
    RMScopedProcessWideTables() { SwapAll(); }
    RMScopedProcessWideTables(const RMScopedProcessWideTables&) = delete;
    RMScopedProcessWideTables& operator=(const RMScopedProcessWideTables&) = delete;
    ~RMScopedProcessWideTables() { SwapAll(); }

private:
    // Exchanges every table with its saved copy: the first call saves and empties, the second puts back.
    void SwapAll()
    {
        std::swap(g_cmdObjectTooltip, m_tooltips[0]);
        std::swap(g_commandTooltip, m_tooltips[1]);
        std::swap(g_newsTagTooltip, m_tooltips[2]);
        std::swap(g_selectionBarTooltip, m_tooltips[3]);
        std::swap(g_commandTooltipTexts, m_commandTooltipTexts);
        std::swap(g_statusTexts, m_statusTexts);
        std::swap(g_newsTooltipTexts, m_newsTooltipTexts);
        std::swap(g_offenseControlQueue, m_offenseControlQueue);
        std::swap(g_migrantPropNames, m_migrantPropNames);
        std::swap(g_sheepPropNames, m_sheepPropNames);
        std::swap(g_questLogMemory, m_questLogMemory);
        std::swap(g_debugActionOverride, m_debugActionOverride);
        std::swap(g_debugUnitStance, m_debugUnitStance);
    }

    std::array<RMTooltipRecord, 4> m_tooltips;
    std::array<VX5MacroString, 2> m_commandTooltipTexts;
    std::array<VX5MacroString, 10> m_statusTexts;
    std::array<VX5MacroString, 2> m_newsTooltipTexts;
    std::deque<int32_t> m_offenseControlQueue;
    std::list<std::string> m_migrantPropNames;
    std::list<std::string> m_sheepPropNames;
    std::pair<int32_t, int32_t> m_questLogMemory;
    DebugActionOverride m_debugActionOverride;
    int32_t m_debugUnitStance = 0;
};

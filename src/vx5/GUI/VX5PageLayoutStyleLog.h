// VX5PageLayoutStyleLog: the open text styles of a layout pass, as an append-only log that can be cut back.
#pragma once

#include "vx5/VX5FontDesc.h"

#include <cstdint>
#include <optional>
#include <vector>

/*
 The styles opened and closed while a text is walked. Each push appends a full copy of the new
 style, each pop appends a marker; the top style is the newest push that no later marker
 cancels. Because nothing is ever changed in place, a walk that records the log's length can
 later undo every push and pop made after that point by cutting the log back to it, which is
 how a word that moves to the next line gives back the styles it opened.

 Compact removes every push that a later pop cancels together with that pop, leaving only the
 open styles. A pop with no open style left to cancel is refused quietly (the log keeps its base
 style), so a marker can never reach below the style the pass started with.
*/
class VX5PageLayoutStyleLog
{
public:
    // A log holding one push: the base style.
    explicit VX5PageLayoutStyleLog(const VX5FontDesc& base);

    void Push(const VX5FontDesc& style);
    // Closes the top style; answers false (and changes nothing) when only the base is open.
    bool Pop();
    // The newest style that no pop cancels.
    const VX5FontDesc& Top() const;
    // The number of entries (pushes and markers); what Cut takes back to.
    uint32_t GetLength() const { return static_cast<uint32_t>(m_entries.size()); }
    // The number of open styles, the base included.
    uint32_t GetOpenCount() const { return m_openCount; }
    // Removes the entries made after the log had length entries.
    void Cut(uint32_t length);
    // Leaves only the open styles, in their order.
    void Compact();

private:
    // A style for a push, nothing for a pop marker.
    std::vector<std::optional<VX5FontDesc>> m_entries;
    uint32_t m_openCount = 0;
};

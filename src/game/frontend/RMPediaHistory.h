// RMPediaHistory: the encyclopedia's browser-like history of articles, back and forward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

/*
 Articles are string indices; 0 is the home article, which is never recorded when it is left.
 Navigating records the article shown before (unless it is the home article or the same one),
 keeps at most the 50 newest entries and empties the forward history. Back and Forward move one
 step; the article moved away from goes to the other history (no limit applies there). The caller
 shows the target article first and moves only when that worked, so a failure leaves the history
 as it was.
*/
class RMPediaHistory
{
public:
    static constexpr size_t MaxBackEntries = 50;

    void NavigateTo(uint32_t article);
    bool CanGoBack() const { return !m_back.empty(); }
    bool CanGoForward() const { return !m_forward.empty(); }
    // The article Back or Forward would show; only while it can go that way.
    uint32_t BackTarget() const { return m_back.back(); }
    uint32_t ForwardTarget() const { return m_forward.front(); }
    // One step; false (nothing changed) when that history is empty.
    bool Back();
    bool Forward();

    uint32_t GetCurrent() const { return m_current; }
    // Oldest first.
    const std::deque<uint32_t>& GetBack() const { return m_back; }
    // Next first.
    const std::deque<uint32_t>& GetForward() const { return m_forward; }

private:
    uint32_t m_current = 0;
    std::deque<uint32_t> m_back;
    std::deque<uint32_t> m_forward;
};

// PlatformHeadlessEventScript: a file of timed window events that a headless run replays.
#pragma once

#include "platform/PlatformMessage.h"

#include <cstdint>
#include <string>
#include <vector>

// One event a line: the frame it is delivered before, the message kind and its numbers, e.g.
//   10 KeyDown 0x41        10 KeyUp 65        12 Char 97
//   14 LeftButtonDown 5 7  14 LeftButtonUp 5 7  16 ExtraButtonDown 0 0 2
//   18 MouseMove 30 40     20 Wheel -120      20 HorizontalWheel 120
//   22 Activate 0          24 Activate 1      30 Close
// Numbers are decimal or 0x hexadecimal; blank lines and lines starting with '#' are skipped.
// Events keep the file's order; frames must not go backwards.
class PlatformHeadlessEventScript
{
public:
    struct Event
    {
        uint64_t frame = 0;
        PlatformMessage message;
    };

    // Reads the text; false with the line and its fault in the error text when a line does not read.
    bool Parse(const std::string& text, std::string& error);
    // Reads the file; false when it cannot be read or does not read.
    bool Load(const std::string& path, std::string& error);

    // The events due before the given frame that were not taken yet, in order.
    std::vector<PlatformMessage> TakeDue(uint64_t frame);
    bool IsDone() const { return m_next >= m_events.size(); }
    const std::vector<Event>& GetEvents() const { return m_events; }

private:
    std::vector<Event> m_events;
    size_t m_next = 0;
};

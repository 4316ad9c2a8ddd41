// RMMessageLog: the paced queue of the HUD's message log and how a line enters the log's document.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <deque>
#include <memory>

/*
 Messages wait here and enter the log one by one, at most one every 0.75 seconds, so that a burst
 of events reads as a sequence. The log's document holds one container element with an empty
 name, primed with ten blank paragraphs when it is made; each line is a paragraph "p" holding the
 message, and before each line the oldest paragraphs go while there are more than 25, so the log
 never lays out more than 26. A continued message goes inside the "continue" element of the last
 line instead; one that finds none (or an empty log) is reported once and shown as a line of its
 own, so it never holds up the messages behind it.

 Messages are mark-up trees built by code; nothing here reads outside text. The pacing timer is
 one for the whole program, so a new scene goes on at the pace of the last. Main thread only.
*/
class RMMessageLog
{
public:
    struct Item
    {
        std::unique_ptr<VX5XMLTree> message;
        // The GUI sound played when the line enters the log; NoSound for none.
        uint32_t sound = 0;
        // Inserted into the last line instead of starting a new one.
        bool continued = false;
    };

    static constexpr uint32_t NoSound = 17;
    static constexpr float LinePace = 0.75f;
    static constexpr float TimerCap = 2.0f;
    static constexpr size_t LinesKept = 25;
    static constexpr size_t PrimingLines = 10;

    // Queues the message; with verbose off its "verbose" parts are hidden first.
    void Add(std::unique_ptr<VX5XMLTree> message, uint32_t sound, bool continued, bool verbose);
    // The frame's step of the timer (nothing while frozen); true when a queued line is due.
    bool Advance(float frameSeconds, bool frozen);
    // Moves the oldest message into the document (see the class comment), restarts the timer
    // and answers the sound to play. The queue must not be empty.
    uint32_t EnterNext(VX5XMLTree& document);
    // Every descendant of the message whose "id" is "verbose" gets "visible" = "false".
    static void HideVerboseParts(VX5XMLTree& message);

    const std::deque<Item>& GetQueue() const { return m_queue; }
    bool IsEmpty() const { return m_queue.empty(); }
    void Clear() { m_queue.clear(); }
    static float GetTimer() { return s_timer; }
    static void SetTimer(float seconds) { s_timer = seconds; }

private:
    // The document's container, made and primed when the document is empty.
    static VX5XMLTree& Container(VX5XMLTree& document);
    static void AppendLine(VX5XMLTree& container, std::unique_ptr<VX5XMLTree> message);
    // The oldest lines go while the container holds more than LinesKept.
    static void DropOldestLines(VX5XMLTree& container);
    // The element of the last line that a continued message goes into; null when there is none.
    static VX5XMLTree* ContinuePoint(const VX5XMLTree& container);

    std::deque<Item> m_queue;
    static float s_timer;
};

// RMCaptionManager: the caption area of the game scene: the error caption, the queue of timed messages and the tutorial caption.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <deque>
#include <memory>

class VX5InputManager;

/*
 Keeps what the caption area shows: the error caption, the queue of timed caption messages and
 the tutorial caption, each a record of the running caption id (raised before each new record is
 stored, so that the drawing side sees a changed id), its own copy of the mark-up with the key
 placeholders replaced by the keys bound now, its start time and duration. How the records are
 drawn and when queued messages expire come with the caption area's drawing.
*/
class RMCaptionManager
{
public:
    struct Caption
    {
        uint32_t id = 0;
        std::unique_ptr<VX5XMLTree> text;
        double start = 0.0;
        double duration = 0.0;
    };

    // The input manager fills in the keys bound now; it may be null (no placeholders filled).
    explicit RMCaptionManager(const VX5InputManager* input) : m_input(input) {}

    // The scene's set-up and its frame's step; which caption shows comes with the captions.
    void Init() {}
    void Think() {}

    // Raises the counter and rebuilds the error caption with the new id and a copy of the text.
    void ShowErrorCaption(const VX5XMLTree& text);
    // The error caption of a way that could not be found: the game's error notice with the
    // path-not-found title as its "%ERROR%", read as mark-up.
    void ShowPathNotFoundCaption();
    // Raises the counter and appends a message of that many seconds, not started yet.
    void QueueCaption(const VX5XMLTree& text, double seconds);
    // Shows string stringIndex of the game's table as the tutorial caption, followed by the
    // caption mark string when marked; nothing happens when that index and mark show already.
    void ShowCaption(uint32_t stringIndex, bool marked);
    // Empties the tutorial caption (id 0, an empty text) and forgets the index it showed.
    void ClearCaption();

    const Caption& GetErrorCaption() const { return m_error; }
    const std::deque<Caption>& GetQueuedCaptions() const { return m_queue; }
    const Caption& GetTutorialCaption() const { return m_tutorial; }
    uint32_t GetTutorialStringIndex() const { return m_tutorialIndex; }
    bool IsTutorialMarked() const { return m_tutorialMarked; }
    uint32_t GetLastId() const { return m_lastId; }

    // The game string that follows a marked tutorial caption.
    static constexpr const char* CaptionMarkString = "Strings::TutorialCaptionMark";
    // The game strings of the path-not-found caption.
    static constexpr const char* ErrorNoticeString = "Formatting::ErrorNotice";
    static constexpr const char* PathNotFoundString = "CmdErrPathNotFound::TITLE";

private:
    // A record of the next id and a copy of the text with its keys filled in.
    Caption MakeCaption(const VX5XMLTree& text);

    const VX5InputManager* m_input;
    Caption m_error;
    std::deque<Caption> m_queue;
    Caption m_tutorial;
    uint32_t m_tutorialIndex = 0;
    bool m_tutorialMarked = false;
    uint32_t m_lastId = 0;
};

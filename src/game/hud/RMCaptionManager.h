// RMCaptionManager: the one caption line of the in-game HUD and the sources that compete for it.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <deque>
#include <memory>

class RMEntityGameScene;
class VX5EntityGUIPageLayout;
class VX5InputManager;

/*
 Drives the scene's page layout "Caption". Four sources compete for it, in this order: the defeat
 text of the campaign's last phase, the error caption of a refused command (pulsing, just over two
 seconds), the queue of timed captions (first in, first out) and the persistent caption that
 tutorial scripts set and clear. Each frame Think decides which source shows, restarts that
 record's clock when it comes on screen and sets the element's fade.

 Every record takes the next value of one running id, so the drawing side sees a changed id for
 every new record; a queued caption interrupted by an error therefore gets its full duration again
 when it comes back. The clock is the game's running time in real seconds, which game speed does
 not stretch. Not saved; a plain member of the scene (no virtual operations). Main thread only.
*/
class RMCaptionManager
{
public:
    struct Caption
    {
        uint32_t id = 0;
        std::unique_ptr<VX5XMLTree> text;
        // The running time at which the record last came on screen; 0 until then.
        double start = 0.0;
        // How long a queued caption stays on screen; 0 for the others.
        double duration = 0.0;

        Caption() = default;
        // A copy of the text with the key-binding placeholders replaced by the keys bound now.
        Caption(uint32_t id, const VX5XMLTree& text, const RMCaptionManager& manager);
        Caption(uint32_t id, const VX5XMLTree& text, double seconds, const RMCaptionManager& manager);
        // No text, or a text without nodes.
        bool IsEmpty() const { return text == nullptr || text->IsEmpty(); }
        // Id 0, an empty text, start 0.
        void Clear();
    };

    // The input manager fills in the keys bound now; either may be null (no placeholders filled,
    // no scene to find the element in or to read the clock from).
    RMCaptionManager(RMEntityGameScene* owner, const VX5InputManager* input) : m_owner(owner), m_input(input) {}

    // Finds the scene's direct child page layout "Caption"; raises when there is none.
    void Init();
    // Once per scene think: the game's running clock and campaign phase decide what shows.
    void Think();
    // Think at that running time; defeated is the campaign's last phase, "tarviclost".
    void Think(double now, bool defeated);

    // Raises the counter and rebuilds the error caption with the new id and a copy of the text.
    void ShowErrorCaption(const VX5XMLTree& text);
    // The error caption of a way that could not be found: the game's error notice with the
    // path-not-found title as its "%ERROR%", read as mark-up.
    void ShowPathNotFoundCaption();
    // Raises the counter and appends a caption of that many seconds; its clock starts when it
    // comes on screen.
    void QueueCaption(const VX5XMLTree& text, double seconds);
    // The persistent caption from string stringId of the game's table, followed by the string
    // "TutorialCancel" withSuffix; nothing is built when that string and suffix show already.
    void ShowCaption(uint32_t stringId, bool withSuffix);
    // Empties the persistent caption and forgets its string, so the same string shows again.
    void ClearCaption();

    const Caption& GetErrorCaption() const { return m_error; }
    const std::deque<Caption>& GetQueuedCaptions() const { return m_queue; }
    const Caption& GetTutorialCaption() const { return m_persistent; }
    uint32_t GetTutorialStringIndex() const { return m_currentString; }
    bool IsTutorialMarked() const { return m_currentSuffix; }
    uint32_t GetLastId() const { return m_lastId; }
    // The id of the record on screen (the defeat string's index while it shows; 0 for nothing).
    uint32_t GetShownId() const { return m_shownId; }
    VX5EntityGUIPageLayout* GetElement() const { return m_element; }
    const VX5InputManager* GetInputManager() const { return m_input; }

    static constexpr const char* DefeatString = "TarvicLost";
    static constexpr const char* CancelSuffixString = "TutorialCancel";
    // The game strings of the path-not-found caption.
    static constexpr const char* ErrorNoticeString = "Formatting::ErrorNotice";
    static constexpr const char* PathNotFoundString = "CmdErrPathNotFound::TITLE";
    // An error caption leaves the screen once more than this has passed since it came on.
    static constexpr double ErrorSeconds = 2.0;

private:
    // The record's text on the element, laid out at once, and its id as the shown id.
    void Show(const VX5XMLTree& text, uint32_t id);
    // Show, restarting the record's clock, when it is not on screen already.
    void Present(Caption& caption, double now);
    void SetFade(float fade);

    RMEntityGameScene* m_owner;
    const VX5InputManager* m_input;
    VX5EntityGUIPageLayout* m_element = nullptr;
    uint32_t m_lastId = 0;
    uint32_t m_shownId = 0;
    uint32_t m_currentString = 0;
    bool m_currentSuffix = false;
    Caption m_persistent;
    Caption m_error;
    std::deque<Caption> m_queue;
};

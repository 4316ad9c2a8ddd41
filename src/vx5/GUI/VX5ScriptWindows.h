// VX5ScriptWindows: the window-tree operations that the engine's script commands use.
#pragma once

#include "vx5/GUI/MsgBox.h"
#include "vx5/GUI/VX5ScriptMessageBox.h"

#include <memory>
#include <string>

/*
 * The window tree as scripts reach it, implemented by the GUI framework over the application's
 * root window. Windows are named by their narrow names; "a window" is the first window of that
 * name whose type is of the window class "WIND", searched through all descendants of the root;
 * "a page" is the same search for the page-layout class "GPLO". Operations on a missing window
 * change nothing and answer false, and the commands decide what that means.
 */
class VX5ScriptWindows
{
public:
    virtual ~VX5ScriptWindows() = default;

    virtual bool HasWindow(const std::string& name) = 0;
    // Marks the window for destruction: its parent drops and deletes it in its next update.
    virtual bool MarkWindowForDestruction(const std::string& name) = 0;
    // Shows the window (alpha to 1 when it was 0) or hides it (alpha 0, fading stopped, focus
    // given up).
    virtual bool SetWindowVisible(const std::string& name, bool show) = 0;
    // Sets the animation-playing flag of the window and of every window below it.
    virtual bool SetWindowAnimationPlaying(const std::string& name, bool play) = 0;

    enum class AddWindowResult
    {
        Added,
        NoParent,
        NoWindowType,
    };
    // Creates a window from the entity type named type, provided the type is of class "WIND",
    // and adds it, with an empty name and depth 0, under the window named parent (the root when
    // parent is empty). With setFocus the new window takes the focus and its ancestors come to
    // the front of their parents' children.
    virtual AddWindowResult AddWindow(const std::string& type, const std::string& parent, bool setFocus) = 0;

    virtual bool HasPageLayout(const std::string& name) = 0;
    // Sets the page's text to the marked-up text with default options, then, when the page's
    // parent is a scene (class "SCNE"), tells the scene that its page changed. False when there
    // is no such page.
    virtual bool SetPageText(const std::string& name, const std::wstring& markedUpText) = 0;

    // Opens a message box with the message, the dialog text and the buttons on the game's main
    // scene, or on the root when the game has none. Null when no box could be opened.
    virtual std::unique_ptr<VX5ScriptMessageBox> ShowMessageBox(const std::wstring& message,
                                                                const std::wstring& text, MsgBox buttons) = 0;
};

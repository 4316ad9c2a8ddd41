// VX5ScriptMessageBox: an open message box as the "dialog" script command holds it.
#pragma once

#include "vx5/GUI/MsgBox.h"

#include <functional>

/*
 * A handle on a message box that the window tree opened for a script (VX5ScriptWindows). The
 * box itself belongs to its scene, which drops it in its next update once it is marked for
 * destruction; just before that it calls the closed callback (the box's event 0). Destroying
 * the handle while the box is still open deletes the box without calling the callback; after the
 * callback the handle only remembers that the box is gone.
 */
class VX5ScriptMessageBox
{
public:
    virtual ~VX5ScriptMessageBox() = default;

    // The flag of the button pressed; MsgBox::None while none has been pressed.
    virtual MsgBox GetResult() const = 0;
    // Asks the box's parent to drop it in its next update.
    virtual void MarkForDestruction() = 0;
    // Replaces the function called once, just before the parent drops the box.
    virtual void SetClosedCallback(std::function<void()> closed) = 0;
};

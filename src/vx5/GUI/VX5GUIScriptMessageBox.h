// VX5GUIScriptMessageBox: the handle on a message box of the window tree that a script command holds.
#pragma once

#include "vx5/GUI/VX5ScriptMessageBox.h"

#include <functional>
#include <string>

class VX5EntityGUIMessageBox;
class VX5EntityGUIWindow;

// Holds the box while it is in the tree under the root. The box's event 0 (just before its parent
// destroys it) calls the closed callback and the handle forgets the box; a box that left the tree
// some other way is forgotten without the callback. Destroying the handle while the box is still
// there destroys the box.
class VX5GUIScriptMessageBox : public VX5ScriptMessageBox
{
public:
    VX5GUIScriptMessageBox(VX5EntityGUIWindow& root, VX5EntityGUIMessageBox& box);
    ~VX5GUIScriptMessageBox() override;

    MsgBox GetResult() const override;
    void MarkForDestruction() override;
    void SetClosedCallback(std::function<void()> closed) override { m_closed = std::move(closed); }

    // Whether the box is still in the tree.
    bool IsOpen() const;

private:
    static void OnEvent(void* userData, VX5EntityGUIWindow* window, int32_t eventId, const std::string& name);

    VX5EntityGUIWindow& m_root;
    VX5EntityGUIMessageBox* m_box;
    MsgBox m_lastResult = MsgBox::None;
    std::function<void()> m_closed;
};

// VX5GUIScriptWindows: the window-tree operations of the engine's script commands, over the application's tree.
#pragma once

#include "vx5/GUI/VX5ScriptWindows.h"

class VX5App;
class VX5EntityGUIWindow;

// Windows are found by name among all descendants of the application's root window: "a window"
// is of the class "WIND", "a page" of "GPLO". Message boxes open on the game's main scene, or on
// the root when the game has none. Without a root window nothing is found and nothing is added.
class VX5GUIScriptWindows : public VX5ScriptWindows
{
public:
    explicit VX5GUIScriptWindows(VX5App& application) : m_application(application) {}

    bool HasWindow(const std::string& name) override;
    bool MarkWindowForDestruction(const std::string& name) override;
    bool SetWindowVisible(const std::string& name, bool show) override;
    bool SetWindowAnimationPlaying(const std::string& name, bool play) override;
    AddWindowResult AddWindow(const std::string& type, const std::string& parent, bool setFocus) override;
    bool HasPageLayout(const std::string& name) override;
    bool SetPageText(const std::string& name, const std::wstring& markedUpText) override;
    std::unique_ptr<VX5ScriptMessageBox> ShowMessageBox(const std::wstring& message, const std::wstring& text,
                                                        MsgBox buttons) override;

private:
    VX5EntityGUIWindow* FindWindow(const std::string& name, uint32_t classId) const;

    VX5App& m_application;
};

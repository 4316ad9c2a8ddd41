// FakeScriptHost: an application and a window tree for script tests, recording what scripts ask of them.
#pragma once

#include "vx5/GUI/VX5ScriptMessageBox.h"
#include "vx5/GUI/VX5ScriptWindows.h"
#include "vx5/VX5ScriptHost.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A window of the fake tree, by name.
struct FakeWindow
{
    bool visible = true;
    bool animationPlaying = false;
    bool markedForDestruction = false;
};

// One message box the fake tree opened, shared between the tree and the handle it gave out.
struct FakeMessageBoxState
{
    std::wstring message;
    std::wstring text;
    MsgBox buttons = MsgBox::None;
    // Set by the test: the button the player pressed.
    MsgBox result = MsgBox::None;
    bool markedForDestruction = false;
    // The scene dropped it (after calling the closed callback).
    bool gone = false;
    // Its handle was destroyed while it was open.
    bool deleted = false;
    std::function<void()> closed;
};

// Windows and pages by name, the window types that can be created, and the message boxes opened.
class FakeScriptWindows : public VX5ScriptWindows
{
public:
    struct AddedWindow
    {
        std::string type;
        std::string parent;
        bool setFocus = false;
    };

    std::map<std::string, FakeWindow> windows;
    // Names of the entity types of the window class.
    std::set<std::string> windowTypes;
    // Page layouts by name, with their text.
    std::map<std::string, std::wstring> pages;
    std::vector<AddedWindow> added;
    std::vector<std::shared_ptr<FakeMessageBoxState>> boxes;
    bool canOpenBoxes = true;

    // The window tree's update: windows and boxes marked for destruction go; a box calls its
    // closed callback first.
    void Update();

    bool HasWindow(const std::string& name) override { return windows.count(name) != 0; }
    bool MarkWindowForDestruction(const std::string& name) override;
    bool SetWindowVisible(const std::string& name, bool show) override;
    bool SetWindowAnimationPlaying(const std::string& name, bool play) override;
    AddWindowResult AddWindow(const std::string& type, const std::string& parent, bool setFocus) override;
    bool HasPageLayout(const std::string& name) override { return pages.count(name) != 0; }
    bool SetPageText(const std::string& name, const std::wstring& markedUpText) override;
    std::unique_ptr<VX5ScriptMessageBox> ShowMessageBox(const std::wstring& message, const std::wstring& text,
                                                        MsgBox buttons) override;
};

// Counts the application's operations and answers whether a game and a window tree exist.
class FakeScriptHost : public VX5ScriptHost
{
public:
    bool debugMode = false;
    bool quit = false;
    int deviceResets = 0;
    int shaderReloads = 0;
    bool game = true;
    bool hasWindows = true;
    FakeScriptWindows windows;

    VX5App* GetApplication() override { return nullptr; }
    void SetDebugMode(bool on) override { debugMode = on; }
    void SetQuitFlag() override { quit = true; }
    void OnDeviceReset() override { ++deviceResets; }
    void ReloadShaders() override { ++shaderReloads; }
    bool HasGame() const override { return game; }
    VX5ScriptWindows* GetScriptWindows() override { return hasWindows ? &windows : nullptr; }
};

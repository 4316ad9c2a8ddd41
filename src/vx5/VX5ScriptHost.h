// VX5ScriptHost: what the script manager and the engine's script commands need of the application.
#pragma once

class VX5App;
class VX5ScriptWindows;

/*
 * The application as scripts see it: its flags, its device and shader resets, whether a game
 * runs, and its window tree. The application implements it and hands itself to its script
 * manager; tools and tests hand a stand-in. The script manager never owns its host.
 */
class VX5ScriptHost
{
public:
    virtual ~VX5ScriptHost() = default;

    // The application the console stream finds its console window through; may be null.
    virtual VX5App* GetApplication() = 0;
    // Sets the debug-mode flag, which keeps frames coming while the window is inactive.
    virtual void SetDebugMode(bool on) = 0;
    // Sets the quit flag, which ends the frame loop.
    virtual void SetQuitFlag() = 0;
    // The application's device reset.
    virtual void OnDeviceReset() = 0;
    // Has the shader manager reload every shader.
    virtual void ReloadShaders() = 0;
    // Whether the game object exists.
    virtual bool HasGame() const = 0;
    // The window tree, or null while there is none.
    virtual VX5ScriptWindows* GetScriptWindows() = 0;
};

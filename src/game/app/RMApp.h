// RMApp: the game program's application object: its start-up in a fixed order, its settings and its frame
// mode.
#pragma once

#include "game/app/RMFramePacer.h"
#include "game/app/RMSettings.h"
#include "game/app/RMShaderParams.h"
#include "vx5/VX5App.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsSystem;
class RMAITargetManager;
class RMAppFactory;
class RMGame;
class RMSoundDesigner;
class VX5InputCallbackHandle;
class VX5ShaderParam;

/*
 The one application of the game program. It owns the user's settings for the whole run, creates
 every engine manager in a fixed order, registers the game's entity prototypes and shader
 parameters, creates the running game and keeps the frame loop's mode. Its life has four phases,
 called by the program entry in this order: construction; PreInit (file systems, language
 tables, expression manager, settings); Init (display and every other manager, bindings, the
 game); destruction, which writes the settings back.

 Every start-up failure throws VX5Exception with a text that begins "Could not create " or
 "Could not initialize "; a manager whose initialisation fails is deleted before the throw,
 except the display. Errors raised inside the managers pass through unchanged.

 The managers are made and started through an RMAppFactory, the engine's own classes unless a
 test hands in another. The frame loop runs over it (RunFrameLoop); the game window's messages
 reach the game through GameWindowProc, which Init gives the window. Not here yet: the five
 input-callback slots through which the game scene binds its inputs to the frame-mode toggles.
*/
class RMApp : public VX5App
{
public:
    // The four identity texts that PreInit sets.
    static constexpr const wchar_t* Title = L"Quendral: Tarvic of Korthen";
    static constexpr const wchar_t* Maker = L"Ambervale Digital Arts";
    static constexpr const wchar_t* Language = L"English";
    static constexpr const wchar_t* Product = L"Quendral Tarvic of Korthen";

    // The factory is kept, not owned; null uses the engine's own managers.
    explicit RMApp(InstanceHandle instance, RMAppFactory* factory = nullptr);
    // Writes the settings file (a failure is reported, never raised), deletes the sound designer
    // and the AI target manager, releases the input-callback slots (the fifth first), then the
    // base lets go of the game and the managers.
    ~RMApp() override;

    // The identity texts, the file manager with the loose files of the current folder ("DFLT"),
    // the four language tables, the archives that exist, the expression manager and the settings.
    void PreInit();
    // Reads "Settings.xml" from the user's settings folder into settings; with it the input
    // manager takes the file's double-click time. Without a readable file (none, or a damaged one,
    // which the settings record keeps aside) the hardware detection proposes the settings by the
    // rules of "autodetect.xml", and the double-click time stays.
    void LoadSettings(RMSettings& settings);
    // The settings checked against the graphics adapter, then display, resource manager, shader manager and
    // the game's shader parameters, sound manager, font registry, command error texts, entity manager and the
    // game's prototypes, cursor registry and ids, input bindings and their images, the root window, the game,
    // the AI target manager. Answers 1.
    uint32_t Init() override;
    // Resets the display's device, then lets every entity type release its device resources.
    void OnDeviceReset() override;
    // The engine's prototypes, then the game's 44 (a name already registered keeps its first
    // prototype). Answers what the base answers.
    uint32_t RegisterPrototypes() override;
    // The game's 22 shader parameters, attached to the shader manager as the ids 39 to 60.
    void RegisterShaderParams() override;

    // The running game; null before Init creates it.
    RMGame* GetGame() const;
    // True while a script named "cutscene" runs.
    bool IsCutscenePlaying();

    RMSettings& GetSettings() { return m_settings; }
    const RMSettings& GetSettings() const { return m_settings; }
    // The frame mode and the pending single step of the frame loop.
    RMFramePacer& GetFramePacer() { return m_framePacer; }
    int32_t GetFrameMode() const { return m_framePacer.GetFrameMode(); }
    bool IsStepPending() const { return m_framePacer.IsStepPending(); }
    // The frame-mode operations of the frame pacer; the input actions "SlowTime", "PauseTime" and
    // "StepTime" call the three toggles.
    void SetFrameMode(int32_t mode) { m_framePacer.SetFrameMode(mode); }
    void ToggleSlowTime() { m_framePacer.ToggleSlowTime(); }
    void TogglePauseTime() { m_framePacer.TogglePauseTime(); }
    void StepTime() { m_framePacer.StepTime(); }
    // The process's command line as the program entry split it (argument 0 the program's path).
    const std::vector<std::wstring>& GetCommandLine() const { return m_commandLine; }
    void SetCommandLine(std::vector<std::wstring> arguments) { m_commandLine = std::move(arguments); }
    RMSoundDesigner* GetSoundDesigner() const { return m_soundDesigner; }
    // Takes ownership; deletes a designer held before.
    void SetSoundDesigner(RMSoundDesigner* designer);
    RMAITargetManager* GetAITargetManager() const { return m_aiTargetManager; }
    // Takes the manager in place of the one it holds, which goes (for a game run without Init).
    void SetAITargetManager(RMAITargetManager* manager);
    // The game's shader parameter of an id from 39 to 60, or null before its registration.
    VX5ShaderParam* GetShaderParam(RMShaderParam id) const;
    // Added to the distances at which models change their level of detail; 0 unless set. At -100
    // or below the buildings make only their low-detail meshes.
    float GetLodOffset() const { return m_lodOffset; }
    void SetLodOffset(float offset) { m_lodOffset = offset; }
    // Whether texts name objects by their world-object ids instead of their factions (a
    // debugging aid); off unless set.
    bool IsShowingObjectIds() const { return m_showObjectIds; }
    void SetShowingObjectIds(bool show) { m_showObjectIds = show; }

    // The graphics system that the settings read the adapters from, made on first use.
    const PlatformGraphicsSystem& GetGraphicsHardware();

private:
    // The steps of Init that make a manager, each with what follows right after it.
    void CreateDisplay();
    void CreateResourceManager();
    void CreateShaderManager();
    void CreateSoundManager();
    void CreateEntityManager();
    void LoadCursorRegistry();
    void LoadInputBindings();
    void CreateGame();
    void CreateAITargetManager();

    // The default factory when none was given; declared first, so that it exists for m_factory.
    std::unique_ptr<RMAppFactory> m_ownFactory;
    RMAppFactory& m_factory;
    RMSettings m_settings;
    std::unique_ptr<PlatformGraphicsSystem> m_hardware;
    RMFramePacer m_framePacer;
    RMSoundDesigner* m_soundDesigner = nullptr;
    RMAITargetManager* m_aiTargetManager = nullptr;
    std::array<VX5ShaderParam*, RMShaderParamCount> m_shaderParams{};
    std::vector<std::wstring> m_commandLine;
    float m_lodOffset = 0.0f;
    bool m_showObjectIds = false;
};

// The process-wide application: set by the program entry right after it creates the
// application and cleared after it is destroyed; null outside that time.
extern RMApp* g_application;

// RMAppFrameLoopHost: the game's application as the frame loop and the window procedure see it.
#pragma once

#include "game/app/RMFrameLoopHost.h"
#include "game/app/RMStateReport.h"

#include <cstdint>
#include <memory>
#include <optional>

class PlatformHeadlessEventScript;
class RMApp;

// Hands the loop the application's quit flag, the display's window, the engine's debug flag, the
// application's frame clock, frame pacer and passes, and the process-wide profiler; a window's
// move goes into the settings ("WindowPos"). A frame limit, when set, asks to quit once that many
// frames are made (a headless run's "QUENDRAL_HEADLESS_FRAMES").
//
// Input follows the window's activation and is offered every window message first. Not here
// yet, and so answering as if absent: the loading scene among the root window's children (the
// front-end scenes). The application must have its display and window.
class RMAppFrameLoopHost final : public RMFrameLoopHost
{
public:
    explicit RMAppFrameLoopHost(RMApp& application);
    ~RMAppFrameLoopHost() override;

    // Quit after this many frames; 0 quits before the first.
    void SetFrameLimit(uint64_t frames);
    // Events for a headless window: each is delivered to it before the think pass of its frame.
    void SetEventScript(std::unique_ptr<PlatformHeadlessEventScript> script);
    // The state report written after each drawn frame while a game runs ("QUENDRAL_STATE_REPORT").
    void SetStateReport(std::optional<RMStateReport> report) { m_stateReport = std::move(report); }

    bool IsQuitRequested() const override;
    void RequestQuit() override;
    PlatformWindow& GetWindow() override;
    void CheckWindowFocus() override;
    bool IsWindowActive() override;
    bool IsDebugEnabled() const override;
    // True while a loading scene that is still loading is a direct child of the root window.
    bool IsLoadingSceneRunning() const override;
    void RestartFrameClock() override;
    double GetFrameClockMs() override;
    RMFramePacer& GetFramePacer() override;
    VX5Profiler& GetProfiler() override;
    void Think(float frameMs) override;
    void Draw(float frameMs) override;
    int64_t HandleInputMessage(const PlatformMessage& message) override;
    void StoreWindowPosition(int32_t x, int32_t y) override;

    uint64_t GetFramesMade() const { return m_framesMade; }

private:
    RMApp& m_application;
    std::optional<uint64_t> m_frameLimit;
    std::unique_ptr<PlatformHeadlessEventScript> m_eventScript;
    std::optional<RMStateReport> m_stateReport;
    uint64_t m_framesMade = 0;
};

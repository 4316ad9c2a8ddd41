// RMAppFrameLoopHost: the application's members behind the frame loop's interface.
#include "game/app/RMAppFrameLoopHost.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "platform/PlatformHeadlessEventScript.h"
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformWindow.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"

// Forwards the frame loop's calls to the application and adds a frame count, an optional frame
// limit, scripted events and a state report. Think delivers the events due at the current count
// before the application's own pass; Draw runs the drawing pass, updates the report, then raises
// the count and tests the limit. One Think followed by one Draw therefore makes a frame. The
// application is held by reference and must outlive this object.
RMAppFrameLoopHost::RMAppFrameLoopHost(RMApp& application) : m_application(application) {}

// Defined in this file because the header only declares PlatformHeadlessEventScript, and
// unique_ptr needs the full type to delete it.
RMAppFrameLoopHost::~RMAppFrameLoopHost() = default;

void RMAppFrameLoopHost::SetEventScript(std::unique_ptr<PlatformHeadlessEventScript> script)
{
    m_eventScript = std::move(script);
}

void RMAppFrameLoopHost::SetFrameLimit(uint64_t frames)
{
    m_frameLimit = frames;
    // Draw tests the limit only after a frame, so one already reached must be caught now: with 5
    // frames made, a limit of 3 quits at once.
    if (m_framesMade >= frames)
        RequestQuit();
}

bool RMAppFrameLoopHost::IsQuitRequested() const
{
    return m_application.IsQuitSet();
}

void RMAppFrameLoopHost::RequestQuit()
{
    m_application.SetQuit(true);
}

PlatformWindow& RMAppFrameLoopHost::GetWindow()
{
    VX5Display* display = m_application.GetDisplay();
    if (display == nullptr || display->GetWindow() == nullptr)
        VX5_THROW(VX5Exception, L"The frame loop needs the game window, and the application has none.");
    return *display->GetWindow();
}

void RMAppFrameLoopHost::CheckWindowFocus()
{
    m_application.GetInputManager().CheckWindowFocus();
}

int64_t RMAppFrameLoopHost::HandleInputMessage(const PlatformMessage& message)
{
    return m_application.GetInputManager().HandleWindowMessage(message);
}

bool RMAppFrameLoopHost::IsWindowActive()
{
    return GetWindow().IsActive();
}

bool RMAppFrameLoopHost::IsDebugEnabled() const
{
    return m_application.IsDebugMode();
}

bool RMAppFrameLoopHost::IsLoadingSceneRunning() const
{
    const VX5RootWindow* root = m_application.GetRootWindow();
    if (root == nullptr)
        return false;
    // The loading scene leaves the tree when it has handed over.
    for (const VX5EntityGUIWindow* child : root->GetChildren())
        if (dynamic_cast<const RMEntityLoadingScene*>(child) != nullptr)
            return true;
    return false;
}

void RMAppFrameLoopHost::RestartFrameClock()
{
    m_application.GetClock().Start();
}

double RMAppFrameLoopHost::GetFrameClockMs()
{
    return m_application.GetClock().GetSeconds() * 1000.0;
}

RMFramePacer& RMAppFrameLoopHost::GetFramePacer()
{
    return m_application.GetFramePacer();
}

VX5Profiler& RMAppFrameLoopHost::GetProfiler()
{
    return VX5Profiler::Instance();
}

void RMAppFrameLoopHost::Think(float frameMs)
{
    if (m_eventScript)
    {
        // Scripted events are taken only for a headless window; with another kind they stay in the
        // script. The first frame asks with count 0, since Draw raises it.
        if (auto* window = dynamic_cast<PlatformHeadlessWindow*>(&GetWindow()))
            for (const PlatformMessage& message : m_eventScript->TakeDue(m_framesMade))
                window->Deliver(message);
    }
    m_application.Think(frameMs);
}

void RMAppFrameLoopHost::Draw(float frameMs)
{
    m_application.Draw(frameMs);
    if (m_stateReport && m_application.GetGame() != nullptr)
        m_stateReport->Update(*m_application.GetGame());
    ++m_framesMade;
    // With a limit of 3 the third Draw brings the count to 3 and asks to quit. An unset limit is
    // distinct from 0.
    if (m_frameLimit && m_framesMade >= *m_frameLimit)
        RequestQuit();
}

void RMAppFrameLoopHost::StoreWindowPosition(int32_t x, int32_t y)
{
    m_application.GetSettings().windowPos = VX5Point(x, y);
}

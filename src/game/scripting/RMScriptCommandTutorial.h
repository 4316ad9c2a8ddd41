// RMScriptCommandTutorial: what the tutorial step commands share: the first run, the step's captions, its
// camera focus and its clocks.
#pragma once

#include "game/scripting/RMScriptLookups.h"
#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <string>

class RMEntityGameScene;
class RMGame;
class RMWorldObject;
class VX5ScriptManager;

/*
 * A tutorial step blocks its script (Blocked every frame) until the player has done what the step
 * teaches, then answers Done. Each frame the step asks for the tutorial map's objects by their
 * fixed names (the ones found in the frame before answer while they still carry those names), shows
 * the caption of the first condition that holds and points the camera at what the player must
 * handle.
 *
 * Without a game a step answers CannotAct; without a game scene it raises the no-scene text. A
 * fixed object the map lacks raises "Tutorial object not found: <name>" (the script ends there),
 * so that no step ever works on a missing object.
 *
 * Captions are the game's strings "Num::<number>"; a marked caption carries the caption mark
 * while the step has run for less than MarkPeriod milliseconds of real time (of scaled game time
 * where a step says so), so the mark goes five seconds after the step began, also while paused.
 *
 * Focus: a step names what the camera follows by a number of its own (0 none). A new focus ends
 * every camera action, starts the track of its objects and locks the player's camera; focus 0
 * only ends the actions.
 *
 * The steps take no arguments (but "tutorialconstruct"), so a saved game writes them back bare
 * and a loaded step starts again from its first run. When a step goes after its first run, the
 * tutorial caption is cleared, and the camera's actions end for the steps that say so.
 */
class RMScriptCommandTutorial : public VX5ScriptCommand
{
public:
    static constexpr float MarkPeriod = 5000.0f;
    // The tutorial map's objects by their fixed names.
    static constexpr const wchar_t* TarvicName = L"Tarvic";
    static constexpr const wchar_t* WardensName = L"Wardens";
    static constexpr const wchar_t* VelmarName = L"Velmar";
    static constexpr const wchar_t* DravenaName = L"Dravena";
    static constexpr const wchar_t* DravenaFarmName = L"Dravena Farm";

    ~RMScriptCommandTutorial() override;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) final;

    uint32_t GetFocus() const { return m_focus; }
    float GetStepTime() const { return m_stepTime; }

protected:
    // The times of one frame, in milliseconds: real (the script's frame time), scaled game time
    // (0 while paused) and the game clock's own raw frame time.
    struct Frame
    {
        float real = 0.0f;
        float scaled = 0.0f;
        float raw = 0.0f;
    };

    // Whether the step ends the camera's actions when it goes, and which clock its step time runs on.
    enum class CameraOnEnd
    {
        Keep,
        Stop,
    };
    enum class StepClock
    {
        Real,
        Scaled,
    };
    explicit RMScriptCommandTutorial(CameraOnEnd cameraOnEnd, StepClock clock = StepClock::Real)
        : m_stopsCamera(cameraOnEnd == CameraOnEnd::Stop), m_scaledStepTime(clock == StepClock::Scaled)
    {
    }

    // The step's own first-run actions after the scene is remembered; most close every dialog.
    virtual void FirstRun(RMGame& game, RMEntityGameScene& scene);
    // One frame of the step, after the first run and after the frame was added to the step time:
    // Done, CannotAct or Blocked.
    virtual uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) = 0;

    // The caption "Num::<number>" of the game's strings with the mark or without.
    void ShowCaption(uint32_t number, bool marked) const;
    // The caption, marked while the step time is below MarkPeriod.
    void ShowMarkedCaption(uint32_t number) const { ShowCaption(number, m_stepTime < MarkPeriod); }
    // The camera follows the object (focus not 0), sliding and following its zoom, with its angle
    // too when asked; or the two objects when second is given, following zoom and angle. Nothing
    // changes while the focus stays the same.
    void SetFocus(RMGame& game, uint32_t focus, RMWorldObject* first, RMWorldObject* second = nullptr,
                  bool followAngle = false);
    // Focus 0: the camera's actions end and nothing is followed.
    void ClearFocus(RMGame& game) { SetFocus(game, 0, nullptr); }

    // The object behind the link, or the failure "Tutorial object not found: <name>".
    template <class T>
    static T& Require(const VX5PtrListIterTypes::tracked_iterator<T>& link, const wchar_t* name)
    {
        if (T* object = link.Get())
            return *object;
        RaiseNotFound(name);
    }
    [[noreturn]] static void RaiseNotFound(const wchar_t* name);

    // The deselect timer's rule shared by several steps: while the object was selected once and
    // less than DeselectGrace seconds have passed since, the timer runs on the frame's scaled
    // game time and the step shows its "deselected" caption.
    static constexpr float DeselectGrace = 3.0f;
    class DeselectTimer
    {
    public:
        // The object is selected: a deselect starts the grace from zero.
        void Selected()
        {
            m_seconds = 0.0f;
            m_selectedOnce = true;
        }
        // Whether the step is within the grace after a deselect; while it is, the timer runs on.
        bool RunsOn(const Frame& frame)
        {
            if (!m_selectedOnce || m_seconds >= DeselectGrace)
                return false;
            m_seconds += frame.scaled / 1000.0f;
            return true;
        }

    private:
        bool m_selectedOnce = false;
        float m_seconds = 0.0f;
    };

    RMEntityGameScene* GetScene() const { return m_scene; }
    // The tutorial map's objects by their fixed names.
    RMScriptNamedObjects& Named() { return m_named; }

private:
    RMScriptNamedObjects m_named;
    bool m_firstRun = true;
    bool m_stopsCamera;
    bool m_scaledStepTime;
    RMEntityGameScene* m_scene = nullptr;
    // How the destructor finds the game again: the script's manager (which owns the script and
    // outlives it) and, through it, the application and its game.
    VX5ScriptManager* m_manager = nullptr;
    float m_stepTime = 0.0f;
    uint32_t m_focus = 0;
};

// VX5SoundActionBase: a command to a sound handle that takes effect at a time of the sound clock.
#pragma once

#include <cstdint>

class VX5SoundHandleBase;

enum VX5SoundActionType : uint32_t
{
    VX5SoundActionTypePlay = 0,
    VX5SoundActionTypeStop = 1,
    VX5SoundActionTypeFade = 2,
};

// What an action's Think answers: wait (stays at the front), done (deleted), repeat (moved to the
// back of the queue), finished (3 and 4: the handle runs no more actions nor its stream). The
// engine's actions answer wait, done and missed.
enum VX5SoundActionResult : uint32_t
{
    VX5SoundActionWait = 0,
    VX5SoundActionDone = 1,
    VX5SoundActionRepeat = 2,
    VX5SoundActionFinished = 3,
    VX5SoundActionMissed = 4,
};

// Queued on its handle, which owns it and runs the front action once per frame, so that the
// actions of a handle take effect in queue order. A time of 0 means at once. Without a handle or
// a sound manager an action is done at once, without effect.
class VX5SoundActionBase
{
public:
    // How late a play may still start, milliseconds.
    static constexpr uint32_t DefaultWindow = 200;

    VX5SoundActionBase(VX5SoundActionType type, VX5SoundHandleBase* handle, uint32_t time, uint32_t window)
        : m_type(type), m_handle(handle), m_time(time), m_window(window)
    {
    }
    VX5SoundActionBase(const VX5SoundActionBase&) = delete;
    VX5SoundActionBase& operator=(const VX5SoundActionBase&) = delete;
    virtual ~VX5SoundActionBase() = default;

    // frameTime in milliseconds.
    virtual uint32_t Think(float frameTime) = 0;

    VX5SoundActionType GetType() const { return m_type; }
    VX5SoundHandleBase* GetHandle() const { return m_handle; }
    uint32_t GetTime() const { return m_time; }
    uint32_t GetWindow() const { return m_window; }

protected:
    // The sound clock, or false without a handle or a manager.
    bool Clock(uint32_t& clock) const;
    // Whole milliseconds of the frame time (the fraction cut off; negative counts as 0).
    static uint32_t WholeMilliseconds(float frameTime);

    VX5SoundActionType m_type;
    VX5SoundHandleBase* m_handle;
    uint32_t m_time;
    uint32_t m_window;
};

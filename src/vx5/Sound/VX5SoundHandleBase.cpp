// VX5SoundHandleBase: references, the action queue, the stream's refill and the volume callback of a handle.
#include "vx5/Sound/VX5SoundHandleBase.h"

#include "vx5/Sound/VX5SoundActionBase.h"
#include "vx5/Sound/VX5SoundStreamHandlerBase.h"
#include "vx5/VX5SoundManager.h"

// Drives what a handle does each frame, whatever its buffer is. Think first lets the stream refill
// or end, then runs the front action, whose answer decides whether it stays, goes or moves back.
// That answer is kept in m_actionResult, and a finished or missed one blocks later runs until
// SkipAction resets it.
VX5SoundHandleBase::VX5SoundHandleBase(bool is3D, std::wstring name) : m_is3D(is3D), m_name(std::move(name))
{
}

// Defined here, where the action and stream handler types are complete, as deleting them through
// unique_ptr requires.
VX5SoundHandleBase::~VX5SoundHandleBase() = default;

bool VX5SoundHandleBase::Think(float frameTime)
{
    if (IsFinished())
        return false;
    if (m_streamHandler != nullptr && IsPlaying(true))
    {
        // A failed refill is treated like a finished stream. An ended one only leaves its loop, so
        // that what is already in the buffer is still heard.
        if (!m_streamHandler->Think() || m_streamHandler->IsFinished())
            Stop();
        else if (m_streamHandler->IsEnded())
            EndLoop();
    }
    if (!m_actions.empty())
    {
        // The action is still in the list while it runs, so nothing it calls, such as the volume
        // callback, may remove it.
        m_actionResult = m_actions.front()->Think(frameTime);
        if (m_actionResult == VX5SoundActionDone)
            m_actions.pop_front();
        else if (m_actionResult == VX5SoundActionRepeat)
            m_actions.splice(m_actions.end(), m_actions, m_actions.begin());
    }
    return true;
}

void VX5SoundHandleBase::ClearVolumeCallback()
{
    m_volumeCallback = nullptr;
    m_volumeCallbackContext = nullptr;
}

bool VX5SoundHandleBase::IsFinished() const
{
    return m_actionResult == VX5SoundActionFinished || m_actionResult == VX5SoundActionMissed;
}

bool VX5SoundHandleBase::IsPlaying(bool includeStarting) const
{
    return m_playState == VX5SoundPlayPlaying || (includeStarting && m_playState == VX5SoundPlayStarted);
}

void VX5SoundHandleBase::AddAction(VX5SoundActionBase* action)
{
    m_actions.emplace_back(action);
}

void VX5SoundHandleBase::SkipAction()
{
    m_actionResult = VX5SoundActionDone;
    if (!m_actions.empty())
        m_actions.pop_front();
}

void VX5SoundHandleBase::ClearActions()
{
    m_actions.clear();
}

void VX5SoundHandleBase::SetVolumeCallback(VX5SoundVolumeCallback callback, void* context)
{
    m_volumeCallback = callback;
    m_volumeCallbackContext = context;
}

bool VX5SoundHandleBase::SetVolumeLinear(float ratio)
{
    // A ratio of 1 is full level, 0 decibels; anything above would ask for a gain.
    if (ratio > 1.0f)
        return false;
    return SetVolume(DecibelsFromPower(ratio));
}

float VX5SoundHandleBase::CallbackShare()
{
    return m_volumeCallback != nullptr ? m_volumeCallback(m_volumeCallbackContext, this) : 0.0f;
}

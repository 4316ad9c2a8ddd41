// VX5SoundHandleBase: one sound on its own buffer: play state, references, volume, actions, stream.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class VX5SoundActionBase;
class VX5SoundHandleBase;
class VX5SoundStreamHandlerBase;

// (context, handle) -> decibels added to the handle's own level; the sound design's category
// volumes reach the buffers this way.
using VX5SoundVolumeCallback = float (*)(void* context, VX5SoundHandleBase* handle);

// Play states.
enum VX5SoundPlayState : uint32_t
{
    VX5SoundPlayStopped = 0,
    VX5SoundPlayStarted = 1,
    VX5SoundPlayPlaying = 2,
};

// A handle is made and owned by the sound manager, which updates it once per frame and deletes it
// when no caller holds a reference, its action queue is empty and it has stopped (or loops). Its
// samples come from a cached sound (one static buffer) or from a stream handler it owns (a ring
// of two chunks the handler refills). Timed actions queued on it run one per frame, front first;
// an action that finishes the handle (a missed play) stops its actions and its stream for good.
//
// Buffer operations answer false when there is no buffer or the device refuses; nothing raises
// but the equalizer operations.
class VX5SoundHandleBase
{
public:
    VX5SoundHandleBase(bool is3D, std::wstring name);
    VX5SoundHandleBase(const VX5SoundHandleBase&) = delete;
    VX5SoundHandleBase& operator=(const VX5SoundHandleBase&) = delete;
    // Deletes the stream handler and every queued action.
    virtual ~VX5SoundHandleBase();

    // Takes ownership of the stream handler and makes the streaming buffer.
    virtual bool InitFromStream(VX5SoundStreamHandlerBase* streamHandler) = 0;
    // Makes the static buffer of a cached sound (owned by the manager).
    virtual bool InitFromSound(class VX5Sound* sound) = 0;
    virtual bool CacheFromSound() = 0;
    virtual bool CacheFromStream() = 0;
    virtual bool ReleaseBuffers() = 0;
    // length bytes at offset as one piece, or false (and nothing held) when it wraps or is shorter.
    virtual bool LockRegion(uint32_t offset, uint32_t length, void** out) = 0;
    virtual bool UnlockRegion(void* pointer, uint32_t length) = 0;
    // The stream, then the front action; nothing once finished.
    virtual bool Think(float frameTime);
    virtual bool Play() = 0;
    virtual bool Loop() = 0;
    virtual bool Stop() = 0;
    virtual void EndLoop() = 0;
    // level (decibels) plus the callback's answer, in hundredths rounded up, clamped to -10000..0;
    // level is remembered only when the buffer took it.
    virtual bool SetVolume(float level) = 0;
    virtual void ClearVolumeCallback();
    virtual bool SetPlayPosition(float seconds) = 0;
    virtual bool GetPlayPosition(float& seconds) = 0;
    virtual bool GetCursors(uint32_t& play, uint32_t& write) = 0;
    virtual float GetDuration() = 0;
    virtual bool IsLooping() = 0;
    // The sound's bare name, else the stream handler's name, else "unknown".
    virtual void GetName(std::string& name) = 0;
    // The last action answered 3 or 4.
    virtual bool IsFinished() const;

    void AddRef() { ++m_referenceCount; }
    void Release() { --m_referenceCount; }
    int32_t GetReferenceCount() const { return m_referenceCount; }
    uint32_t GetPlayState() const { return m_playState; }
    // Playing, or (includeStarting) started.
    bool IsPlaying(bool includeStarting) const;
    bool Is3D() const { return m_is3D; }
    const std::wstring& GetHandleName() const { return m_name; }
    bool HasActions() const { return !m_actions.empty(); }
    size_t GetActionCount() const { return m_actions.size(); }
    const std::list<std::unique_ptr<VX5SoundActionBase>>& GetActions() const { return m_actions; }
    // The action that runs next, or null.
    const VX5SoundActionBase* GetFrontAction() const { return m_actions.empty() ? nullptr : m_actions.front().get(); }
    // Queues action; the handle owns it from now on.
    void AddAction(VX5SoundActionBase* action);
    // Result back to done; deletes the front action, if any.
    void SkipAction();
    // Deletes every queued action.
    void ClearActions();
    uint32_t GetActionResult() const { return m_actionResult; }
    void SetVolumeCallback(VX5SoundVolumeCallback callback, void* context);
    VX5SoundVolumeCallback GetVolumeCallback() const { return m_volumeCallback; }
    float GetVolume() const { return m_volume; }
    bool RefreshVolume() { return SetVolume(m_volume); }
    bool IsStream() const { return m_streamHandler != nullptr; }
    VX5SoundStreamHandlerBase* GetStreamHandler() const { return m_streamHandler.get(); }
    // Refuses a ratio above 1; otherwise SetVolume of its power in decibels.
    bool SetVolumeLinear(float ratio);

protected:
    // The volume callback's share for this handle (0 without one).
    float CallbackShare();

    int32_t m_referenceCount = 0;
    uint32_t m_playState = VX5SoundPlayStopped;
    bool m_is3D;
    std::wstring m_name;
    std::list<std::unique_ptr<VX5SoundActionBase>> m_actions;
    uint32_t m_actionResult = 1;
    VX5SoundVolumeCallback m_volumeCallback = nullptr;
    void* m_volumeCallbackContext = nullptr;
    float m_volume = 0.0f;
    std::unique_ptr<VX5SoundStreamHandlerBase> m_streamHandler;
};

// RMObjectSoundLayer: the strands of an object sound: looping, periodic and queued layers that play sound groups for the granted sources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMObjectSound;
class RMObjectSoundInstance;
class RMObjectSoundPlayback;
class RMSoundGroup;
class VX5ConfigNode;
class VX5SoundHandleBase;
class VX5SoundManager;
class VX5SoundStreamHandlerBase;
struct RMObjectSoundRequest;

// Where a layer's sound is heard: at the emitter, beside the line of sight, or (periodic layers
// only) unplaced on the low-frequency speaker.
enum RMObjectSoundLayerPosition : int32_t
{
    RMObjectSoundLayerAtEmitter = 0,
    RMObjectSoundLayerLeft = 1,
    RMObjectSoundLayerRight = 2,
    RMObjectSoundLayerSub = 3,
};

/*
 What every layer shares: its name and class (for muting), detail level, position, limits, sound
 groups (the designer's, in file order) and required layer bits, and the choice of a group for a
 source by its remaining size. A layer without groups never plays. Owned by its object sound.
 Main thread only.
*/
class RMObjectSoundLayerBase
{
public:
    enum Kind : int32_t
    {
        KindBase = 0,
        KindLooping = 1,
        KindPeriodic = 2,
        KindQueued = 3,
    };

    RMObjectSoundLayerBase(RMApp* application, RMObjectSound* owner, Kind kind);
    RMObjectSoundLayerBase(const RMObjectSoundLayerBase&) = delete;
    RMObjectSoundLayerBase& operator=(const RMObjectSoundLayerBase&) = delete;
    virtual ~RMObjectSoundLayerBase() = default;

    // The keys every layer has: 1, or 0 without a node. Raises VX5Exception "Uknown sound detail
    // level when parsing env sound layer: <text>", "Unrecognized object sound layer: <text>" and
    // what the group look-up raises.
    virtual int32_t Load(VX5ConfigNode* node, bool reload);
    // Lets the layer start or keep a sound for the instance (layer index i); the base serves the
    // looping and periodic layers.
    virtual bool TryPlay(RMObjectSoundInstance& instance, size_t index);
    virtual bool Play(RMObjectSoundInstance& instance, RMSoundGroup& group, bool flag) = 0;
    virtual bool IsStillPlaying(RMObjectSoundInstance& instance, RMObjectSoundPlayback& playback) = 0;
    // Stops, fades or lets play the playback's sound and gives its handle back.
    virtual void Release(RMObjectSoundPlayback& playback) = 0;
    // Whether the layer's playbacks must be claimed again at every update.
    virtual bool ReclaimEachUpdate() const { return true; }
    virtual bool PlaysWholeSounds() const { return !m_stream; }

    // "left" 1, "right" 2, "sub" 3 ignoring case; 0 for anything else.
    static RMObjectSoundLayerPosition PositionFromName(const std::string& name);
    // Enabled while "AdvancedSoundDetail" is at least the layer's minimum detail level.
    void UpdateEnabled();
    // One playback fewer (the object sound removed one).
    void PlaybackRemoved()
    {
        if (m_soundsPlaying > 0)
            --m_soundsPlaying;
    }

    Kind GetKind() const { return m_kind; }
    RMObjectSound* GetOwner() const { return m_owner; }
    RMObjectSoundLayerPosition GetPosition() const { return m_position; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetClass() const { return m_class; }
    const std::vector<RMSoundGroup*>& GetSoundGroups() const { return m_soundGroups; }
    bool IsEnabled() const { return m_enabled; }
    bool IsMuted() const { return m_muted; }
    void SetMuted(bool muted) { m_muted = muted; }
    int32_t GetMinDetailLevel() const { return m_minDetailLevel; }
    int32_t GetMaxSoundsPlaying() const { return m_maxSoundsPlaying; }
    int32_t GetSoundsPlaying() const { return m_soundsPlaying; }
    bool IsStream() const { return m_stream; }
    uint32_t GetLayerFlags() const { return m_layerFlags; }

protected:
    // The first steps of a start: a playback for the group's emitter (ResolveTarget of the
    // instance's object while it lives); null without an emitter.
    std::unique_ptr<RMObjectSoundPlayback> NewPlayback(RMObjectSoundInstance& instance, RMSoundGroup& group) const;
    // The last steps: the playback takes the handle (null: the start fails and the playback is
    // gone), a placed one gets the playback's update callback and no DirectSound distance
    // attenuation; appended to the instance, one sound more playing.
    RMObjectSoundPlayback* AttachPlayback(RMObjectSoundInstance& instance,
                                          std::unique_ptr<RMObjectSoundPlayback> playback, VX5SoundHandleBase* handle,
                                          VX5SoundStreamHandlerBase* streamHandler, bool placed);
    // The context of the object-sound volume callback: the designer.
    void* VolumeContext() const;
    // The manager's sound index that the group picks, or -1 when there is none.
    int32_t PickSoundIndex(const RMSoundGroup& group) const;
    // True when the manager has made a buffer in this frame: then nothing new starts.
    bool BufferMadeThisFrame() const;
    bool AtSoundLimit() const { return m_maxSoundsPlaying != 0 && m_soundsPlaying >= m_maxSoundsPlaying; }
    VX5SoundManager* Sounds() const;
    // The sound clock, 0 without a manager.
    uint32_t Now() const;
    // "Object sound '<type>' layer '<name>'", the owner named in errors of values.
    std::string Describe() const;

    RMObjectSoundLayerPosition m_position = RMObjectSoundLayerAtEmitter;
    Kind m_kind;
    RMApp* m_application;
    RMObjectSound* m_owner;
    bool m_muted = false;
    std::string m_name;
    std::string m_class;
    std::vector<RMSoundGroup*> m_soundGroups;
    bool m_enabled = true;
    int32_t m_minDetailLevel = 1;
    int32_t m_maxSoundsPlaying = 0;
    int32_t m_soundsPlaying = 0;
    bool m_stream = false;
    uint32_t m_layerFlags = 0;
};

// Keeps a looping sound running while its source makes the sound (100 ms ahead, a 5 s window);
// streamed from its file in one-second chunks with "stream". Released by a fade of
// "fadeouttime" ms and a stop.
class RMObjectSoundLayerLooping : public RMObjectSoundLayerBase
{
public:
    RMObjectSoundLayerLooping(RMApp* application, RMObjectSound* owner)
        : RMObjectSoundLayerBase(application, owner, KindLooping)
    {
    }

    // Also "fadeouttime"; a negative one raises VX5Exception.
    int32_t Load(VX5ConfigNode* node, bool reload) override;
    bool Play(RMObjectSoundInstance& instance, RMSoundGroup& group, bool flag) override;
    bool IsStillPlaying(RMObjectSoundInstance& instance, RMObjectSoundPlayback& playback) override;
    void Release(RMObjectSoundPlayback& playback) override;

    uint32_t GetFadeOutTime() const { return m_fadeOutTime; }

private:
    uint32_t m_fadeOutTime = 500;
};

// Plays single sounds one random period apart, pushed onto the "edge" grid; with "stream" all of
// them are mixed, half a chunk ahead, into one queued memory stream (on the low-frequency
// speaker for "sub").
class RMObjectSoundLayerPeriodic : public RMObjectSoundLayerBase
{
public:
    // The streams' chunks: one second of mono 16-bit sound at 44,100 Hz.
    static constexpr uint32_t StreamChunk = 88200;

    RMObjectSoundLayerPeriodic(RMApp* application, RMObjectSound* owner)
        : RMObjectSoundLayerBase(application, owner, KindPeriodic)
    {
    }

    // Also "edge", "edgeoffset", "minperiod", "maxperiod" and "shareperiodbetweeninstances";
    // negative times raise VX5Exception.
    int32_t Load(VX5ConfigNode* node, bool reload) override;
    bool Play(RMObjectSoundInstance& instance, RMSoundGroup& group, bool flag) override;
    bool IsStillPlaying(RMObjectSoundInstance& instance, RMObjectSoundPlayback& playback) override;
    void Release(RMObjectSoundPlayback& playback) override;

    // Fills the playback's stream up to half a chunk ahead of the clock; false when it already was.
    bool ScheduleStream(RMObjectSoundPlayback& playback);
    // The start of a single sound for the clock: a period ahead, then onto the next grid step.
    uint32_t ScheduledStart(uint32_t clock);

    uint32_t GetEdge() const { return m_edge; }
    uint32_t GetEdgeOffset() const { return m_edgeOffset; }
    uint32_t GetMinPeriod() const { return m_minPeriod; }
    uint32_t GetMaxPeriod() const { return m_maxPeriod; }
    bool SharesPeriod() const { return m_sharePeriod; }

private:
    // Minimum period plus a random part below (maximum - minimum); none when they are equal or
    // the maximum is below the minimum.
    uint32_t RandomPeriod() const;
    // The next multiple of the edge after t (t on the grid moves one step on); t without an edge.
    uint64_t OntoGrid(uint64_t t) const;

    uint32_t m_edge = 0;
    uint32_t m_edgeOffset = 0;
    uint32_t m_minPeriod = 1000;
    uint32_t m_maxPeriod = 1000;
    bool m_sharePeriod = false;
    uint32_t m_sharedLastStart = 0;
};

// Plays the one-shot requests of its sources that are due within 500 ms, each at its start time
// with the request's window, dropping those that come too many or too close together.
class RMObjectSoundLayerQueued : public RMObjectSoundLayerBase
{
public:
    // How far ahead of the clock a request is handled.
    static constexpr uint32_t DueAhead = 500;

    RMObjectSoundLayerQueued(RMApp* application, RMObjectSound* owner)
        : RMObjectSoundLayerBase(application, owner, KindQueued)
    {
    }

    // Also "mintimesincelastqueue"; a negative one raises VX5Exception.
    int32_t Load(VX5ConfigNode* node, bool reload) override;
    bool TryPlay(RMObjectSoundInstance& instance, size_t index) override;
    bool Play(RMObjectSoundInstance&, RMSoundGroup&, bool) override { return false; }
    bool IsStillPlaying(RMObjectSoundInstance&, RMObjectSoundPlayback&) override { return false; }
    void Release(RMObjectSoundPlayback& playback) override;
    bool ReclaimEachUpdate() const override { return false; }
    bool PlaysWholeSounds() const override { return true; }
    bool PlayRequest(RMObjectSoundInstance& instance, const RMObjectSoundRequest& request);

    uint32_t GetMinTimeSinceLastQueue() const { return m_minTimeSinceLastQueue; }
    uint32_t GetLastQueuedStart() const { return m_lastQueuedStart; }

private:
    uint32_t m_lastQueuedStart = 0;
    uint32_t m_minTimeSinceLastQueue = 0;
};

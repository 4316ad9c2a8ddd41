// RMObjectSoundLayer: reading the object sound layers and starting, keeping and releasing their sounds.
#include "game/sound/RMObjectSoundLayer.h"

#include "game/app/RMApp.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundDefinitionValues.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "game/world/RMSoundKeys.h"
#include "game/world/RMWorldObject.h"
#include "platform/PlatformSoundTypes.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundActionFade.h"
#include "vx5/Sound/VX5SoundActionPlay.h"
#include "vx5/Sound/VX5SoundActionStop.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/Sound/VX5SoundStreamFileHandler.h"
#include "vx5/Sound/VX5SoundStreamQueuedMemHandler.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Looping sounds begin at this level and stay there until the owner's update sets their real
// volume; released loops and streams fade down to it.
constexpr float Silence = -80.0f;
// Below this level at half its distance a source is too faint to start a sound for.
constexpr float FaintLevel = -40.0f;
// A looping sound starts this far ahead of the clock and may start this late.
constexpr uint32_t LoopLead = 100;
constexpr uint32_t LoopWindow = 5000;
// How late a single periodic sound may start.
constexpr uint32_t PeriodicWindow = 200;
// The fade of a released periodic stream.
constexpr uint32_t StreamFadeOut = 1000;
// The gap between two sounds of a stream without a period, on a grid.
constexpr uint32_t StreamGap = 50;
// At most this many sounds are scheduled into a stream at once: the schedule always ends even
// when a large negative edge offset undoes the period.
constexpr uint32_t MaxScheduledAtOnce = 256;
// The low-frequency speaker of a "sub" stream.
constexpr uint32_t SubChannelMask = 8;

// The current child's text; empty without one.
std::string ChildText(const VX5ConfigNode& node)
{
    std::string text;
    node.ReadChildString(text);
    return text;
}

// The fields have to agree with each other: one channel of 16 bits is 2 bytes a sample, and 44100
// samples of 2 bytes make 88200 bytes a second. ScheduleStream divides by that rate to turn a
// chunk size into milliseconds. The 22 is the size of the extensible part that follows the basic
// wave format.
PlatformWaveFormat PeriodicStreamFormat(bool sub)
{
    PlatformWaveFormat format;
    format.formatTag = PlatformWaveFormat::TagExtensible;
    format.channels = 1;
    format.samplesPerSec = 44100;
    format.avgBytesPerSec = 88200;
    format.blockAlign = 2;
    format.bitsPerSample = 16;
    format.validBitsPerSample = 16;
    format.extensionSize = 22;
    format.channelMask = sub ? SubChannelMask : 0;
    format.subFormat = PlatformSubFormatPCM;
    return format;
}

// A request without a group of its own is printed as "unknown", although PlayRequest would fall
// back to the layer's first group for it.
void PrintDrop(uint32_t startTime, const RMSoundGroup* group, const char* reason)
{
    const std::string line = group != nullptr
                                 ? VX5FormatString("%d dropping queue. %s %s\n", static_cast<int32_t>(startTime), reason,
                                                   group->GetName().c_str())
                                 : VX5FormatString("%d dropping unknown queue. %s\n", static_cast<int32_t>(startTime),
                                                   reason);
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}
} // namespace

// ---- The base ----

RMObjectSoundLayerBase::RMObjectSoundLayerBase(RMApp* application, RMObjectSound* owner, Kind kind)
    : m_kind(kind), m_application(application), m_owner(owner)
{
}

// Text that matches none of the three names, the empty text included, means "at the emitter" and
// raises nothing.
RMObjectSoundLayerPosition RMObjectSoundLayerBase::PositionFromName(const std::string& name)
{
    if (VX5StringEqualsNoCase(name, "left"))
        return RMObjectSoundLayerLeft;
    if (VX5StringEqualsNoCase(name, "right"))
        return RMObjectSoundLayerRight;
    if (VX5StringEqualsNoCase(name, "sub"))
        return RMObjectSoundLayerSub;
    return RMObjectSoundLayerAtEmitter;
}

// The text uses m_name, so the Load of each kind sets the name before it reads its own keys;
// otherwise their errors would show a nameless layer.
std::string RMObjectSoundLayerBase::Describe() const
{
    return VX5FormatString("Object sound '%s' layer '%s'", RMObjectSoundTypeName(m_owner->GetType()), m_name.c_str());
}

// A missing key leaves its member as it was. Sound groups and flag bits are added to what the
// layer already holds, not put in its place.
int32_t RMObjectSoundLayerBase::Load(VX5ConfigNode* node, bool reload)
{
    if (node == nullptr)
        return 0;
    m_name = node->GetAttribute("name");
    m_class = node->GetAttribute("class");
    if (node->FirstChild("mindetaillevel"))
        m_minDetailLevel = RMReadSoundDetailLevel(*node);
    if (node->FirstChild("pos"))
        m_position = PositionFromName(ChildText(*node));
    if (node->FirstChild("maxsoundsplaying"))
        node->ReadChildInts(&m_maxSoundsPlaying, 1);
    if (node->FirstChild("stream"))
        node->ReadChildBool(m_stream);
    // The lookups above have moved the node's current child, so each walk with NextChild starts
    // from a fresh Rewind. The order of the groups in the node matters: TryPlay takes the first
    // one that fits, and a queued request without a group takes the front one.
    node->Rewind();
    while (node->NextChild("soundgroup"))
    {
        RMSoundDesigner* designer = m_owner->GetDesigner();
        if (designer == nullptr)
            VX5_THROW(VX5Exception, Describe() + ": there is no sound designer for its sound groups.");
        if (RMSoundGroup* group = designer->FindSoundGroup(*node->CurrentChild(), reload).Get())
            m_soundGroups.push_back(group);
    }
    node->Rewind();
    while (node->NextChild("flags"))
    {
        const VX5ConfigNode* flags = node->CurrentChild();
        // One node can list several names and several nodes can follow each other; their bits are
        // joined. Cavalry (32) and Forest (256) give 288. An unknown name raises the exception of
        // LayerTypeFromName.
        for (uint32_t i = 0; i < flags->GetValueCount(); ++i)
        {
            std::string name;
            if (flags->ReadValueAt(i, &name, VX5ValueKindString, 0))
                m_layerFlags |= RMObjectSound::LayerTypeFromName(name);
        }
    }
    // A layer loaded by a later reload must not wait for the detail setting to change.
    UpdateEnabled();
    return 1;
}

// Without an application the detail counts as 0, so a layer that asks for level 1 or more is then
// disabled.
void RMObjectSoundLayerBase::UpdateEnabled()
{
    const int32_t detail = m_application != nullptr ? static_cast<int32_t>(m_application->GetSettings().advancedSoundDetail) : 0;
    m_enabled = detail >= m_minDetailLevel;
}

VX5SoundManager* RMObjectSoundLayerBase::Sounds() const
{
    return m_application != nullptr ? m_application->GetSoundManager() : nullptr;
}

uint32_t RMObjectSoundLayerBase::Now() const
{
    const VX5SoundManager* sounds = Sounds();
    return sounds != nullptr ? sounds->GetTime() : 0;
}

// The count belongs to the sound manager, so a buffer made for one layer holds back new sounds of
// the others until the next frame. Sounds that already play are not affected, because TryPlay
// claims them before it asks.
bool RMObjectSoundLayerBase::BufferMadeThisFrame() const
{
    const VX5SoundManager* sounds = Sounds();
    return sounds != nullptr && sounds->GetBuffersCreatedThisFrame() > 0;
}

// Handed to the handles together with RMSoundDesigner::ObjectSoundVolume as the context of that
// callback; it can be null when there is no designer.
void* RMObjectSoundLayerBase::VolumeContext() const
{
    return m_owner->GetDesigner();
}

// Returns -1 when there is no sound manager, when the group picks nothing and when the pick lies
// beyond the manager's sounds. A result of 0 or more therefore also tells the caller that Sounds()
// is not null.
int32_t RMObjectSoundLayerBase::PickSoundIndex(const RMSoundGroup& group) const
{
    const VX5SoundManager* sounds = Sounds();
    const int32_t index = group.PickSound();
    return sounds != nullptr && index >= 0 && static_cast<size_t>(index) < sounds->GetSoundCount() ? index : -1;
}

// The emitter is what the object resolves to for this sound type, which need not be the object
// itself. The playback is not yet in the instance's list nor counted in m_soundsPlaying, so a
// caller that fails later can simply let it go. Null when the object has left its world list or
// resolves to nothing.
std::unique_ptr<RMObjectSoundPlayback> RMObjectSoundLayerBase::NewPlayback(RMObjectSoundInstance& instance,
                                                                           RMSoundGroup& group) const
{
    if (!instance.IsLive())
        return nullptr;
    RMWorldObject* emitter = instance.GetObject()->ResolveTarget(static_cast<uint32_t>(m_owner->GetType()), 0);
    if (emitter == nullptr)
        return nullptr;
    return std::make_unique<RMObjectSoundPlayback>(const_cast<RMObjectSoundLayerBase*>(this), &group, emitter,
                                                   emitter->GetWorldListLink());
}

// The only place where a playback enters the instance's list and the layer's count, so both grow
// together. The caller's reference on the handle passes to the playback. With a null playback or
// handle nothing is changed and null is returned.
RMObjectSoundPlayback* RMObjectSoundLayerBase::AttachPlayback(RMObjectSoundInstance& instance,
                                                              std::unique_ptr<RMObjectSoundPlayback> playback,
                                                              VX5SoundHandleBase* handle,
                                                              VX5SoundStreamHandlerBase* streamHandler, bool placed)
{
    if (playback == nullptr || handle == nullptr)
        return nullptr;
    playback->SetHandle(handle, streamHandler);
    if (placed && handle->Is3D())
    {
        auto* handle3D = static_cast<VX5SoundHandle3D*>(handle);
        // The callback keeps a raw pointer to the playback. Moving the unique_ptr into the list
        // below does not move the object, so the pointer holds until the playback is destroyed,
        // which clears the handle's callbacks first.
        handle3D->SetUpdateCallback(&RMObjectSoundPlayback::UpdatePosition, playback.get());
        // The group's rolloff carries the distance; DirectSound must attenuate nothing.
        if (PlatformSound3DBuffer* buffer = handle3D->Get3DBuffer())
        {
            // DirectSound weakens a sound only beyond its minimum distance, and this one is larger
            // than the distances of the world.
            buffer->SetMinDistance(1e9f);
            buffer->SetMaxDistance(0.0f);
        }
    }
    instance.GetPlaybacks().push_back(std::move(playback));
    ++m_soundsPlaying;
    return instance.GetPlaybacks().back().get();
}

// One pass covers a share of the instance's size with one group, and the owner repeats it while
// size is left. Take size 10 and the groups A (min 6, max 8) and B (min 1, max 3). The first pass
// picks A and used becomes 8; with 2 left A no longer fits, so B is picked and used becomes 11;
// with -1 left nothing fits and the result is false.
bool RMObjectSoundLayerBase::TryPlay(RMObjectSoundInstance& instance, size_t index)
{
    if (m_soundGroups.empty() || index >= instance.GetUsedPerLayer().size())
        return false;
    float& used = instance.GetUsedPerLayer()[index];
    const float remaining = instance.GetSize() - used;
    const auto fits = std::find_if(m_soundGroups.begin(), m_soundGroups.end(),
                                   [remaining](const RMSoundGroup* g) { return !(g->GetMinSize() > remaining); });
    if (fits == m_soundGroups.end())
        return false;
    RMSoundGroup& group = **fits;
    // Half the distance makes the test generous: a source 200 away is judged as if it were 100
    // away. A level of exactly -40 is already too faint.
    const float distance = m_owner->DistanceToListener(instance, &group, nullptr) * 0.5f;
    if (!(group.VolumeAt(distance) > FaintLevel))
        return false;
    // A running sound of the same group is preferred to a new one. IsStillPlaying comes last in
    // the condition because the periodic layer also refills its stream there, which must happen
    // only for a playback that matches. A muted layer claims nothing, so its playbacks stay
    // unclaimed.
    if (!m_muted)
        for (const std::unique_ptr<RMObjectSoundPlayback>& playback : instance.GetPlaybacks())
            if (!playback->IsClaimed() && playback->GetHandle() != nullptr && playback->GetLayer() == this &&
                playback->GetSoundGroup() == &group && IsStillPlaying(instance, *playback))
            {
                // A claimed playback is skipped by the next passes, so one sound cannot cover two
                // shares of the size.
                playback->SetClaimed(true);
                used += group.GetMaxSize();
                return true;
            }
    // Asked only after the search above, so a layer at its limit still keeps the sounds it has.
    if (AtSoundLimit() || BufferMadeThisFrame() || m_muted)
        return false;
    if (!Play(instance, group, false))
        return false;
    // Counted only after a successful start; a failed Play leaves the share open for a later
    // update.
    used += group.GetMaxSize();
    return true;
}

// ---- The looping layer ----

int32_t RMObjectSoundLayerLooping::Load(VX5ConfigNode* node, bool reload)
{
    if (node == nullptr)
        return 0;
    // The errors of the kind's own keys name the layer.
    m_name = node->GetAttribute("name");
    if (node->FirstChild("fadeouttime"))
        m_fadeOutTime = RMReadMilliseconds(*node, Describe(), "fadeouttime", m_fadeOutTime);
    return RMObjectSoundLayerBase::Load(node, reload);
}

// Starts one endless sound, from a buffer or, for a streaming layer, from its file. Everything
// that can fail is tried before the playback is attached, so a false result leaves the instance
// and the count unchanged.
bool RMObjectSoundLayerLooping::Play(RMObjectSoundInstance& instance, RMSoundGroup& group, bool)
{
    VX5SoundManager* sounds = Sounds();
    const int32_t index = PickSoundIndex(group);
    // This also covers a missing sound manager, which is why sounds is used below without a check.
    if (index < 0)
        return false;
    VX5Sound* sound = sounds->GetSoundByIndex(static_cast<uint32_t>(index), true);
    std::unique_ptr<RMObjectSoundPlayback> playback = NewPlayback(instance, group);
    if (sound == nullptr || playback == nullptr)
        return false;
    VX5SoundHandleBase* handle = nullptr;
    VX5SoundStreamHandlerBase* stream = nullptr;
    if (!m_stream)
        handle = sounds->CreateHandle3D(static_cast<uint32_t>(index), &RMSoundDesigner::ObjectSoundVolume,
                                        VolumeContext(), L"");
    else
    {
        try
        {
            stream = new VX5SoundStreamFileHandler(sound->GetPath(), RMObjectSoundLayerPeriodic::StreamChunk);
        }
        catch (const VX5Exception& error)
        {
            // A missing file silences this source; the game goes on.
            VX5WriteLog(Describe() + ": " + VX5ToNarrow(error.GetMessage()));
            return false;
        }
        // From here on the handle owns the stream handler; the playback only keeps a pointer to
        // it.
        handle = sounds->CreateStreamHandle3D(stream, &RMSoundDesigner::ObjectSoundVolume, VolumeContext(), L"");
    }
    RMObjectSoundPlayback* started = AttachPlayback(instance, std::move(playback), handle, stream, true);
    if (started == nullptr)
        return false;
    // Set before the play action is queued, so the loop does not burst in at full level before the
    // owner's update has worked out its volume.
    handle->SetVolume(Silence);
    handle->Think(0.0f);
    // At clock 20000 the start is set for 20100 and may come as late as 25100.
    handle->AddAction(new VX5SoundActionPlay(handle, true, sounds->GetTime() + LoopLead, LoopWindow, true));
    return true;
}

// A loop that still waits for its start counts as playing, because its queued action keeps the
// handle busy. Otherwise TryPlay could start a second loop during the lead time.
bool RMObjectSoundLayerLooping::IsStillPlaying(RMObjectSoundInstance&, RMObjectSoundPlayback& playback)
{
    return playback.IsHandleBusy();
}

// Lets go of the sound without cutting it off: a loop that plays is faded and then stopped, one
// that has not begun loses its play action and is stopped at once. The layer's count is not
// touched here. A second call finds no handle and does nothing.
void RMObjectSoundLayerLooping::Release(RMObjectSoundPlayback& playback)
{
    VX5SoundHandleBase* handle = playback.GetHandle();
    if (handle == nullptr)
        return;
    handle->ClearActions();
    if (handle->GetPlayState() == VX5SoundPlayPlaying)
    {
        const uint32_t now = Now();
        handle->AddAction(new VX5SoundActionFade(handle, Silence, now, now + m_fadeOutTime));
        handle->AddAction(new VX5SoundActionStop(handle, 0));
    }
    else
        handle->Stop();
    // With false the fade and stop just queued stay on the handle and still run after the playback
    // has forgotten it.
    playback.DropHandle(false);
}

// ---- The periodic layer ----

int32_t RMObjectSoundLayerPeriodic::Load(VX5ConfigNode* node, bool reload)
{
    if (node == nullptr)
        return 0;
    m_name = node->GetAttribute("name");
    // Built once the name is known and used in the errors of the four time keys below.
    const std::string owner = Describe();
    if (node->FirstChild("edge"))
        m_edge = RMReadMilliseconds(*node, owner, "edge", m_edge);
    if (node->FirstChild("edgeoffset"))
        m_edgeOffset = RMReadMilliseconds(*node, owner, "edgeoffset", m_edgeOffset);
    if (node->FirstChild("minperiod"))
        m_minPeriod = RMReadMilliseconds(*node, owner, "minperiod", m_minPeriod);
    if (node->FirstChild("maxperiod"))
        m_maxPeriod = RMReadMilliseconds(*node, owner, "maxperiod", m_maxPeriod);
    if (node->FirstChild("shareperiodbetweeninstances"))
        node->ReadChildBool(m_sharePeriod);
    return RMObjectSoundLayerBase::Load(node, reload);
}

// The maximum itself is not reached: 2000 and 5000 give 2000 to 4999. A maximum at or below the
// minimum gives the minimum and keeps the modulo away from zero. With both at 0 the result is 0,
// which ScheduleStream takes as "no period".
uint32_t RMObjectSoundLayerPeriodic::RandomPeriod() const
{
    const uint32_t spread = m_maxPeriod > m_minPeriod ? static_cast<uint32_t>(VX5Rand()) % (m_maxPeriod - m_minPeriod) : 0;
    return m_minPeriod + spread;
}

// Moves on to the next grid line, even from a time that already lies on one: with an edge of 500,
// 1200 becomes 1500 and 1500 becomes 2000. An edge of 0 means no grid.
uint64_t RMObjectSoundLayerPeriodic::OntoGrid(uint64_t t) const
{
    return m_edge > 0 ? (t / m_edge + 1) * m_edge : t;
}

// For a single sound: clock 10000, a period of 2300 and an edge of 500 give 12300 and then 12500.
// The edge offset applies to streams only.
uint32_t RMObjectSoundLayerPeriodic::ScheduledStart(uint32_t clock)
{
    return static_cast<uint32_t>(OntoGrid(static_cast<uint64_t>(clock) + RandomPeriod()));
}

// Queues sounds into the playback's stream until the last start reaches the horizon. False means
// that nothing was scheduled: no queued-memory handler, no manager, or a schedule that already
// reaches far enough. Play, IsStillPlaying and later updates can therefore call it as often as
// they like.
bool RMObjectSoundLayerPeriodic::ScheduleStream(RMObjectSoundPlayback& playback)
{
    auto* handler = dynamic_cast<VX5SoundStreamQueuedMemHandler*>(playback.GetStreamHandler());
    VX5SoundManager* sounds = Sounds();
    if (handler == nullptr || sounds == nullptr || handler->GetFormat().avgBytesPerSec == 0)
        return false;
    const uint64_t clock = sounds->GetTime();
    // The mixer takes sounds out of the queue once it has written them, a chunk ahead of the
    // schedule's horizon, so the queue alone would forget the last start and begin again at the
    // clock at every update; the playback remembers it.
    uint64_t last = m_sharePeriod ? m_sharedLastStart
                                  : std::max(playback.GetLastStreamStart(),
                                             handler->GetQueue().empty() ? 0 : handler->GetQueue().back().startTime);
    // Half a chunk ahead of the clock. A chunk of 88200 bytes at 88200 bytes a second lasts 1000
    // ms, so the horizon would be the clock plus 500. The product is made in 64 bits so that it
    // cannot overflow.
    const uint64_t horizon =
        clock + (static_cast<uint64_t>(handler->GetChunkSize()) * 1000 / handler->GetFormat().avgBytesPerSec) / 2;
    if (last >= horizon)
        return false;
    uint64_t t = 0;
    for (uint32_t scheduled = 0; scheduled < MaxScheduledAtOnce; ++scheduled)
    {
        // A start is not set before the clock, apart from the shift below. With clock 10000, no
        // grid and a period of 700, a last start of 9800 gives 10500, while one of 3000 gives
        // 10000 instead of filling up the past. Without a period but with an edge of 400, a last
        // start of 10000 becomes 10050 and then 10400.
        const uint64_t p = RandomPeriod();
        if (p > 0)
            t = OntoGrid(std::max(last + p, clock));
        else if (m_edge == 0)
            t = clock;
        else
            t = OntoGrid(std::max(last + StreamGap, clock));
        // Applied after the grid, so that starts scatter around its lines: an offset of 100 shifts
        // by -100 to 99. The sum is signed and held at 0, since a negative time would turn into a
        // huge unsigned one.
        if (m_edgeOffset > 0)
        {
            const int64_t shift = static_cast<int64_t>(static_cast<uint32_t>(VX5Rand()) % (2 * m_edgeOffset)) -
                                  static_cast<int64_t>(m_edgeOffset);
            t = static_cast<uint64_t>(std::max<int64_t>(static_cast<int64_t>(t) + shift, 0));
        }
        // When no sound can be picked the slot stays silent, but its time still counts as the last
        // start, so the schedule moves on.
        const int32_t index = PickSoundIndex(*playback.GetSoundGroup());
        if (index >= 0)
            handler->Enqueue(t, sounds->GetSoundByIndex(static_cast<uint32_t>(index), true));
        // Compared before last is overwritten. A negative shift can put t at or before the
        // previous start, and the loop then ends for this update.
        const bool advanced = t > last;
        last = t;
        playback.SetLastStreamStart(t);
        // With a shared period the sources of this layer take turns on one schedule: after one
        // source took 12000, the next start of another is reckoned from 12000 too.
        if (m_sharePeriod)
            m_sharedLastStart = static_cast<uint32_t>(t);
        // Without a period and a grid every sound would land on the clock itself: one is enough.
        if (t >= horizon || (p == 0 && m_edge == 0) || !advanced)
            break;
    }
    return true;
}

bool RMObjectSoundLayerPeriodic::Play(RMObjectSoundInstance& instance, RMSoundGroup& group, bool)
{
    VX5SoundManager* sounds = Sounds();
    if (sounds == nullptr)
        return false;
    // A further pass for the same group adds sounds to the stream already claimed instead of
    // opening a second one. Once that stream is scheduled up to its horizon the result is false,
    // and TryPlay counts no further size for it.
    if (m_stream)
        for (const std::unique_ptr<RMObjectSoundPlayback>& playback : instance.GetPlaybacks())
            if (playback->IsClaimed() && playback->GetLayer() == this && playback->GetSoundGroup() == &group)
                return ScheduleStream(*playback);
    std::unique_ptr<RMObjectSoundPlayback> playback = NewPlayback(instance, group);
    if (playback == nullptr)
        return false;
    // A "sub" stream is a 2-D sound sent to the low-frequency speaker. It has no place in the
    // world, so it is attached without the position callback.
    const bool sub = m_position == RMObjectSoundLayerSub;
    VX5SoundHandleBase* handle = nullptr;
    VX5SoundStreamHandlerBase* stream = nullptr;
    if (m_stream)
    {
        auto* queued = new VX5SoundStreamQueuedMemHandler(PeriodicStreamFormat(sub), StreamChunk);
        stream = queued;
        // Filled before the handle writes its first chunk.
        playback->SetHandle(nullptr, stream);
        // ScheduleStream finds the handler through the playback, hence the SetHandle with a null
        // handle before it. The result does not matter here: under a shared period the schedule
        // may already be full, and the stream then starts empty and is filled at a later update.
        ScheduleStream(*playback);
        if (sub)
            handle = sounds->CreateStreamHandle2D(stream, &RMSoundDesigner::ObjectSoundVolume, VolumeContext(),
                                                  SubChannelMask, L"");
        else
            handle = sounds->CreateStreamHandle3D(stream, &RMSoundDesigner::ObjectSoundVolume, VolumeContext(), L"");
    }
    else
    {
        const int32_t index = PickSoundIndex(group);
        if (index < 0)
            return false;
        handle = sounds->CreateHandle3D(static_cast<uint32_t>(index), &RMSoundDesigner::ObjectSoundVolume,
                                        VolumeContext(), L"");
    }
    RMObjectSoundPlayback* started = AttachPlayback(instance, std::move(playback), handle, stream, !sub);
    if (started == nullptr)
        return false;
    handle->Think(0.0f);
    // The stream's handle runs on without end and carries the queued sounds at their times, while
    // a single sound gets one play action at its random start.
    if (m_stream)
        handle->Loop();
    else
        handle->AddAction(new VX5SoundActionPlay(handle, false, ScheduledStart(sounds->GetTime()), PeriodicWindow, true));
    return true;
}

// For a stream this check is also the refill that keeps the schedule ahead of the clock. A single
// sound counts only while it has an action queued; after that TryPlay no longer claims it and can
// schedule the next one, even if the first is still heard.
bool RMObjectSoundLayerPeriodic::IsStillPlaying(RMObjectSoundInstance&, RMObjectSoundPlayback& playback)
{
    VX5SoundHandleBase* handle = playback.GetHandle();
    if (handle == nullptr || handle->IsFinished())
        return false;
    if (!m_stream)
        return handle->HasActions();
    if (playback.GetStreamHandler() == nullptr)
        return false;
    // The result is ignored, because a stream with nothing to add is still playing.
    ScheduleStream(playback);
    return true;
}

void RMObjectSoundLayerPeriodic::Release(RMObjectSoundPlayback& playback)
{
    VX5SoundHandleBase* handle = playback.GetHandle();
    if (handle == nullptr)
        return;
    // A single sound whose start has not come yet loses its play action here and stays unheard.
    handle->ClearActions();
    handle->ClearVolumeCallback();
    if (handle->IsStream())
    {
        if (handle->GetPlayState() == VX5SoundPlayPlaying)
        {
            const uint32_t now = Now();
            handle->AddAction(new VX5SoundActionFade(handle, Silence, now, now + StreamFadeOut));
            handle->AddAction(new VX5SoundActionStop(handle, 0));
        }
        else
            handle->Stop();
    }
    // A single sound that has begun plays to its end.
    playback.DropHandle(false);
}

// ---- The queued layer ----

int32_t RMObjectSoundLayerQueued::Load(VX5ConfigNode* node, bool reload)
{
    if (node == nullptr)
        return 0;
    m_name = node->GetAttribute("name");
    if (node->FirstChild("mintimesincelastqueue"))
        m_minTimeSinceLastQueue =
            RMReadMilliseconds(*node, Describe(), "mintimesincelastqueue", m_minTimeSinceLastQueue);
    return RMObjectSoundLayerBase::Load(node, reload);
}

// Works through the requests and ignores the size and the layer index, so it adds nothing to the
// used size. True means that a request was waiting or due, even if it was dropped; requests that
// have expired do not count.
bool RMObjectSoundLayerQueued::TryPlay(RMObjectSoundInstance& instance, size_t)
{
    const uint64_t now = Now();
    bool any = false;
    std::list<RMObjectSoundRequest>& requests = instance.GetRequests();
    for (auto it = requests.begin(); it != requests.end();)
    {
        const RMObjectSoundRequest request = *it;
        // A request for 10000 with a lifetime of 400 is kept up to 10400 and removed without a
        // message at 10401. The sum is 64 bits wide, so late clock values do not wrap.
        if (now > static_cast<uint64_t>(request.startTime) + request.lifetime)
        {
            it = requests.erase(it);
            continue;
        }
        // Not due yet: the request stays in the list and is looked at again at the next pass.
        if (!(request.startTime < now + DueAhead))
        {
            any = true;
            ++it;
            continue;
        }
        any = true;
        // Of these cases only the buffer one leaves the request queued, so it gets another try in
        // a later frame while its lifetime lasts. A muted layer uses the request up without a
        // sound. With a minimum gap of 150 and a last start of 10000, a request for 10100 is
        // dropped and one for 10150 passes; one before 10000 is dropped by the first comparison,
        // as the unsigned difference would wrap.
        if (AtSoundLimit())
            PrintDrop(request.startTime, request.soundGroup, "Too Many Sounds.");
        else if (m_minTimeSinceLastQueue != 0 && (request.startTime < m_lastQueuedStart ||
                                                  request.startTime - m_lastQueuedStart < m_minTimeSinceLastQueue))
            PrintDrop(request.startTime, request.soundGroup, "Sounds too close together.");
        else if (BufferMadeThisFrame())
            return true;
        else if (!m_muted)
            PlayRequest(instance, request);
        // Reached whether or not PlayRequest succeeded; a sound that could not be started is not
        // tried again.
        it = requests.erase(it);
    }
    return any;
}

bool RMObjectSoundLayerQueued::PlayRequest(RMObjectSoundInstance& instance, const RMObjectSoundRequest& request)
{
    // The request's own group wins over the layer's; a layer without groups can thus still play
    // requests that bring one.
    RMSoundGroup* group = request.soundGroup != nullptr ? request.soundGroup
                                                        : (m_soundGroups.empty() ? nullptr : m_soundGroups.front());
    VX5SoundManager* sounds = Sounds();
    if (group == nullptr || sounds == nullptr)
        return false;
    std::unique_ptr<RMObjectSoundPlayback> playback = NewPlayback(instance, *group);
    const int32_t index = PickSoundIndex(*group);
    if (playback == nullptr || index < 0)
        return false;
    VX5SoundHandleBase* handle = sounds->CreateHandle3D(static_cast<uint32_t>(index), &RMSoundDesigner::ObjectSoundVolume,
                                                        VolumeContext(), L"");
    if (AttachPlayback(instance, std::move(playback), handle, nullptr, true) == nullptr)
        return false;
    handle->Think(0.0f);
    // The request's start and lifetime become the start and window of the play action, so a sound
    // that is due soon can be prepared before its moment.
    handle->AddAction(new VX5SoundActionPlay(handle, false, request.startTime, request.lifetime, request.catchUp));
    // Updated only after a sound was really queued, so dropped requests do not hold back the next
    // one. The maximum keeps the mark from moving back, and as it belongs to the layer the minimum
    // gap holds across its sources.
    m_lastQueuedStart = std::max(m_lastQueuedStart, request.startTime);
    return true;
}

void RMObjectSoundLayerQueued::Release(RMObjectSoundPlayback& playback)
{
    if (playback.GetHandle() == nullptr)
        return;
    // A request that has not begun is cancelled with its play action.
    playback.GetHandle()->ClearActions();
    // A queued sound that has begun plays to its end.
    playback.DropHandle(false);
}

// RMEnvSoundLayer: reading, positioning and playing the environment sounds and their layers.
#include "game/sound/RMEnvSoundLayer.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDefinitionValues.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Sound/VX5SoundActionPlay.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// How long a scheduled play may be late before it is dropped.
constexpr uint32_t LateWindow = 200;

// An unrecognised name gives 0, so OR-ing the result into the season bits changes nothing.
uint32_t SeasonFromName(const std::string& name)
{
    if (VX5StringEqualsNoCase(name, "spring"))
        return RMEnvSoundLayerBase::SeasonSpring;
    if (VX5StringEqualsNoCase(name, "summer"))
        return RMEnvSoundLayerBase::SeasonSummer;
    if (VX5StringEqualsNoCase(name, "winter"))
        return RMEnvSoundLayerBase::SeasonWinter;
    if (VX5StringEqualsNoCase(name, "global"))
        return RMEnvSoundLayerBase::SeasonGlobal;
    return 0;
}

// The current child's text value; empty without one.
std::string ChildText(const VX5ConfigNode& node)
{
    std::string text;
    node.ReadChildString(text);
    return text;
}

// The owner named in the errors of a sound's keys.
std::string OwnerOf(const std::string& sound)
{
    return "Environment sound '" + sound + "'";
}

// Null when there is no sound, application or manager; callers must test the result.
VX5SoundManager* SoundsOf(const RMEnvSound* sound)
{
    RMApp* application = sound != nullptr ? sound->GetApplication() : nullptr;
    return application != nullptr ? application->GetSoundManager() : nullptr;
}

// The application's designer is preferred, with the global instance as the fallback. Callers still
// test for null.
RMSoundDesigner* DesignerOf(const RMEnvSound* sound)
{
    RMApp* application = sound != nullptr ? sound->GetApplication() : nullptr;
    RMSoundDesigner* designer = application != nullptr ? application->GetSoundDesigner() : nullptr;
    return designer != nullptr ? designer : RMSoundDesigner::GetInstance();
}

// A plain function that carries the update callback into the virtual PlaceSound. The context must
// be the layer that registered it.
int32_t PlaceLayerSound(void* context, VX5SoundHandle3D* handle)
{
    return static_cast<RMEnvSoundLayerBase*>(context)->PlaceSound(handle) ? 1 : 0;
}
} // namespace

// ---- The layer base ----

RMEnvSoundLayerBase::~RMEnvSoundLayerBase()
{
    // Both subclasses already release in their own destructors, so this acts only if a handle is
    // still held here. The volume callback is cleared first because its context is this layer,
    // which is about to go.
    if (m_handle != nullptr)
    {
        m_handle->ClearVolumeCallback();
        m_handle->Release();
        m_handle = nullptr;
    }
}

// FirstChild both tests for a key and makes it the current child that the read helpers work on. A
// missing key leaves the member as it was, except for the rolloff, which is rebuilt on each call.
// Failures are reported by exception, not by the return value.
bool RMEnvSoundLayerBase::Load(VX5ConfigNode& node, bool reload)
{
    const std::string& sound = m_owner->GetName();
    if (node.FirstChild("mindetaillevel"))
        m_minDetailLevel = RMReadSoundDetailLevel(node);
    // Any text other than "3D", in either case, makes the layer 2-D.
    if (node.FirstChild("pos"))
        m_positional = VX5StringEqualsNoCase(ChildText(node), "3D");
    if (node.FirstChild("soundgroup"))
    {
        RMSoundDesigner* designer = DesignerOf(m_owner);
        if (designer == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Environment sound '%s': there is no sound designer for its "
                                                    "sound group.",
                                                    sound.c_str()));
        const RMSoundDesigner::SoundGroupLink group = designer->FindSoundGroup(*node.CurrentChild(), reload);
        // A look-up that finds nothing keeps the link the layer already has.
        if (group.IsValid())
            m_soundGroup = group;
    }
    // Emptied first so that a second Load does not append to the old curve or compare its first
    // height with the old last one.
    m_altRolloff.clear();
    m_maxRolloffHeight = 0.0f;
    node.Rewind();
    while (node.NextChild("altrolloff"))
    {
        float point[2] = {0.0f, 0.0f};
        RMReadFiniteFloats(node, OwnerOf(sound), "altrolloff", point, 2);
        // The evaluation walks the heights upwards from the ground.
        if (!m_altRolloff.empty() && point[0] < m_altRolloff.back().first)
            VX5_THROW(VX5Exception, VX5FormatString("Environment sound '%s': the heights of 'altrolloff' must rise.",
                                                    sound.c_str()));
        m_altRolloff.emplace_back(point[0], point[1]);
        // RMEnvSound::Parse collects this height into the altitude limit for its region search.
        m_maxRolloffHeight = std::max(m_maxRolloffHeight, point[0]);
    }
    // The walk over "altrolloff" has moved the node's child position, so it is rewound before the
    // next walk.
    node.Rewind();
    while (node.NextChild("flags"))
    {
        const VX5ConfigNode* flags = node.CurrentChild();
        for (uint32_t i = 0; i < flags->GetValueCount(); ++i)
        {
            std::string name;
            // Several "flags" nodes, each with several values, add up; a value that cannot be read
            // as a string is passed over.
            if (flags->ReadValueAt(i, &name, VX5ValueKindString, 0))
                m_seasons |= SeasonFromName(name);
        }
    }
    return true;
}

bool RMEnvSoundLayerBase::PlaceSound(VX5SoundHandle3D* handle)
{
    const VX5Vector& point = m_owner->GetCurrentPoint();
    // Map points are (world z, world x), so the components swap: map point (300, 700) becomes
    // world (700, 0, 300).
    if (handle != nullptr)
        handle->SetPosition(VX5Vector3D(point.y, 0.0f, point.x));
    return true;
}

float RMEnvSoundLayerBase::DebugLevel() const
{
    return m_handle != nullptr ? m_handle->GetVolume() : 0.0f;
}

// DebugLevel is virtual, so the figure depends on the layer: the looping one shows its faded
// level, the periodic one its distance and altitude level without the mix.
std::string RMEnvSoundLayerBase::GetDebugText()
{
    if (m_handle == nullptr)
        return std::string();
    std::string name;
    m_handle->GetName(name);
    return VX5FormatString("\n    %s (%.1fdB)", name.c_str(), static_cast<double>(DebugLevel()));
}

// Without an application the detail is 0, which is below the default minimum of 1.
int32_t RMEnvSoundLayerBase::SoundDetail() const
{
    RMApp* application = m_owner->GetApplication();
    return application != nullptr ? static_cast<int32_t>(application->GetSettings().advancedSoundDetail) : 0;
}

// The result is cached and Think reads only the cached flag, so this has to run again after the
// detail setting changes. Until the first call a layer counts as enabled.
void RMEnvSoundLayerBase::UpdateEnabled()
{
    m_enabled = SoundDetail() >= m_minDetailLevel;
}

bool RMEnvSoundLayerBase::CacheSoundGroup()
{
    RMSoundGroup* group = m_soundGroup.Get();
    return group == nullptr || group->CacheAll() != 0;
}

float RMEnvSoundLayerBase::GetAltRolloff(float height) const
{
    // A negative height asks for the listener's own. With the listener at 35 and the ground at 20
    // the height is 15; points (10, -5) and (30, -25) then give -10 dB. A listener below the
    // ground counts as height 0.
    if (height < 0.0f)
    {
        const VX5SoundManager* sounds = SoundsOf(m_owner);
        const RMSoundDesigner* designer = DesignerOf(m_owner);
        const float listener = sounds != nullptr ? sounds->GetListenerPosition().y : 0.0f;
        const float ground = designer != nullptr ? designer->GetListenerGroundHeight() : 0.0f;
        height = std::max(0.0f, listener - ground);
    }
    return RolloffCurve::Evaluate(m_altRolloff, height);
}

// The parts are decibels, so they are added. The volume callbacks call this on each evaluation, so
// a changed setting is picked up without touching the handle.
float RMEnvSoundLayerBase::MixLevel() const
{
    RMApp* application = m_owner->GetApplication();
    const RMSoundDesigner* designer = DesignerOf(m_owner);
    float level = 0.0f;
    if (application != nullptr)
        level += application->GetSettings().masterVolume + application->GetSettings().atmosVolume;
    if (designer != nullptr)
        level += designer->GetAtmosLevel() + designer->GetSecondaryLevel();
    return level;
}

// Queued actions count as busy because a periodic layer's handle waits silently for its start
// time. Without that test Play would replace the waiting handle on every frame and the sound would
// never start.
bool RMEnvSoundLayerBase::IsHandleBusy() const
{
    return m_handle != nullptr && (m_handle->IsPlaying(true) || m_handle->HasActions()) && !m_handle->IsFinished();
}

// The order matters: the actions go first so no queued start remains, the callback next because it
// points at this layer, and Stop comes before Release because the handle may not be used after its
// reference is dropped. Nulling the pointer makes a second call harmless.
void RMEnvSoundLayerBase::ReleaseHandle(bool stop)
{
    if (m_handle == nullptr)
        return;
    m_handle->ClearActions();
    m_handle->ClearVolumeCallback();
    if (stop)
        m_handle->Stop();
    m_handle->Release();
    m_handle = nullptr;
}

// The callback casts its context back to the concrete layer, so pass only the function of the
// layer's own class. The caller takes over the reference and gives it up through ReleaseHandle. A
// null result is ordinary; Think calls Play again next frame.
VX5SoundHandleBase* RMEnvSoundLayerBase::CreateHandle(float (*volume)(void*, VX5SoundHandleBase*))
{
    VX5SoundManager* sounds = SoundsOf(m_owner);
    const RMSoundGroup* group = m_soundGroup.Get();
    // Environment and object sounds together start at most one buffer a frame.
    if (sounds == nullptr || group == nullptr || sounds->GetBuffersCreatedThisFrame() > 0)
        return nullptr;
    if (!m_positional)
    {
        const SoundGroupEntry* entry = group->PickEntry();
        if (entry == nullptr)
            return nullptr;
        return sounds->CreateHandle2D(entry->soundId, volume, this, entry->channels, L"");
    }
    const int32_t sound = group->PickSound();
    // Negative means nothing was picked; it must be caught before the cast to unsigned turns it
    // into a huge id.
    if (sound < 0)
        return nullptr;
    VX5SoundHandle3D* handle = sounds->CreateHandle3D(static_cast<uint32_t>(sound), volume, this, L"");
    if (handle != nullptr && handle->Get3DBuffer() != nullptr)
    {
        // The layer's own level carries the distance; DirectSound must attenuate nothing.
        handle->Get3DBuffer()->SetMinDistance(1e9f);
        handle->Get3DBuffer()->SetMaxDistance(0.0f);
    }
    return handle;
}

// ---- The looping layer ----

RMEnvSoundLoopingLayer::~RMEnvSoundLoopingLayer()
{
    // Stopping has to happen here, since the base destructor releases a handle without stopping it
    // and a loop has no end of its own.
    Stop();
}

bool RMEnvSoundLoopingLayer::Load(VX5ConfigNode& node, bool reload)
{
    RMEnvSoundLayerBase::Load(node, reload);
    if (node.FirstChild("fadeinrate"))
        RMReadFiniteFloats(node, OwnerOf(m_owner->GetName()), "fadeinrate", &m_fadeInRate, 1);
    if (node.FirstChild("fadeoutrate"))
        RMReadFiniteFloats(node, OwnerOf(m_owner->GetName()), "fadeoutrate", &m_fadeOutRate, 1);
    return true;
}

bool RMEnvSoundLoopingLayer::Think(float frameTime)
{
    const RMSoundGroup* group = m_soundGroup.Get();
    if (group == nullptr)
        return false;
    if (!m_enabled)
    {
        // Reset to silence so that a layer switched on again fades in instead of resuming at its
        // old level.
        m_currentLevel = SilentLevel;
        Stop();
        return true;
    }
    const float target = group->VolumeAt(m_owner->GetDistance()) + GetAltRolloff(-1.0f);
    if (m_currentLevel < target)
        m_currentLevel = std::min(m_currentLevel + m_fadeInRate * frameTime / 1000.0f, target);
    else if (m_currentLevel > target)
        m_currentLevel = std::max(m_currentLevel - m_fadeOutRate * frameTime / 1000.0f, target);
    // Play runs on every audible frame: it starts the loop, retries a start that failed and passes
    // the new level to a running handle.
    if (m_currentLevel > SilentLevel)
        Play();
    else
        Stop();
    return true;
}

bool RMEnvSoundLoopingLayer::Play()
{
    if (m_soundGroup.Get() == nullptr)
        return false;
    VX5SoundManager* sounds = SoundsOf(m_owner);
    if (IsHandleBusy())
    {
        // The volume callback reads m_currentLevel, so this refresh is what makes each fade step
        // heard.
        m_handle->RefreshVolume();
        if (!m_handle->IsPlaying(true) && sounds != nullptr)
        {
            // The handle is busy but silent, so something is queued. A waiting play action is left
            // alone; anything else is replaced by a start 100 ms from now.
            const VX5SoundActionBase* front = m_handle->GetFrontAction();
            if (front == nullptr || front->GetType() != VX5SoundActionTypePlay)
            {
                m_handle->ClearActions();
                m_handle->AddAction(new VX5SoundActionPlay(m_handle, true, sounds->GetTime() + 100, LateWindow, true));
            }
        }
        return true;
    }
    // Reached with no handle or one that is no longer busy. The old reference must be dropped
    // before the pointer is overwritten.
    ReleaseHandle(true);
    m_handle = CreateHandle(&RMEnvSoundLoopingLayer::GetVolume);
    if (m_handle == nullptr)
        return false;
    // The cast holds because CreateHandle makes a 3-D handle exactly when m_positional is set. The
    // callback lets the loop follow the sound's moving point.
    if (m_positional)
        static_cast<VX5SoundHandle3D*>(m_handle)->SetUpdateCallback(&PlaceLayerSound, this);
    // A fresh handle starts from silence, whatever level Think had reached while no handle could
    // be made. This is set before the handle thinks, because GetVolume reads it.
    m_currentLevel = SilentLevel;
    m_handle->SetVolume(0.0f);
    m_handle->Think(0.0f);
    m_handle->AddAction(new VX5SoundActionPlay(m_handle, true, 0, LateWindow, true));
    return true;
}

// Cuts the sound at once; any fade has to be done by Think beforehand. The next Play needs a new
// handle.
bool RMEnvSoundLoopingLayer::Stop()
{
    ReleaseHandle(true);
    return true;
}

float RMEnvSoundLoopingLayer::GetVolume(void* context, VX5SoundHandleBase*)
{
    const auto* layer = static_cast<const RMEnvSoundLoopingLayer*>(context);
    return layer->MixLevel() + layer->m_currentLevel;
}

// ---- The periodic layer ----

RMEnvSoundPeriodicLayer::~RMEnvSoundPeriodicLayer()
{
    Stop();
}

bool RMEnvSoundPeriodicLayer::Load(VX5ConfigNode& node, bool reload)
{
    RMEnvSoundLayerBase::Load(node, reload);
    if (node.FirstChild("minperiod"))
        m_minPeriod = RMReadMilliseconds(node, OwnerOf(m_owner->GetName()), "minperiod", m_minPeriod);
    if (node.FirstChild("maxperiod"))
        m_maxPeriod = RMReadMilliseconds(node, OwnerOf(m_owner->GetName()), "maxperiod", m_maxPeriod);
    return true;
}

// Unlike the looping layer this one does not fade: it is either in range or not, with the maximum
// distance itself still in range. Leaving the range cancels a start that is still queued, while a
// sound already begun plays out.
bool RMEnvSoundPeriodicLayer::Think(float)
{
    if (m_soundGroup.Get() == nullptr)
        return false;
    if (m_enabled && m_owner->GetMaxDistance() >= m_owner->GetDistance())
        Play();
    else
        Stop();
    return true;
}

// Each handle serves one sound. It is made at once with its start queued, and stays busy until the
// sound has finished. The random pause therefore runs from the end of one sound to the start of
// the next, not from start to start.
bool RMEnvSoundPeriodicLayer::Play()
{
    if (m_soundGroup.Get() == nullptr)
        return false;
    if (IsHandleBusy())
        return true;
    ReleaseHandle(true);
    VX5SoundManager* sounds = SoundsOf(m_owner);
    m_handle = CreateHandle(&RMEnvSoundPeriodicLayer::GetVolume);
    if (m_handle == nullptr || sounds == nullptr)
        return false;
    m_handle->SetVolume(0.0f);
    if (m_positional)
    {
        // Each offset lies from -2 up to just under 2 world units in steps of 0.002; a remainder
        // of 1500 gives 1.0.
        const float a = (static_cast<float>(VX5Rand() % 2000) - 1000.0f) / 1000.0f * 2.0f;
        const float b = (static_cast<float>(VX5Rand() % 2000) - 1000.0f) / 1000.0f * 2.0f;
        VX5Vector3D position;
        // At a distance the sound is scattered around the smoothed map point at height 0; inside a
        // region, or for a global sound, around the listener at its own height. No update callback
        // is set, so it stays where it was placed.
        if (m_owner->GetDistance() > 0.0f)
            position = VX5Vector3D(m_owner->GetCurrentPoint().y + a, 0.0f, m_owner->GetCurrentPoint().x + b);
        else
        {
            const VX5Vector3D& listener = sounds->GetListenerPosition();
            position = VX5Vector3D(listener.x + a, listener.y, listener.z + b);
        }
        static_cast<VX5SoundHandle3D*>(m_handle)->SetPosition(position);
    }
    m_handle->Think(0.0f);
    // The test prevents a division by zero and an unsigned wrap when the maximum does not exceed
    // the minimum. With 5000 and 10000 a random 12345 gives a spread of 2345, so the start is 7345
    // ms away; the maximum itself is not reached.
    const uint32_t spread =
        m_maxPeriod > m_minPeriod ? static_cast<uint32_t>(VX5Rand()) % (m_maxPeriod - m_minPeriod) : 0;
    m_handle->AddAction(new VX5SoundActionPlay(m_handle, false, sounds->GetTime() + m_minPeriod + spread, LateWindow,
                                               true));
    return true;
}

bool RMEnvSoundPeriodicLayer::Stop()
{
    ReleaseHandle(false);
    return true;
}

// Leaves out the mix level and the random cut of GetVolume, so the displayed figure does not
// jitter.
float RMEnvSoundPeriodicLayer::DebugLevel() const
{
    const RMSoundGroup* group = m_soundGroup.Get();
    return (group != nullptr ? group->VolumeAt(m_owner->GetDistance()) : 0.0f) + GetAltRolloff(-1.0f);
}

float RMEnvSoundPeriodicLayer::GetVolume(void* context, VX5SoundHandleBase*)
{
    const auto* layer = static_cast<const RMEnvSoundPeriodicLayer*>(context);
    const RMSoundGroup* group = layer->m_soundGroup.Get();
    const float distanceLevel = group != nullptr ? group->VolumeAt(layer->m_owner->GetDistance()) : 0.0f;
    return layer->MixLevel() + distanceLevel + layer->GetAltRolloff(-1.0f) - static_cast<float>(VX5Rand() % 9);
}

// ---- The environment sound ----

RMEnvSound::RMEnvSound(RMApp* application) : m_application(application), m_regions(0.0f, 0.0f, MapSize, MapSize) {}

RMEnvSound::~RMEnvSound() = default;

bool RMEnvSound::Parse(VX5ConfigNode* node, bool reload)
{
    if (node == nullptr)
        return false;
    // Read first, because the errors raised below and in the layers' Load name the sound.
    m_name = node->GetAttribute("name");
    if (node->FirstChild("colour"))
        node->ReadColor(m_colour);
    if (node->FirstChild("global"))
        node->ReadChildBool(m_global);
    if (node->FirstChild("maxdist"))
        RMReadFiniteFloats(*node, OwnerOf(m_name), "maxdist", &m_maxDistance, 1);
    node->Rewind();
    while (node->NextChild("layer"))
    {
        VX5ConfigNode& child = *node->CurrentChild();
        const std::string type = child.GetAttribute("layertype");
        std::unique_ptr<RMEnvSoundLayerBase> layer;
        if (VX5StringEqualsNoCase(type, "looping"))
            layer = std::make_unique<RMEnvSoundLoopingLayer>(this);
        else if (VX5StringEqualsNoCase(type, "periodic"))
            layer = std::make_unique<RMEnvSoundPeriodicLayer>(this);
        else
            continue;
        // If Load raises, the unique_ptr frees the half-read layer, while the layers already added
        // stay.
        if (!layer->Load(child, reload))
            continue;
        // The highest rolloff height of all layers limits the region search in UpdatePosition. If
        // no layer has a height above 0 it stays 0, and a camera at or above height 0 then finds
        // no regions.
        m_maxAltitude = std::max(m_maxAltitude, layer->GetMaxRolloffHeight());
        m_layers.push_back(std::move(layer));
    }
    return true;
}

// The position is updated first because the layers read the distance and current point in their
// own Think. Below detail 1 these keep their last values, yet the layers still think, so that
// disabled ones can stop.
bool RMEnvSound::Think(float frameTime)
{
    if (m_application != nullptr && static_cast<int32_t>(m_application->GetSettings().advancedSoundDetail) >= 1)
        UpdatePosition(frameTime);
    for (const std::unique_ptr<RMEnvSoundLayerBase>& layer : m_layers)
        layer->Think(frameTime);
    return true;
}

void RMEnvSound::UpdatePosition(float frameTime)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    const RMEntityWorldScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    // This direction stays in use without a camera, or when the camera looks straight down and has
    // no direction on the ground.
    VX5Vector direction(1.0f, 0.0f);
    float cameraHeight = 0.0f;
    if (const VX5Camera* camera = game->GetCamera())
    {
        const VX5Vector3D& forward = camera->GetDirection();
        const float length = std::sqrt(forward.z * forward.z + forward.x * forward.x);
        // Normalised on the ground and put in map order (z, x): a forward of (0.3, -0.87, 0.4) has
        // ground length 0.5 and gives (0.8, 0.6).
        if (length > 0.0f)
            direction = VX5Vector(forward.z / length, forward.x / length);
        cameraHeight = camera->GetPosition().y;
    }
    // The listener is the map point at the bottom of the screen, not the spot beneath the camera.
    UpdatePosition(scene->GetScreenBottomMapPos(), direction, cameraHeight, frameTime);
}

void RMEnvSound::UpdatePosition(const VX5Vector& listener, const VX5Vector& direction, float cameraHeight,
                                float frameTime)
{
    // The region is remembered between frames and dropped only when the listener leaves it. It
    // therefore still holds when the camera is too high for the search below; the layers' rolloff
    // then does the quietening.
    if (m_currentRegion != nullptr && !m_currentRegion->Contains(listener))
        m_currentRegion = nullptr;
    VX5Vector sum;
    float weights = 0.0f;
    float distances = 0.0f;
    if (cameraHeight < m_maxAltitude)
    {
        const float half = m_maxDistance + 5.0f;
        const VX5LooseQuadTree::Rect square{listener.x - half, listener.y - half, listener.x + half,
                                            listener.y + half};
        // The buffer must not start empty, because doubling a size of zero would never make it
        // grow. It keeps its size for later frames.
        m_found.resize(std::max<size_t>(m_found.size(), 64));
        uint32_t found = 0;
        for (;;)
        {
            // The pointer and the free count are set afresh for each try. No free slot left may
            // mean a cut-off result, so the query runs again with twice the room, even if exactly
            // 64 regions filled 64 slots.
            RMEnvSoundRegion** out = m_found.data();
            uint32_t remaining = static_cast<uint32_t>(m_found.size());
            found = m_regions.QueryRect(square, out, remaining);
            if (remaining > 0)
                break;
            m_found.resize(m_found.size() * 2);
        }
        for (uint32_t k = 0; k < found; ++k)
        {
            const RMEnvSoundRegion* region = m_found[k];
            const VX5Vector& centre = region->GetCentre();
            // The tree's loose nodes answer more than the square: only centres inside it count.
            if (centre.x < square.minX || centre.x > square.maxX || centre.y < square.minY || centre.y > square.maxY)
                continue;
            if (region->Contains(listener))
            {
                m_currentRegion = region;
                // The sums gathered so far can be abandoned, since a current region takes
                // precedence over them below.
                break;
            }
            const float du = centre.x - listener.x;
            const float dv = centre.y - listener.y;
            const float length = std::sqrt(du * du + dv * dv);
            // A listener within the radius of a region whose outline does not hold it stands at
            // its edge, not at a negative distance.
            const float edge = std::max(0.0f, length - region->GetRadius());
            if (edge >= m_maxDistance)
                continue;
            const VX5Vector closest = region->GetClosestEdgePoint(listener);
            // The dot product plus 1 is 2 for a region straight ahead and 1 for one to the side;
            // the floor of 0.75 keeps regions behind the listener audible.
            const float facing = std::max(direction.x * du / length + direction.y * dv / length + 1.0f, 0.75f);
            const float reach = std::max(0.0f, m_maxDistance - edge);
            // The cube favours near regions strongly. With a maximum distance of 20 and both
            // ahead, an edge 10 away weighs 10000 and one 15 away 1250. The factor 5 cancels out
            // in the averages.
            const float weight = facing * 5.0f * reach * reach * reach;
            if (weight > 0.0f)
            {
                sum.x += closest.x * weight;
                sum.y += closest.y * weight;
                distances += weight * edge;
                weights += weight;
            }
        }
    }
    if (m_currentRegion != nullptr || m_global)
    {
        m_targetPoint = listener;
        m_distance = 0.0f;
    }
    else if (weights > 0.0f)
    {
        // Weighted averages of the nearest edge points and of the edge distances. Weights 10000
        // and 1250 at distances 10 and 15 give about 10.56.
        m_targetPoint = VX5Vector(sum.x / weights, sum.y / weights);
        m_distance = distances / weights;
    }
    else
    {
        m_targetPoint = VX5Vector();
        // Far beyond any ordinary maximum distance, so the periodic layers stop.
        m_distance = NoDistance;
    }
    const float du = m_targetPoint.x - m_currentPoint.x;
    const float dv = m_targetPoint.y - m_currentPoint.y;
    const float squared = du * du + dv * dv;
    // Only the point is smoothed; the distance takes effect at once. Gaps of up to 0.1 are left
    // alone, which also keeps the division by length away from zero.
    if (squared > 0.01f)
    {
        const float length = std::sqrt(squared);
        // Covers 1/250 of the gap per millisecond, at least 0.001 units per millisecond and no
        // more than the gap. A gap of 50 in a 16 ms frame moves 3.2; a frame of 250 ms or longer
        // arrives at once.
        const float step = std::min(std::max(length / 250.0f, 0.001f) * frameTime, length);
        m_currentPoint.x += step * du / length;
        m_currentPoint.y += step * dv / length;
    }
}

void RMEnvSound::UpdateLayerDetail()
{
    for (const std::unique_ptr<RMEnvSoundLayerBase>& layer : m_layers)
        layer->UpdateEnabled();
}

void RMEnvSound::AddRegion(RMEnvSoundRegion* region, uint32_t index)
{
    const VX5Vector& centre = region->GetCentre();
    // Written as a negated "inside" test so that a NaN centre is refused too. The borders 0 and
    // 2000 are themselves outside.
    if (!(centre.x > 0.0f && centre.x < MapSize && centre.y > 0.0f && centre.y < MapSize))
        VX5_THROW(VX5Exception, VX5FormatString("Environment sound region %d of '%s' lies outside 0 to 2000.",
                                                static_cast<int32_t>(index), m_name.c_str()));
    // Stored as a point without extent, so the search finds a region by its centre and not by its
    // outline. The tree keeps the bare pointer, so the region must outlive its use here.
    m_regions.Insert(centre, 0.0f, region);
}

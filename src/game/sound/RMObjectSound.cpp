// RMObjectSound: loading an object sound, registering its sources, ranking and granting them, and the type and layer name look-ups.
#include "game/sound/RMObjectSound.h"

#include "game/app/RMApp.h"
#include "game/sound/RMObjectSoundLayer.h"
#include "game/sound/RMSoundDefinitionValues.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "game/world/RMGame.h"
#include "game/world/RMKeyLookup.h"
#include "game/world/RMSoundKeys.h"
#include "game/world/RMWorldObject.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace
{
// Position n names bit 1 << n.
const std::array<const char*, RMObjectSound::LayerTypeCount> LayerNames = {
    "infantryheavy", "infantrylight",     "infantryciv",      "shield", "javelins",
    "cavalry",       "grassshort",        "grasslong",        "forest", "waterdeep",
    "watershallow",  "constructionstone", "constructionwood",
};

// An instance left without playbacks stays only while it is this share of the admission
// threshold or more.
constexpr float KeepShare = 0.9f;

// (size - used) x score; 0 when nothing is left to use, also for a source at the listener, whose
// score is infinite (the product would be no number and could not be ranked).
float Priority(const RMObjectSoundInstance& instance)
{
    const float left = instance.GetSize() - instance.GetUsed();
    return left > 0.0f ? left * instance.GetScore() : 0.0f;
}

// Takes the object's position for this sound type, as GetPosition3D is given the type as well as
// the vector to fill.
VX5Vector3D PositionOf(RMWorldObject& object, int32_t type)
{
    VX5Vector3D position;
    object.GetPosition3D(position, static_cast<uint32_t>(type));
    return position;
}
} // namespace

// ---- Requests and instances ----

RMObjectSoundInstance::RMObjectSoundInstance(RMObjectSound* owner, RMWorldObject* object, float size,
                                             uint32_t layerFlags, size_t layerCount)
    : m_owner(owner), m_objectLink(object->GetWorldListLink()), m_object(object), m_objectID(object->GetID()),
      m_layerFlags(layerFlags), m_size(size), m_usedPerLayer(layerCount, 0.0f)
{
}

// Keeps the requests in ascending start time. A new one goes in front of the first that starts
// strictly later, so requests with equal times stay in the order they came: adding 200 to 100,
// 200, 300 puts it after the 200 already there.
void RMObjectSoundInstance::QueueRequest(uint32_t startTime, RMSoundGroup* group)
{
    const auto later = std::find_if(m_requests.begin(), m_requests.end(),
                                    [startTime](const RMObjectSoundRequest& r) { return r.startTime > startTime; });
    // The lifetime keeps its default here; Think adds it to the start time to decide when the
    // request has expired.
    RMObjectSoundRequest request;
    request.startTime = startTime;
    request.soundGroup = group;
    m_requests.insert(later, request);
}

// ---- Playbacks ----

RMObjectSoundPlayback::RMObjectSoundPlayback(RMObjectSoundLayerBase* layer, RMSoundGroup* group,
                                             RMWorldObject* emitter,
                                             const VX5PtrListIterTypes::tracked_iterator<RMWorldObject>& emitterLink)
    : m_emitterLink(emitterLink), m_emitter(emitter), m_layer(layer), m_soundGroup(group)
{
}

RMObjectSoundPlayback::~RMObjectSoundPlayback()
{
    // Actions already queued on the handle are left in place, unlike in UpdatePlaybacks, which
    // passes true. A playback whose handle was dropped earlier passes through here without effect.
    DropHandle(false);
}

// Takes over one reference on the handle without adding one; DropHandle gives it back. A handle
// already held is overwritten, not released, so it has to be dropped before another is set.
void RMObjectSoundPlayback::SetHandle(VX5SoundHandleBase* handle, VX5SoundStreamHandlerBase* streamHandler)
{
    m_handle = handle;
    m_streamHandler = streamHandler;
}

// The one place here that gives up the playback's reference. Repeated calls are harmless because
// the pointer is nulled after the release.
void RMObjectSoundPlayback::DropHandle(bool clearActions)
{
    if (m_handle == nullptr)
        return;
    if (clearActions)
        m_handle->ClearActions();
    // The callbacks point at this playback and the designer; neither may outlive it.
    m_handle->ClearVolumeCallback();
    m_handle->Release();
    m_handle = nullptr;
    m_streamHandler = nullptr;
}

bool RMObjectSoundPlayback::IsHandleBusy() const
{
    // A finished handle is not busy even with actions still queued. One that is not playing yet
    // but has actions waiting does count, which covers a sound scheduled for later.
    return m_handle != nullptr && !m_handle->IsFinished() && (m_handle->IsPlaying(true) || m_handle->HasActions());
}

// Static entry for a callback: the context must be the RMObjectSoundPlayback itself, since it is
// cast without a check. Gives 1 when the position was set and 0 otherwise.
int32_t RMObjectSoundPlayback::UpdatePosition(void* context, VX5SoundHandle3D* handle)
{
    return handle != nullptr && static_cast<RMObjectSoundPlayback*>(context)->UpdatePosition(*handle) ? 1 : 0;
}

// Moves the handle to the emitter's current position, shifted sideways for a left or right layer.
// Answers false, leaving the handle where it was, once the emitter is gone or the playback has no
// handle.
bool RMObjectSoundPlayback::UpdatePosition(VX5SoundHandle3D& handle)
{
    RMWorldObject* emitter = GetEmitter();
    if (emitter == nullptr || m_handle == nullptr)
        return false;
    VX5Vector3D position;
    emitter->GetPosition3D(position, static_cast<uint32_t>(m_layer->GetOwner()->GetType()));
    const RMObjectSoundLayerPosition side = m_layer->GetPosition();
    if (side == RMObjectSoundLayerLeft || side == RMObjectSoundLayerRight)
    {
        // Three units across the line of sight, less within 0.1 of the listener; "left" is the
        // mirror of "right".
        const VX5Vector3D listener = m_layer->GetOwner()->ListenerPosition();
        // Only the horizontal offset counts; height plays no part in the sideways shift.
        const float ux = position.x - listener.x;
        const float uz = position.z - listener.z;
        const float d = std::sqrt(ux * ux + uz * uz);
        // At distance 0 there is no line of sight to be across, and the divisions by d below would
        // fail, so the position stays unshifted.
        if (d > 0.0f)
        {
            // With the listener at the origin and the emitter at x 0, z 10, a right layer has k =
            // 1 and sounds from x 3, z 10, a left one from x -3, z 10. At a distance of 0.05, k is
            // 0.5 and the shift 1.5 units, so the sound does not jump as the listener passes
            // through the emitter.
            const float k = std::min(d / 0.1f, 1.0f) * (side == RMObjectSoundLayerRight ? 1.0f : -1.0f);
            position.x += 3.0f * (uz / d) * k;
            position.z += -3.0f * (ux / d) * k;
        }
    }
    handle.SetPosition(position);
    return true;
}

// ---- The object sound ----

RMObjectSound::RMObjectSound(RMApp* application) : m_application(application) {}

RMObjectSound::~RMObjectSound()
{
    Clear();
}

// Prefers the application's designer and falls back on the global instance; the result can still
// be null, so callers check it.
RMSoundDesigner* RMObjectSound::GetDesigner() const
{
    RMSoundDesigner* designer = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr;
    return designer != nullptr ? designer : RMSoundDesigner::GetInstance();
}

// Gives 0 for a null node or an unknown "soundtype", before anything is changed, and 1 on success;
// a bad layer raises VX5Exception instead. Settings that the node does not name keep their present
// values.
int32_t RMObjectSound::Load(VX5ConfigNode* node, bool reload)
{
    if (node == nullptr)
        return 0;
    const int32_t type = TypeFromName(node->GetAttribute("soundtype"));
    if (type < 0 || type >= TypeCount)
        return 0;
    m_type = type;
    const std::string owner = VX5FormatString("Object sound '%s'", RMObjectSoundTypeName(type));
    if (node->FirstChild("playpaused"))
        node->ReadChildBool(m_playPaused);
    if (node->FirstChild("secondary"))
        node->ReadChildBool(m_secondary);
    if (node->FirstChild("maxsources"))
        node->ReadChildInts(&m_maxSources, 1);
    if (node->FirstChild("updateinterval"))
        RMReadFiniteFloats(*node, owner, "updateinterval", &m_updateInterval, 1);
    // The FirstChild look-ups above move the node's current child, so the walk over the layers has
    // to start again from the beginning.
    node->Rewind();
    while (node->NextChild("layer"))
    {
        VX5ConfigNode* child = node->CurrentChild();
        const std::string kind = child->GetAttribute("layertype");
        std::unique_ptr<RMObjectSoundLayerBase> layer;
        if (VX5StringEqualsNoCase(kind, "looping"))
            layer = std::make_unique<RMObjectSoundLayerLooping>(m_application, this);
        else if (VX5StringEqualsNoCase(kind, "periodic"))
            layer = std::make_unique<RMObjectSoundLayerPeriodic>(m_application, this);
        else if (VX5StringEqualsNoCase(kind, "queued"))
            layer = std::make_unique<RMObjectSoundLayerQueued>(m_application, this);
        else
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized Object Sound Layer Type (%s)", kind.c_str()));
        // On a throw the unfinished layer is freed by its unique_ptr, while layers loaded before
        // it stay in m_layers.
        if (layer->Load(child, reload) != 1)
            VX5_THROW(VX5Exception, L"Error Loading Object Sound Layer");
        // The position in m_layers is the index that PlayLayers hands to TryPlay, and each
        // instance sizes its per-layer use from m_layers when it is created. Layers therefore have
        // to be loaded before sources register.
        m_layers.push_back(std::move(layer));
    }
    return 1;
}

// Lets the layer end the playback, then tells it that one is gone. The playback object itself
// stays in its list; the caller erases it afterwards.
void RMObjectSound::ReleasePlayback(RMObjectSoundPlayback& playback)
{
    playback.GetLayer()->Release(playback);
    playback.GetLayer()->PlaybackRemoved();
}

// The order matters: playbacks reach their layer through a raw pointer, so they are released and
// destroyed while m_layers is still filled. m_byObjectID holds raw pointers into m_instances and
// is emptied along with it.
int32_t RMObjectSound::Clear()
{
    for (const std::unique_ptr<RMObjectSoundInstance>& instance : m_instances)
    {
        for (const std::unique_ptr<RMObjectSoundPlayback>& playback : instance->GetPlaybacks())
            ReleasePlayback(*playback);
        instance->GetPlaybacks().clear();
    }
    m_instances.clear();
    m_byObjectID.clear();
    m_layers.clear();
    return 1;
}

VX5Vector3D RMObjectSound::ListenerPosition() const
{
    const VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
    return sounds != nullptr ? sounds->GetListenerPosition() : VX5Vector3D();
}

// The pair is (z, x), not (x, z); ScoreSource and DistanceScale rely on that order. The fallback
// is returned when there is no application, game or camera.
std::pair<float, float> RMObjectSound::CameraDirection(const RMApp* application, std::pair<float, float> fallback)
{
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return fallback;
    return {camera->GetDirection().z, camera->GetDirection().x};
}

const RMObjectSoundInstance* RMObjectSound::FindInstanceOf(const RMWorldObject* object) const
{
    for (const std::unique_ptr<RMObjectSoundInstance>& instance : m_instances)
        if (instance->GetObject() == object)
            return instance.get();
    return nullptr;
}

// Has to run before the instance is erased from m_instances, or the index would keep a dangling
// pointer. It uses the ID stored in the instance, so it does not need the world object to exist
// any more.
void RMObjectSound::Unindex(const RMObjectSoundInstance& instance)
{
    const auto found = m_byObjectID.find(instance.GetObjectID());
    if (found == m_byObjectID.end())
        return;
    std::erase(found->second, &instance);
    // Empty entries are removed so that the index does not grow with every object that ever made a
    // sound.
    if (found->second.empty())
        m_byObjectID.erase(found);
}

// Finds the live source of this object or registers a new one; null means it was refused. For a
// source already known only the layer flags are replaced, and the volume is ignored.
RMObjectSoundInstance* RMObjectSound::GetInstance(RMWorldObject* object, float volume, uint32_t layerFlags)
{
    const uint32_t id = object->GetID();
    const auto known = m_byObjectID.find(id);
    // One ID can have several instances, because a source whose object is gone stays listed until
    // Think removes it. Only a live one whose object still carries the ID is reused.
    if (known != m_byObjectID.end())
        for (RMObjectSoundInstance* instance : known->second)
            if (instance->IsLive() && instance->GetObject()->GetID() == id)
            {
                instance->SetLayerFlags(layerFlags);
                return instance;
            }
    const float weight =
        ScoreSource(PositionOf(*object, m_type), ListenerPosition(), CameraDirection(m_application, {1.0f, 0.0f})) * volume;
    // A full list still takes a source that reaches the threshold left by the last GrantSources,
    // so m_instances can grow past m_maxSources; the limit proper is on grants. For example, a
    // source 10 units ahead scores 2 / 100 = 0.02, and at volume 0.5 weighs 0.01: with a threshold
    // of 0.015 it is refused when the list is full. The max keeps a negative limit from turning
    // into a huge size_t.
    if (m_instances.size() >= static_cast<size_t>(std::max(m_maxSources, 0)) && m_admissionThreshold > weight)
        return nullptr;
    m_instances.push_back(
        std::make_unique<RMObjectSoundInstance>(this, object, volume, layerFlags, m_layers.size()));
    RMObjectSoundInstance* instance = m_instances.back().get();
    m_byObjectID[id].push_back(instance);
    return instance;
}

// Only registers the source; its layers are tried later, in Think. Without a designer, a sound of
// that type or an object the call does nothing.
void RMObjectSound::PlayLayer(int32_t type, RMWorldObject* object, float volume, uint32_t layerFlags)
{
    RMSoundDesigner* designer = RMSoundDesigner::GetInstance();
    RMObjectSound* sound = designer != nullptr ? designer->GetObjectSound(type) : nullptr;
    if (sound != nullptr && object != nullptr)
        sound->GetInstance(object, volume, layerFlags);
}

void RMObjectSound::PlayLayerAt(int32_t type, RMWorldObject* object, uint32_t startTime, RMSoundGroup* group)
{
    RMSoundDesigner* designer = RMSoundDesigner::GetInstance();
    RMObjectSound* sound = designer != nullptr ? designer->GetObjectSound(type) : nullptr;
    if (sound == nullptr || object == nullptr)
        return;
    // A refused source loses the request without notice. Flags of 0 match only layers that ask for
    // no flags themselves, as PlayLayers tests them.
    if (RMObjectSoundInstance* instance = sound->GetInstance(object, 1.0f, 0))
        instance->QueueRequest(startTime, group);
}

// Inverse square of the distance, doubled for a source in front of the camera: 10 units ahead
// gives 0.02, 10 units behind 0.01. A source exactly to the side counts as not ahead. At the
// listener the score is infinite, which Priority allows for.
float RMObjectSound::ScoreSource(const VX5Vector3D& position, const VX5Vector3D& listener,
                                 const std::pair<float, float>& cameraDirection)
{
    const float ahead =
        cameraDirection.first * (position.z - listener.z) + cameraDirection.second * (position.x - listener.x);
    const float k = ahead > 0.0f ? 2.0f : 1.0f;
    const float dx = position.x - listener.x;
    const float dy = position.y - listener.y;
    const float dz = position.z - listener.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    return squared > 0.0f ? k / squared : std::numeric_limits<float>::infinity();
}

// Factor applied to the distance before a group's volume is looked up, so a larger result means
// quieter. At ground height a source straight ahead gives b = 0.707, y = 1.707 and a factor of 1;
// one straight behind gives b = -1, y = 0 and a factor of 3. With the listener 20 or more up, e is
// 1 and the factor straight ahead falls to 0.5.
float RMObjectSound::DistanceScale(const std::pair<float, float>& toSource,
                                   const std::pair<float, float>& cameraDirection, float listenerHeight)
{
    const float e = std::min(listenerHeight / 20.0f, 1.0f);
    // The cap makes everything within about 45 degrees of the view direction count as straight
    // ahead, provided both pairs have length 1.
    const float b = std::min(toSource.first * cameraDirection.first + toSource.second * cameraDirection.second, 0.707f);
    const float y = std::min(1.0f + e + b, 1.707f);
    return (3.0f - 2.0f * y / 1.707f) / (1.0f + e);
}

float RMObjectSound::DistanceToListener(const RMObjectSoundInstance& instance, const RMSoundGroup*,
                                        std::pair<float, float>* direction) const
{
    // The world object's position takes no group; every group of a source sounds from it.
    const VX5Vector3D position = instance.IsLive() ? PositionOf(*instance.GetObject(), m_type) : VX5Vector3D();
    const VX5Vector3D listener = ListenerPosition();
    const float dx = position.x - listener.x;
    const float dy = position.y - listener.y;
    const float dz = position.z - listener.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // At distance 0 the caller's direction is left as it was; UpdatePlaybacks starts it at (0, 0),
    // which DistanceScale treats as neither ahead nor behind.
    if (direction != nullptr && length > 0.0f)
    {
        const float first = dz / length;
        const float second = dx / length;
        // Normalised a second time without the height, in (z, x) order, so that the product with
        // the camera direction depends on the bearing and not on how far above or below the source
        // lies.
        const float flat = std::sqrt(first * first + second * second);
        *direction = flat > 0.0f ? std::pair<float, float>(first / flat, second / flat)
                                 : std::pair<float, float>(first, second);
    }
    return length;
}

// One grant for a source: every enabled layer that fits its flags gets a try, and true means at
// least one played.
bool RMObjectSound::PlayLayers(RMObjectSoundInstance& instance)
{
    bool played = false;
    for (size_t i = 0; i < m_layers.size(); ++i)
    {
        RMObjectSoundLayerBase& layer = *m_layers[i];
        // TryPlay stands before the "||" on purpose: the other way round, the first layer that
        // played would keep the later ones from being tried.
        if (layer.IsEnabled() && (layer.GetLayerFlags() == 0 || (layer.GetLayerFlags() & instance.GetLayerFlags()) != 0))
            played = layer.TryPlay(instance, i) || played;
    }
    const std::vector<float>& used = instance.GetUsedPerLayer();
    // The use is that of the fullest layer, not the sum: layers at 0.3 and 0.7 give 0.7. What
    // remains of the size decides whether GrantSources offers the source another turn.
    instance.SetUsed(std::max(0.0f, used.empty() ? 0.0f : *std::max_element(used.begin(), used.end())));
    return played;
}

// Runs in a fixed order: expire requests and set sizes, score and sort the sources, grant them,
// then update or end their playbacks and drop sources no longer needed. Between updates it only
// adds up time.
int32_t RMObjectSound::Think(float frameTime)
{
    m_timeSinceUpdate += frameTime;
    if (!(m_updateInterval < m_timeSinceUpdate))
        return 1;
    const VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
    const uint32_t now = sounds != nullptr ? sounds->GetTime() : 0;
    const VX5Vector3D listener = ListenerPosition();
    const RMSoundDesigner* designer = GetDesigner();
    const float height = listener.y - (designer != nullptr ? designer->GetListenerGroundHeight() : 0.0f);
    const std::pair<float, float> camera = CameraDirection(m_application, {1.0f, 0.0f});

    for (const std::unique_ptr<RMObjectSoundInstance>& instance : m_instances)
    {
        std::erase_if(instance->GetRequests(), [now](const RMObjectSoundRequest& request) {
            // Added in 64 bits so that a start near the top of the clock does not wrap: 4294967000
            // + 1000 would become 704 in 32 bits, and the request would be dropped at once.
            return static_cast<uint64_t>(now) > static_cast<uint64_t>(request.startTime) + request.lifetime;
        });
        const float strength =
            instance->IsLive() ? instance->GetObject()->GetSoundLayerLevel(static_cast<uint32_t>(m_type)) : 0.0f;
        bool queued = !instance->GetRequests().empty();
        for (const std::unique_ptr<RMObjectSoundPlayback>& playback : instance->GetPlaybacks())
        {
            const VX5SoundHandleBase* handle = playback->GetHandle();
            // A playback that is not reclaimed each update, and is still playing or waiting, holds
            // its source at a size of at least 1, even when the object's own level has fallen to
            // 0.
            if (!playback->GetLayer()->ReclaimEachUpdate() && handle != nullptr &&
                (handle->IsPlaying(true) || handle->HasActions()))
                queued = true;
            // Layers that reclaim start each update with their playbacks unclaimed; those not
            // claimed again during the grants are released in UpdatePlaybacks. Playbacks of the
            // other layers start claimed and run until their handle ends.
            playback->SetClaimed(!playback->GetLayer()->ReclaimEachUpdate());
        }
        const float queuedSize = queued ? 1.0f : 0.0f;
        // The larger of the two; a strength that is not a number fails the comparison and yields
        // queuedSize.
        instance->SetSize(strength > queuedSize ? strength : queuedSize);
    }
    for (const std::unique_ptr<RMObjectSoundInstance>& instance : m_instances)
    {
        // Use is cleared before the sort because Priority subtracts it; what the previous update
        // used would otherwise still count against the source.
        std::fill(instance->GetUsedPerLayer().begin(), instance->GetUsedPerLayer().end(), 0.0f);
        instance->SetUsed(0.0f);
        instance->SetScore(instance->IsLive() ? ScoreSource(PositionOf(*instance->GetObject(), m_type), listener, camera)
                                              : 0.0f);
    }
    // std::list::sort is a stable merge sort.
    m_instances.sort([](const std::unique_ptr<RMObjectSoundInstance>& a, const std::unique_ptr<RMObjectSoundInstance>& b) {
        return Priority(*a) > Priority(*b);
    });

    // Needs the sorted list, since equal priorities are settled by list position, and the claims
    // reset above, since playing a layer may claim its playbacks again.
    GrantSources();

    for (auto it = m_instances.begin(); it != m_instances.end();)
    {
        RMObjectSoundInstance& instance = **it;
        UpdatePlaybacks(instance, camera, height);
        // A source with playbacks is never dropped here. With a threshold of 0.02 an idle source
        // goes below 0.018, so one at 0.019 stays although a new one of that weight would be
        // refused by a full list. The margin keeps sources near the threshold from being dropped
        // and registered again and again.
        if (instance.GetPlaybacks().empty() &&
            (!(instance.GetSize() > 0.0f) ||
             instance.GetSize() * instance.GetScore() < KeepShare * m_admissionThreshold))
        {
            Unindex(instance);
            it = m_instances.erase(it);
        }
        else
            ++it;
    }
    m_timeSinceUpdate = 0.0f;
    return 1;
}

// Hands out up to m_maxSources grants, best priority first. A grant is one successful PlayLayers,
// so a source with size left over can receive several. The threshold ends as the full size times
// score of the last candidate tried, or 0 when there was none.
void RMObjectSound::GrantSources()
{
    m_admissionThreshold = 0.0f;
    if (m_maxSources <= 0)
        return;
    // The candidates by (priority, list position): the largest first, the first in list order
    // among equals. Only the granted instance's priority changes, so it alone goes back in, and
    // a frame costs N log N however many sources fail to play.
    using Candidate = std::pair<float, size_t>;
    auto lower = [](const Candidate& a, const Candidate& b) {
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    };
    std::vector<RMObjectSoundInstance*> byPosition;
    std::vector<Candidate> heap;
    byPosition.reserve(m_instances.size());
    for (const std::unique_ptr<RMObjectSoundInstance>& instance : m_instances)
    {
        if (Priority(*instance) > 0.0f)
            heap.emplace_back(Priority(*instance), byPosition.size());
        byPosition.push_back(instance.get());
    }
    std::make_heap(heap.begin(), heap.end(), lower);
    int32_t granted = 0;
    while (granted < m_maxSources && !heap.empty())
    {
        std::pop_heap(heap.begin(), heap.end(), lower);
        const size_t position = heap.back().second;
        heap.pop_back();
        RMObjectSoundInstance& best = *byPosition[position];
        m_admissionThreshold = best.GetSize() * best.GetScore();
        // A source that could not play is marked as fully used. Its priority becomes 0, it is not
        // put back, and the loop ends even if nothing can play.
        if (PlayLayers(best))
            ++granted;
        else
            best.SetUsed(best.GetSize());
        // For example, size 1 with 0.6 used and a score of 0.02 goes back with 0.4 x 0.02 = 0.008
        // and competes with the others again.
        if (Priority(best) > 0.0f)
        {
            heap.emplace_back(Priority(best), position);
            std::push_heap(heap.begin(), heap.end(), lower);
        }
    }
}

// Releases playbacks that were not claimed, drops those whose handle has ended and sets the volume
// of the rest. The distance scale is worked out once, as it is the same for all playbacks of a
// source.
void RMObjectSound::UpdatePlaybacks(RMObjectSoundInstance& instance, const std::pair<float, float>& cameraDirection,
                                    float listenerHeight)
{
    std::pair<float, float> direction(0.0f, 0.0f);
    const float distance = DistanceToListener(instance, nullptr, &direction);
    const float scale = DistanceScale(direction, cameraDirection, listenerHeight);
    const RMSoundDesigner* designer = GetDesigner();
    std::list<std::unique_ptr<RMObjectSoundPlayback>>& playbacks = instance.GetPlaybacks();
    for (auto it = playbacks.begin(); it != playbacks.end();)
    {
        RMObjectSoundPlayback& playback = **it;
        if (!playback.IsClaimed())
        {
            ReleasePlayback(playback);
            it = playbacks.erase(it);
            continue;
        }
        VX5SoundHandleBase* handle = playback.GetHandle();
        if (handle == nullptr || handle->IsFinished() || !(handle->IsPlaying(true) || handle->HasActions()))
        {
            // Without Release: a finished handle's queued actions never run, and left queued
            // they would keep the manager from freeing it.
            playback.DropHandle(true);
            // The layer is told here too, as ReleasePlayback would do, so it hears of every
            // playback removed by either path.
            playback.GetLayer()->PlaybackRemoved();
            it = playbacks.erase(it);
            continue;
        }
        if (const RMSoundGroup* group = playback.GetSoundGroup())
        {
            // The group is asked about the scaled distance: a source 40 units straight behind a
            // listener at ground height sounds as if it were 120 away.
            float volume = group->VolumeAt(scale * distance);
            // The levels are added to the volume, not multiplied. A sound that plays while paused
            // is left out of the pause level, and only a secondary one takes the secondary level.
            if (designer != nullptr && !m_playPaused)
                volume += designer->GetPauseLevel();
            if (designer != nullptr && m_secondary)
                volume += designer->GetSecondaryLevel();
            handle->SetVolume(volume);
        }
        ++it;
    }
}

// ---- Names ----

int32_t RMObjectSound::TypeFromName(std::string_view text)
{
    return RMObjectSoundTypeFromName(text);
}

// Turns a name into its single flag bit: "cavalry" is at position 5 and gives 1 << 5 = 32. Case is
// ignored, and an unknown name raises VX5Exception instead of giving 0.
uint32_t RMObjectSound::LayerTypeFromName(std::string_view text)
{
    const int32_t found = RMFindKey(LayerNames, text, RMKeyMatch::IgnoreCase);
    if (found < 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Unrecognized object sound layer: %s", std::string(text).c_str()));
    return 1u << found;
}

std::string RMObjectSound::LayerTypeToName(uint32_t bit)
{
    // The inverse of LayerTypeFromName takes exactly one bit: 32 has 5 trailing zeros and gives
    // "cavalry", while 0 or a combination such as 48 has no single name.
    if (!std::has_single_bit(bit))
        return std::string();
    return RMKeyAt(LayerNames, std::countr_zero(bit), "");
}

// RMObjectSound: the noises of world objects: one object sound per type, its sources ranked by loudness and nearness, and the type and layer names.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class RMApp;
class RMObjectSound;
class RMObjectSoundLayerBase;
class RMSoundDesigner;
class RMSoundGroup;
class RMWorldObject;
class VX5ConfigNode;
class VX5SoundHandle3D;
class VX5SoundHandleBase;
class VX5SoundStreamHandlerBase;

// What kind of object or ground a sound belongs to: unit modes, unit types, layers and sound
// groups name these bits; a world object passes its bits when it makes a sound.
enum RMObjectSoundLayerType : uint32_t
{
    RMObjectSoundLayerInfantryHeavy = 1,
    RMObjectSoundLayerInfantryLight = 2,
    RMObjectSoundLayerInfantryCiv = 4,
    RMObjectSoundLayerShield = 8,
    RMObjectSoundLayerJavelins = 16,
    RMObjectSoundLayerCavalry = 32,
    RMObjectSoundLayerGrassShort = 64,
    RMObjectSoundLayerGrassLong = 128,
    RMObjectSoundLayerForest = 256,
    RMObjectSoundLayerWaterDeep = 512,
    RMObjectSoundLayerWaterShallow = 1024,
    RMObjectSoundLayerConstructionStone = 2048,
    RMObjectSoundLayerConstructionWood = 4096,
};

// A one-shot sound queued for a moment of the sound clock; it expires lifetime ms after it.
struct RMObjectSoundRequest
{
    static constexpr uint32_t Lifetime = 400;

    uint32_t startTime = 0;
    uint32_t lifetime = Lifetime;
    bool catchUp = false;
    // Null: the layer's first group.
    RMSoundGroup* soundGroup = nullptr;
};

/*
 One sound that a layer started for a source. It holds one reference on its handle and gives it
 back when it is destroyed, clearing the handle's callbacks first; destroying it does not stop
 the sound (stopping and fading are the layer's Release).
*/
class RMObjectSoundPlayback
{
public:
    RMObjectSoundPlayback(RMObjectSoundLayerBase* layer, RMSoundGroup* group, RMWorldObject* emitter,
                          const VX5PtrListIterTypes::tracked_iterator<RMWorldObject>& emitterLink);
    RMObjectSoundPlayback(const RMObjectSoundPlayback&) = delete;
    RMObjectSoundPlayback& operator=(const RMObjectSoundPlayback&) = delete;
    ~RMObjectSoundPlayback();

    // Takes over the caller's reference on the handle; the stream handler (owned by the handle)
    // only for streaming layers.
    void SetHandle(VX5SoundHandleBase* handle, VX5SoundStreamHandlerBase* streamHandler);
    // Gives the reference back and forgets the handle, its callbacks cleared; with clearActions
    // its queued actions are deleted too, so that the manager can free a handle that will never
    // run them.
    void DropHandle(bool clearActions);
    // The update callback of the playback's 3-D handle: places it at the emitter (shifted
    // sideways for "left" and "right"); 0 without a live emitter, which stops the handle.
    static int32_t UpdatePosition(void* context, VX5SoundHandle3D* handle);
    bool UpdatePosition(VX5SoundHandle3D& handle);
    // True while the handle exists, has not finished and plays, starts or has actions.
    bool IsHandleBusy() const;

    VX5SoundHandleBase* GetHandle() const { return m_handle; }
    VX5SoundStreamHandlerBase* GetStreamHandler() const { return m_streamHandler; }
    RMObjectSoundLayerBase* GetLayer() const { return m_layer; }
    RMSoundGroup* GetSoundGroup() const { return m_soundGroup; }
    RMWorldObject* GetEmitter() const { return m_emitterLink.Get() != nullptr ? m_emitter : nullptr; }
    bool IsClaimed() const { return m_claimed; }
    void SetClaimed(bool claimed) { m_claimed = claimed; }
    // The start of the last sound scheduled into the playback's stream, 0 before the first.
    uint64_t GetLastStreamStart() const { return m_lastStreamStart; }
    void SetLastStreamStart(uint64_t start) { m_lastStreamStart = start; }

private:
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> m_emitterLink;
    RMWorldObject* m_emitter;
    VX5SoundHandleBase* m_handle = nullptr;
    VX5SoundStreamHandlerBase* m_streamHandler = nullptr;
    bool m_claimed = true;
    RMObjectSoundLayerBase* m_layer;
    RMSoundGroup* m_soundGroup;
    uint64_t m_lastStreamStart = 0;
};

// One world object that is a source of an object sound now: its playbacks and queued requests.
class RMObjectSoundInstance
{
public:
    RMObjectSoundInstance(RMObjectSound* owner, RMWorldObject* object, float size, uint32_t layerFlags,
                          size_t layerCount);
    RMObjectSoundInstance(const RMObjectSoundInstance&) = delete;
    RMObjectSoundInstance& operator=(const RMObjectSoundInstance&) = delete;

    // Inserts a request before the first one that starts later: equal times keep their order.
    void QueueRequest(uint32_t startTime, RMSoundGroup* group);

    // True while the object lives in its world list.
    bool IsLive() const { return m_objectLink.Get() != nullptr; }
    RMObjectSound* GetOwner() const { return m_owner; }
    // The object; only to be used while IsLive.
    RMWorldObject* GetObject() const { return m_object; }
    uint32_t GetObjectID() const { return m_objectID; }
    uint32_t GetLayerFlags() const { return m_layerFlags; }
    void SetLayerFlags(uint32_t flags) { m_layerFlags = flags; }
    float GetScore() const { return m_score; }
    void SetScore(float score) { m_score = score; }
    float GetSize() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    float GetUsed() const { return m_used; }
    void SetUsed(float used) { m_used = used; }
    std::vector<float>& GetUsedPerLayer() { return m_usedPerLayer; }
    std::list<std::unique_ptr<RMObjectSoundPlayback>>& GetPlaybacks() { return m_playbacks; }
    const std::list<std::unique_ptr<RMObjectSoundPlayback>>& GetPlaybacks() const { return m_playbacks; }
    std::list<RMObjectSoundRequest>& GetRequests() { return m_requests; }
    const std::list<RMObjectSoundRequest>& GetRequests() const { return m_requests; }

private:
    RMObjectSound* m_owner;
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> m_objectLink;
    RMWorldObject* m_object;
    uint32_t m_objectID;
    std::list<std::unique_ptr<RMObjectSoundPlayback>> m_playbacks;
    std::list<RMObjectSoundRequest> m_requests;
    uint32_t m_layerFlags;
    float m_score = 0.0f;
    float m_size;
    std::vector<float> m_usedPerLayer;
    float m_used = 0.0f;
};

/*
 The sound design of one way in which world objects make noise (units wading, a turret pivoting,
 a building going up): an ordered list of layers sharing a small pool of sources. World objects
 own no sounds: while they make one they say so at every update (PlayLayer), or queue a one-shot
 for a moment soon (PlayLayerAt). Each object that does so has one instance; the update ranks the
 instances by (size - used) x score, grants "maxsources" of them to the layers, and sets every
 playing sound's volume from its distance, the camera's direction and height and the group's
 rolloff. The sound designer owns one per type. Main thread only.
*/
class RMObjectSound
{
public:
    using InstanceList = std::list<std::unique_ptr<RMObjectSoundInstance>>;

    // Number of the layer bits, lowest first.
    static constexpr uint32_t LayerTypeCount = 13;
    // Object sound types are 0 to TypeCount - 1.
    static constexpr int32_t TypeCount = 55;
    // Time since the last update at first, so that the first Think updates at once.
    static constexpr float NeverUpdated = 9.0e9f;

    explicit RMObjectSound(RMApp* application);
    RMObjectSound(const RMObjectSound&) = delete;
    RMObjectSound& operator=(const RMObjectSound&) = delete;
    // Clear.
    virtual ~RMObjectSound();

    // Reads one "objectsound" node: 1, or 0 for no node or an unknown "soundtype" (silently).
    // Raises VX5Exception "Unrecognized Object Sound Layer Type (<text>)", "Error Loading Object
    // Sound Layer", one naming the type and key for a bad value, and what the layers raise.
    virtual int32_t Load(VX5ConfigNode* node, bool reload);
    // Releases every playback, destroys every instance and layer; 1.
    virtual int32_t Clear();
    // The update (frame milliseconds) when more than the update interval has gathered; 1.
    virtual int32_t Think(float frameTime);

    // The entry points of world objects, on the designer's table (the published designer): a
    // type outside 0 to 54, an empty slot, no designer or no object does nothing.
    static void PlayLayer(int32_t type, RMWorldObject* object, float volume, uint32_t layerFlags);
    static void PlayLayerAt(int32_t type, RMWorldObject* object, uint32_t startTime, RMSoundGroup* group);

    // Registers the object as a source: its live instance takes the flags; otherwise a new one
    // unless the sources are full and the admission threshold is above the object's weight.
    RMObjectSoundInstance* GetInstance(RMWorldObject* object, float volume, uint32_t layerFlags);
    // One play pass of the layers for the instance; true when any layer played.
    bool PlayLayers(RMObjectSoundInstance& instance);
    // The 3-D distance from the listener to the object's position (the group's, when given), and
    // the horizontal direction (z, x) to it when asked for and the distance is above 0.
    float DistanceToListener(const RMObjectSoundInstance& instance, const RMSoundGroup* group,
                             std::pair<float, float>* direction) const;

    // 2 ahead of the camera, 1 behind, over the squared 3-D distance (infinite at the listener).
    static float ScoreSource(const VX5Vector3D& position, const VX5Vector3D& listener,
                             const std::pair<float, float>& cameraDirection);
    // The factor on a distance before the rolloff: behind the camera further, a high camera
    // hears further.
    static float DistanceScale(const std::pair<float, float>& toSource, const std::pair<float, float>& cameraDirection,
                               float listenerHeight);
    // The game camera's (forward z, forward x), or fallback without a game or camera.
    static std::pair<float, float> CameraDirection(const RMApp* application, std::pair<float, float> fallback);
    // The listener's position, (0, 0, 0) without a sound manager.
    VX5Vector3D ListenerPosition() const;

    // The type of the first name equal to text ignoring case, 0 to 54; 56 when none is.
    static int32_t TypeFromName(std::string_view text);
    // The bit of the first layer name equal to text ignoring case. Raises VX5Exception
    // "Unrecognized object sound layer: <text>" for any other text.
    static uint32_t LayerTypeFromName(std::string_view text);
    // The name of a single layer bit; the empty text for 0, several bits or an unknown bit.
    static std::string LayerTypeToName(uint32_t bit);

    RMApp* GetApplication() const { return m_application; }
    // The application's designer, else the published one; may be null.
    RMSoundDesigner* GetDesigner() const;
    int32_t GetType() const { return m_type; }
    bool PlaysPaused() const { return m_playPaused; }
    bool IsSecondary() const { return m_secondary; }
    int32_t GetMaxSources() const { return m_maxSources; }
    float GetUpdateInterval() const { return m_updateInterval; }
    float GetTimeSinceUpdate() const { return m_timeSinceUpdate; }
    float GetAdmissionThreshold() const { return m_admissionThreshold; }
    const std::vector<std::unique_ptr<RMObjectSoundLayerBase>>& GetLayers() const { return m_layers; }
    const InstanceList& GetInstances() const { return m_instances; }
    // The instance whose object is that one (live or not), or null.
    const RMObjectSoundInstance* FindInstanceOf(const RMWorldObject* object) const;

private:
    // Grants up to "maxsources" sources, the largest (size - used) x score first, an instance
    // again while a part of its size is left; the admission threshold follows the picks.
    void GrantSources();
    // After the grants: releases, removes and sets the volumes of one instance's playbacks.
    void UpdatePlaybacks(RMObjectSoundInstance& instance, const std::pair<float, float>& cameraDirection,
                         float listenerHeight);
    // Takes the instance out of the id index; the caller erases it from the list.
    void Unindex(const RMObjectSoundInstance& instance);
    // Releases a playback through its layer, which then counts one sound fewer.
    static void ReleasePlayback(RMObjectSoundPlayback& playback);

    RMApp* m_application;
    std::vector<std::unique_ptr<RMObjectSoundLayerBase>> m_layers;
    InstanceList m_instances;
    // The instances of each object id, so that a source is found without walking the list.
    std::unordered_map<uint32_t, std::vector<RMObjectSoundInstance*>> m_byObjectID;
    float m_updateInterval = 0.0f;
    float m_timeSinceUpdate = NeverUpdated;
    int32_t m_type = 0;
    bool m_playPaused = false;
    bool m_secondary = false;
    int32_t m_maxSources = 4;
    float m_admissionThreshold = 0.0f;
};

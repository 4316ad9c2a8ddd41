// RMEnvSoundLayer: the landscape's environment sounds, heard by map region, with their looping and periodic layers.
#pragma once

#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundGroup.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class RMApp;
class RMEnvSound;
class VX5ConfigNode;
class VX5SoundHandle3D;
class VX5SoundHandleBase;

/*
 One layer of an environment sound: a sound group, an altitude rolloff, a minimum sound detail and
 a 2-D or 3-D handle it holds one reference on. The subclasses decide when the layer plays. A
 layer without a sound group never plays. Main thread only.
*/
class RMEnvSoundLayerBase
{
public:
    // Season bits of "flags"; kept, not consulted.
    static constexpr uint32_t SeasonSpring = 1;
    static constexpr uint32_t SeasonSummer = 2;
    static constexpr uint32_t SeasonWinter = 8;
    static constexpr uint32_t SeasonGlobal = 16;

    explicit RMEnvSoundLayerBase(RMEnvSound* owner) : m_owner(owner) {}
    RMEnvSoundLayerBase(const RMEnvSoundLayerBase&) = delete;
    RMEnvSoundLayerBase& operator=(const RMEnvSoundLayerBase&) = delete;
    // Clears the handle's callbacks and lets it go.
    virtual ~RMEnvSoundLayerBase();

    // Reads the keys every layer has; true. Raises VX5Exception "Uknown sound detail level when
    // parsing env sound layer: <value>", one naming the layer and key for a value that is not a
    // finite number or rolloff heights that fall, and what the group look-up raises.
    virtual bool Load(VX5ConfigNode& node, bool reload);
    virtual bool Think(float frameTime) = 0;
    virtual bool Play() = 0;
    virtual bool Stop() = 0;
    // Puts a 3-D handle at the environment sound's current point; true.
    virtual bool PlaceSound(VX5SoundHandle3D* handle);
    // "\n    <handle name> (<level>dB)" with a handle, else empty.
    virtual std::string GetDebugText();

    // Enabled while "AdvancedSoundDetail" is at least the layer's minimum detail level.
    void UpdateEnabled();
    // True without a group, else the group's CacheAll.
    bool CacheSoundGroup();
    // Decibels at the height above ground (a negative height: the listener's present one),
    // linear from (0, 0) through the rolloff points, flat after the last; 0 without points.
    float GetAltRolloff(float height) const;

    RMSoundGroup* GetSoundGroup() const { return m_soundGroup.Get(); }
    const std::vector<std::pair<float, float>>& GetAltRolloffPoints() const { return m_altRolloff; }
    float GetMaxRolloffHeight() const { return m_maxRolloffHeight; }
    uint32_t GetSeasons() const { return m_seasons; }
    bool IsEnabled() const { return m_enabled; }
    int32_t GetMinDetailLevel() const { return m_minDetailLevel; }
    bool IsPositional() const { return m_positional; }
    VX5SoundHandleBase* GetHandle() const { return m_handle; }

protected:
    // The level the debug text shows.
    virtual float DebugLevel() const;
    // True when the handle is playing, starting or has queued actions and has not finished.
    bool IsHandleBusy() const;
    // Lets the handle go: its queued actions deleted, its callbacks cleared, stopped when asked,
    // the reference dropped.
    void ReleaseHandle(bool stop);
    // A new handle of a picked sound with the volume callback and this layer as context; a 3-D
    // one gets no DirectSound distance attenuation. Null when a buffer was already made this
    // frame, nothing could be picked or the manager made none.
    VX5SoundHandleBase* CreateHandle(float (*volume)(void*, VX5SoundHandleBase*));
    // The "AdvancedSoundDetail" setting.
    int32_t SoundDetail() const;
    // The base of the volume callbacks: master and atmosphere settings, the designer's
    // atmosphere and secondary levels.
    float MixLevel() const;

    RMEnvSound* m_owner;
    VX5PtrListIterTypes::tracked_iterator<RMSoundGroup> m_soundGroup;
    std::vector<std::pair<float, float>> m_altRolloff;
    float m_maxRolloffHeight = 0.0f;
    uint32_t m_seasons = 0;
    bool m_enabled = true;
    int32_t m_minDetailLevel = 1;
    bool m_positional = false;
    VX5SoundHandleBase* m_handle = nullptr;
};

// Keeps one looping sound running and moves its level toward the group's volume at the sound's
// distance plus the altitude rolloff, at the fade rates (dB a second); stops it below -40 dB.
class RMEnvSoundLoopingLayer : public RMEnvSoundLayerBase
{
public:
    static constexpr float SilentLevel = -40.0f;

    using RMEnvSoundLayerBase::RMEnvSoundLayerBase;
    ~RMEnvSoundLoopingLayer() override;

    // Also "fadeinrate" and "fadeoutrate".
    bool Load(VX5ConfigNode& node, bool reload) override;
    bool Think(float frameTime) override;
    bool Play() override;
    bool Stop() override;
    // The volume callback: the mix level plus the current level.
    static float GetVolume(void* context, VX5SoundHandleBase* handle);

    float GetFadeInRate() const { return m_fadeInRate; }
    float GetFadeOutRate() const { return m_fadeOutRate; }
    float GetCurrentLevel() const { return m_currentLevel; }

protected:
    float DebugLevel() const override { return m_currentLevel; }

private:
    float m_fadeInRate = 20.0f;
    float m_fadeOutRate = 20.0f;
    float m_currentLevel = 0.0f;
};

// Plays single sounds at random intervals of minimum to maximum period (ms) while the sound is
// within its maximum distance, each 3-D one placed near the sound's point.
class RMEnvSoundPeriodicLayer : public RMEnvSoundLayerBase
{
public:
    using RMEnvSoundLayerBase::RMEnvSoundLayerBase;
    ~RMEnvSoundPeriodicLayer() override;

    // Also "minperiod" and "maxperiod"; a negative period raises VX5Exception.
    bool Load(VX5ConfigNode& node, bool reload) override;
    bool Think(float frameTime) override;
    bool Play() override;
    // Lets the handle go without stopping it: a started sound plays to its end.
    bool Stop() override;
    // The volume callback: the mix level, the group's volume at the distance, the altitude
    // rolloff, less a cut of 0 to 8 dB drawn anew each time.
    static float GetVolume(void* context, VX5SoundHandleBase* handle);

    uint32_t GetMinPeriod() const { return m_minPeriod; }
    uint32_t GetMaxPeriod() const { return m_maxPeriod; }

protected:
    float DebugLevel() const override;

private:
    uint32_t m_minPeriod = 5000;
    uint32_t m_maxPeriod = 10000;
};

/*
 One "envsound" of the atmosphere file: its layers in file order and the regions of the map where
 it is heard, kept (not owned) in a loose quad tree over (0, 0)-(2000, 2000) by their centres.
 Each frame it follows the regions near the listener's ground point to a smoothed sound point and
 a distance, which its layers play by. Map points are (u, v) = (world z, world x). Owned by the
 sound designer. Main thread only.
*/
class RMEnvSound
{
public:
    // The distance when no region is in reach.
    static constexpr float NoDistance = 9e9f;
    static constexpr float MapSize = 2000.0f;

    explicit RMEnvSound(RMApp* application);
    RMEnvSound(const RMEnvSound&) = delete;
    RMEnvSound& operator=(const RMEnvSound&) = delete;
    ~RMEnvSound();

    // Reads one "envsound" node; false without one. Layers of an unknown "layertype" are skipped;
    // a layer's errors pass on.
    bool Parse(VX5ConfigNode* node, bool reload);
    // With a sound detail of at least 1 the position follows the game's view, then every layer
    // thinks; true.
    bool Think(float frameTime);
    // The position update from the game's world scene and camera; nothing without a scene.
    void UpdatePosition(float frameTime);
    // The position update for a listener ground point, a view direction on the ground (map
    // order), the camera's height and the frame milliseconds.
    void UpdatePosition(const VX5Vector& listener, const VX5Vector& direction, float cameraHeight, float frameTime);
    // Every layer re-evaluates its detail switch.
    void UpdateLayerDetail();
    // Inserts a region of the map at its centre; raises VX5Exception "Environment sound region
    // <index> of '<name>' lies outside 0 to 2000." for a centre not inside the square.
    void AddRegion(RMEnvSoundRegion* region, uint32_t index);

    RMApp* GetApplication() const { return m_application; }
    const std::string& GetName() const { return m_name; }
    bool IsGlobal() const { return m_global; }
    float GetMaxDistance() const { return m_maxDistance; }
    float GetMaxAltitude() const { return m_maxAltitude; }
    float GetDistance() const { return m_distance; }
    const VX5Vector& GetTargetPoint() const { return m_targetPoint; }
    const VX5Vector& GetCurrentPoint() const { return m_currentPoint; }
    void SetCurrentPoint(const VX5Vector& point) { m_currentPoint = point; }
    const RMEnvSoundRegion* GetCurrentRegion() const { return m_currentRegion; }
    const std::vector<std::unique_ptr<RMEnvSoundLayerBase>>& GetLayers() const { return m_layers; }
    VX5LooseQuadTree& GetRegions() { return m_regions; }
    const float (&GetColour() const)[4] { return m_colour; }

private:
    RMApp* m_application;
    std::string m_name;
    float m_colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool m_global = false;
    float m_maxDistance = 20.0f;
    float m_maxAltitude = 0.0f;
    std::vector<std::unique_ptr<RMEnvSoundLayerBase>> m_layers;
    VX5LooseQuadTree m_regions;
    VX5Vector m_targetPoint;
    VX5Vector m_currentPoint;
    float m_distance = NoDistance;
    const RMEnvSoundRegion* m_currentRegion = nullptr;
    // The query's output, kept between frames.
    std::vector<RMEnvSoundRegion*> m_found;
};

// RMAlertManager: the game scene's alerts, as far as the running game posts them.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <set>

class RMCmdObject;
class VX5InputManager;

/*
 Stands in for the game scene's alert manager until the game scene and HUD are built: it keeps
 the objects the lights and the tracker follow. How alerts are shown, aged and removed comes with
 the scene. The alert tracker only records the object it was last pointed at and how often.
*/
class RMAlertManager
{
public:
    // The alert lights, each with the set of objects it tracks now.
    enum Light : uint32_t
    {
        BuildingLight = 0,
        UnitAttackLight = 1,
        UnitVisibleLight = 2,
        LightCount = 3,
    };

    // The input manager fills in the keys bound now; it may be null (no placeholders filled).
    explicit RMAlertManager(const VX5InputManager* input) : m_input(input) {}

    // The scene's set-up and its frame's tracker step; the lights and the tracker come with the
    // alert manager.
    void Init() {}
    void UpdateTracker() {}

    // Points the alert tracker at the object at once (a player's holding being captured).
    void TrackObjectNow(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object)
    {
        m_tracked = object;
        ++m_trackCount;
    }
    const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& GetTrackedObject() const { return m_tracked; }
    // An enemy object the player can see (a brigade of another faction in sight); recorded until
    // the enemy-sighting alerts come with the scene.
    void TrackEnemyObject(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object)
    {
        m_enemyObject = object;
        ++m_enemyTracks;
    }
    const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& GetEnemyObject() const { return m_enemyObject; }
    uint32_t GetEnemyTrackCount() const { return m_enemyTracks; }
    uint32_t GetTrackCount() const { return m_trackCount; }

    // A holding of the player that starves (an alert of kind 0); recorded until the alerts that
    // follow supplies come with the scene.
    void TrackSupplyObject(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object)
    {
        m_supplyObject = object;
        ++m_supplyAlerts;
    }
    const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& GetSupplyObject() const { return m_supplyObject; }
    uint32_t GetSupplyAlertCount() const { return m_supplyAlerts; }

    // The objects a light tracks; until the lights are lit by the scene, only tests fill them.
    void TrackUnderLight(Light light, const RMCmdObject* object) { m_lights[light].insert(object); }
    void ClearLight(Light light) { m_lights[light].clear(); }
    size_t GetLightSize(Light light) const { return m_lights[light].size(); }

private:
    const VX5InputManager* m_input;
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_tracked;
    uint32_t m_trackCount = 0;
    std::array<std::set<const RMCmdObject*>, LightCount> m_lights;
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_supplyObject;
    uint32_t m_supplyAlerts = 0;
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_enemyObject;
    uint32_t m_enemyTracks = 0;
};

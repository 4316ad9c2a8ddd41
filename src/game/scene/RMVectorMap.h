// RMVectorMap: the strategic vector map, as far as the running game's construction needs it.
#pragma once

class RMApp;

// Stands in for the vector map until the world scene and its maps are built: created with the
// application by the game and owned by it; it holds no map yet, so clearing its game content and
// rebuilding the control mesh only count the calls.
class RMVectorMap
{
public:
    explicit RMVectorMap(RMApp* application) : m_application(application) {}
    RMVectorMap(const RMVectorMap&) = delete;
    RMVectorMap& operator=(const RMVectorMap&) = delete;

    RMApp* GetApplication() const { return m_application; }
    // Drops what a game put on the map (the cities' control meshes, overlays).
    void ClearGameContent() { ++m_clearCount; }
    uint32_t GetClearCount() const { return m_clearCount; }
    // Rebuilds the cities' control mesh after a scenario was read.
    void UpdateControlMesh() { ++m_controlMeshUpdates; }
    uint32_t GetControlMeshUpdateCount() const { return m_controlMeshUpdates; }

private:
    RMApp* m_application;
    uint32_t m_clearCount = 0;
    uint32_t m_controlMeshUpdates = 0;
};

// RMVectorMap: the strategic vector map, as far as the running game's construction needs it.
#pragma once

class RMApp;

// Stands in for the vector map until the world scene and its maps are built: created with the
// application by the game and owned by it; it holds no map yet.
class RMVectorMap
{
public:
    explicit RMVectorMap(RMApp* application) : m_application(application) {}
    RMVectorMap(const RMVectorMap&) = delete;
    RMVectorMap& operator=(const RMVectorMap&) = delete;

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};

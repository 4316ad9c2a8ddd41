// RMPressurePlateManager: the game's pressure plates, as far as the running game's construction needs it.
#pragma once

class RMApp;

// Stands in for the pressure-plate manager until the plates are built: built with the application
// and owned by the game; it holds no plates yet.
class RMPressurePlateManager
{
public:
    explicit RMPressurePlateManager(RMApp* application) : m_application(application) {}
    RMPressurePlateManager(const RMPressurePlateManager&) = delete;
    RMPressurePlateManager& operator=(const RMPressurePlateManager&) = delete;

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};

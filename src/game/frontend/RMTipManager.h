// RMTipManager: the tutorial tips, as far as the running game needs it.
#pragma once

class RMApp;

// Stands in for the tip manager until the front-end scenes are built: built with the application
// and owned by the game; it holds no tips yet.
class RMTipManager
{
public:
    explicit RMTipManager(RMApp* application) : m_application(application) {}
    RMTipManager(const RMTipManager&) = delete;
    RMTipManager& operator=(const RMTipManager&) = delete;

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};

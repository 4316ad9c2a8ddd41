// RMPathFinder: the time-sliced path finder, as far as the running game needs it.
#pragma once

class RMApp;

// Stands in for the path finder until path finding is built: created by the game's loading with
// the application and owned by the game; it finds no paths yet.
class RMPathFinder
{
public:
    explicit RMPathFinder(RMApp* application) : m_application(application) {}
    RMPathFinder(const RMPathFinder&) = delete;
    RMPathFinder& operator=(const RMPathFinder&) = delete;

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};

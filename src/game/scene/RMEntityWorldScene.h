// RMEntityWorldScene: the world scene, as far as the path finder's per-frame steps need it.
#pragma once

class RMApp;

// Stands in for the world scene until it is built: of its think it runs the path finder's
// per-frame update of every request, inside the profiler section "paththink", with the frame
// time it is given. It draws nothing.
class RMEntityWorldScene
{
public:
    explicit RMEntityWorldScene(RMApp* application) : m_application(application) {}
    RMEntityWorldScene(const RMEntityWorldScene&) = delete;
    RMEntityWorldScene& operator=(const RMEntityWorldScene&) = delete;

    // One frame of frameTime milliseconds; nothing before the game has its path finder.
    void Think(float frameTime);

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};

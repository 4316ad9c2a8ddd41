// VX5SoundManager: the application's sound manager, created by the derived application and owned by the
// application.
#pragma once

class VX5App;

// The application destroys it after the resource manager and before the expression manager.
//
// Not here yet: sounds, streams and the sound device, and the "duration" variable it answers to
// expressions; they come with the sound subsystem.
class VX5SoundManager
{
public:
    explicit VX5SoundManager(VX5App* application) : m_application(application) {}
    VX5SoundManager(const VX5SoundManager&) = delete;
    VX5SoundManager& operator=(const VX5SoundManager&) = delete;
    virtual ~VX5SoundManager() = default;

    VX5App* GetApplication() const { return m_application; }

private:
    VX5App* m_application;
};

// PlatformSDLVideo: a hold on SDL's video subsystem, and whether it reaches a display.
#pragma once

#include <string>

// While alive, SDL's video and event subsystems are initialised (SDL counts the holds, so several
// may live at once; the last one shuts them down, and all of SDL when nothing else of it is in use). SDL's
// own handlers then turn SIGTERM and SIGINT into a quit event. Closing the last window does not queue a quit
// event of its own: closing is the program's decision. Video drivers that open no display ("dummy",
// "offscreen") are initialised but do not count as a display.
class PlatformSDLVideo
{
public:
    PlatformSDLVideo();
    ~PlatformSDLVideo();
    PlatformSDLVideo(const PlatformSDLVideo&) = delete;
    PlatformSDLVideo& operator=(const PlatformSDLVideo&) = delete;

    // Whether the subsystem started; when not, GetErrorText tells why.
    bool IsReady() const { return m_ready; }
    // Whether it started with a driver that shows windows on a display.
    bool ReachesDisplay() const;
    const std::string& GetErrorText() const { return m_errorText; }
    // The video driver in use, empty when the subsystem did not start.
    const std::string& GetDriverName() const { return m_driverName; }

private:
    bool m_ready = false;
    std::string m_errorText;
    std::string m_driverName;
};

// PlatformWindowFactory: the display probe and the choice of backends.
#include "platform/PlatformWindowFactory.h"

#include "platform/PlatformHeadlessMessageBox.h"
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformSDLMessageBox.h"
#include "platform/PlatformSDLVideo.h"
#include "platform/PlatformSDLWindow.h"

// Picks the SDL or the headless backend for windows and message boxes: a forced choice is obeyed
// without probing, an automatic one takes SDL only if it reaches a display.
bool PlatformDisplayAvailable(std::string* reason)
{
    const PlatformSDLVideo video;
    if (video.ReachesDisplay())
        return true;
    // A driver that is ready but reaches no display is named; otherwise the video object's own
    // error text is the reason.
    if (reason != nullptr)
        *reason = video.IsReady() ? "the video driver \"" + video.GetDriverName() + "\" shows nothing"
                                  : video.GetErrorText();
    return false;
}

std::unique_ptr<PlatformWindow> PlatformCreateWindowService(PlatformBackendChoice choice,
                                                            PlatformTextWriter notice)
{
    if (choice == PlatformBackendChoice::Headless)
        return std::make_unique<PlatformHeadlessWindow>();
    auto real = std::make_unique<PlatformSDLWindow>();
    // Real is tested first, so it gets the SDL window even where no display is reached, and no
    // notice.
    if (choice == PlatformBackendChoice::Real || real->ReachesDisplay())
        return real;
    // The notice takes its reason from the SDL window, which is then dropped.
    if (notice)
        notice(real->GetErrorText() + " Running headless.\n");
    return std::make_unique<PlatformHeadlessWindow>();
}

std::unique_ptr<PlatformMessageBox> PlatformCreateMessageBoxService(PlatformBackendChoice choice,
                                                                    PlatformTextWriter writer)
{
    // Falling back to headless gives no notice here.
    if (choice == PlatformBackendChoice::Real ||
        (choice == PlatformBackendChoice::Automatic && PlatformDisplayAvailable()))
        return std::make_unique<PlatformSDLMessageBox>(std::move(writer));
    return std::make_unique<PlatformHeadlessMessageBox>(std::move(writer));
}

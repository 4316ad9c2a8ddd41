// PlatformSDLMessageBox: message boxes on the machine's display, through SDL.
#pragma once

#include "platform/PlatformHeadlessMessageBox.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformStandardError.h"

// Shows SDL's message box, which needs no window of the program and can be shown before the
// window exists or after it is gone. When the system cannot show a box (no display), the box goes
// to the writer as text with the reason, and the default button answers, as in a headless run.
// SDL has no question icon: questions show the information icon.
class PlatformSDLMessageBox final : public PlatformMessageBox
{
public:
    explicit PlatformSDLMessageBox(PlatformTextWriter fallbackWriter = PlatformWriteStandardError);

    PlatformMessageBoxAnswer Show(const PlatformMessageBoxRequest& request) override;

private:
    PlatformTextWriter m_fallbackWriter;
    PlatformHeadlessMessageBox m_fallback;
};

// PlatformWindowFactory: picking the real or the headless window and message-box services.
#pragma once

#include "platform/PlatformMessageBox.h"
#include "platform/PlatformStandardError.h"
#include "platform/PlatformWindow.h"

#include <memory>
#include <string>

enum class PlatformBackendChoice
{
    Automatic, // the real service when the machine has a display, the headless one otherwise
    Real,
    Headless,
};

// Whether windows can be shown on a display here; when not, and a reason is asked for, why.
bool PlatformDisplayAvailable(std::string* reason = nullptr);

// The window service as chosen. An automatic choice that falls back to the headless window says
// so through the notice writer ("No display: ... Running headless."), once per call. A real
// window chosen on a machine without a display fails to Create, telling why.
std::unique_ptr<PlatformWindow>
PlatformCreateWindowService(PlatformBackendChoice choice = PlatformBackendChoice::Automatic,
                            PlatformTextWriter notice = PlatformWriteStandardError);

// The message-box service as chosen; headless boxes, and real boxes that cannot be shown, go as
// text to the writer.
std::unique_ptr<PlatformMessageBox>
PlatformCreateMessageBoxService(PlatformBackendChoice choice = PlatformBackendChoice::Automatic,
                                PlatformTextWriter writer = PlatformWriteStandardError);

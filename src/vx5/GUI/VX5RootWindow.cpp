// VX5RootWindow: the root's size from the display and its screen.
#include "vx5/GUI/VX5RootWindow.h"

#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"

VX5RootWindow::VX5RootWindow(VX5App* application) : VX5EntityGUIWindow(application)
{
    const VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    if (display == nullptr || display->GetDevice() == nullptr)
        return;
    const PlatformPresentParams& params = display->GetPresentParams();
    if (params.backBufferHeight > 0)
        SetSize(static_cast<float>(params.backBufferWidth) / static_cast<float>(params.backBufferHeight),
                1.0f);
}

VX5ScreenResource* VX5RootWindow::GetScreenResource()
{
    VX5Display* display = GetApplication() != nullptr ? GetApplication()->GetDisplay() : nullptr;
    return display != nullptr ? display->GetPrimaryScreen() : nullptr;
}

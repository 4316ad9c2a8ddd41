// VX5RootWindow: the root's size, the screen mapping, its drawing and its reset.
#include "vx5/GUI/VX5RootWindow.h"

#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Game.h"

#include <algorithm>
#include <cmath>

namespace
{
// Sets the view, projection and view-projection matrices of the application's shader manager to
// the identity.
void ResetViewMatrices(VX5App* application)
{
    // Without an application or a shader manager the matrices stay as they are.
    VX5ShaderManager* shaders = application != nullptr ? application->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    // The cast gives null both for a parameter the manager does not have and for one that is not a
    // matrix, and such an id is skipped.
    for (uint32_t id : {VX5ShaderParamViewMat, VX5ShaderParamProjMat, VX5ShaderParamViewProjMat})
        if (auto* matrix = dynamic_cast<VX5ShaderMatrixParam*>(shaders->GetParam(id)))
            matrix->AccessValue() = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// A position that is not a number (a window laid out from a division by zero) counts as 0.
int32_t ClampPixel(float value, uint32_t limit)
{
    // Every comparison with NaN is false, so the negated test sends NaN here together with zero
    // and negative values. Converting NaN to an integer would be undefined.
    if (!(value > 0.0f))
        return 0;
    // The limit is applied while the value is still a float, so a huge or infinite value never
    // reaches the conversion. The limit itself can come out: with a limit of 1920, 2500.0 gives
    // 1920.
    return static_cast<int32_t>(std::min(value, static_cast<float>(limit)));
}
} // namespace

VX5RootWindow::VX5RootWindowType& VX5RootWindow::VX5RootWindowType::Instance()
{
    static VX5RootWindowType type;
    return type;
}

VX5RootWindow::VX5RootWindow(VX5App* application) : VX5EntityGUIWindow(application)
{
    // The root takes its size before Initialize runs, so whatever that sets up finds the real
    // aspect ratio.
    TakeBackBufferSize();
    SetPosition(0.0f, 0.0f);
    Initialize();
}

VX5RootWindow::~VX5RootWindow()
{
    // The children go while the tree still has its root. Not through DestroyAllChildren, which
    // refuses while the tree draws: a destructor never raises.
    while (!GetChildren().empty())
    {
        // The front child is fetched anew on each turn because the deletion changes the list. It
        // gives up the focus while it is still linked to the tree, and only then loses its parent
        // and is deleted.
        VX5EntityGUIWindow* child = GetChildren().front();
        child->GiveUpFocus();
        child->SetParent(nullptr);
        DeleteChildAt(GetChildren().begin());
    }
}

void VX5RootWindow::GetBackBufferSize(uint32_t& width, uint32_t& height) const
{
    // Both results are zeroed first, so the early return leaves 0 by 0.
    width = 0;
    height = 0;
    const VX5Display* display = GetApplication() != nullptr ? GetApplication()->GetDisplay() : nullptr;
    if (display == nullptr || display->GetDevice() == nullptr)
        return;
    width = display->GetPresentParams().backBufferWidth;
    height = display->GetPresentParams().backBufferHeight;
}

void VX5RootWindow::TakeBackBufferSize()
{
    uint32_t width = 0;
    uint32_t height = 0;
    GetBackBufferSize(width, height);
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, where whole-number division
    // would give 1. A height of 0 takes the 1.0 branch and so avoids the division.
    SetSize(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f, 1.0f);
}

bool VX5RootWindow::Draw()
{
    for (VX5EntityGUIWindow* child : GetChildren())
    {
        // Set again for each child, since drawing the child before may have left other matrices
        // behind.
        ResetViewMatrices(GetApplication());
        child->Draw();
    }
    return true;
}

void VX5RootWindow::Reset()
{
    // The new size must be in place before the base class's Reset, which lays out the tree from
    // it.
    TakeBackBufferSize();
    SetPosition(0.0f, 0.0f);
    VX5EntityGUIWindow::Reset();
    VX5Game* game = GetApplication() != nullptr ? GetApplication()->GetGame() : nullptr;
    if (game != nullptr && game->GetCamera() != nullptr)
        game->GetCamera()->SetAspectRatio(GetWidth() / GetHeight());
}

VX5ScreenResource* VX5RootWindow::GetScreenResource()
{
    VX5Display* display = GetApplication() != nullptr ? GetApplication()->GetDisplay() : nullptr;
    return display != nullptr ? display->GetPrimaryScreen() : nullptr;
}

VX5Vector VX5RootWindow::ScreenToLocal(const VX5Vector& point)
{
    // Clip space runs from -1 to 1 with y up, GUI units from 0 with y down, hence the flipped y.
    // The screen centre (0, 0) becomes (width / 2, 0.5).
    return VX5Vector((point.x + 1.0f) / 2.0f * GetWidth(), (1.0f - point.y) / 2.0f * GetHeight());
}

VX5Vector VX5RootWindow::LocalToScreen(const VX5Vector& point)
{
    // The inverse of ScreenToLocal: the local origin (0, 0) gives (-1, 1), the top left corner of
    // the screen.
    return VX5Vector(2.0f * point.x / GetWidth() - 1.0f, 2.0f * (GetHeight() - point.y) / GetHeight() - 1.0f);
}

VX5IntRect VX5RootWindow::ScreenRectToPixels(const VX5Vector& topLeft, const VX5Vector& bottomRight) const
{
    uint32_t width = 0;
    uint32_t height = 0;
    GetBackBufferSize(width, height);
    // With a width of 1920, x = 0 gives 960, while x = -1.2 gives -192 and is clamped to 0.
    const auto pixelX = [width](float x) { return ClampPixel(std::round((x + 1.0f) / 2.0f * width), width); };
    const auto pixelY = [height](float y) { return ClampPixel(std::round((1.0f - y) / 2.0f * height), height); };
    return VX5IntRect(pixelX(topLeft.x), pixelY(topLeft.y), pixelX(bottomRight.x), pixelY(bottomRight.y));
}

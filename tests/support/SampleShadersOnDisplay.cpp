// SampleShadersOnDisplay: the file systems, the display and the managers.
#include "support/SampleShadersOnDisplay.h"

#include "platform/PlatformSDLWindow.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <memory>

// Sets up the application's services in order: a file manager with its mounts, a display with a
// window and device, then the resource and shader managers. Each manager is set on the app before
// the app pointer goes to the next step. When there is no device the function returns early, so
// neither the resource manager nor the shader manager is created.
VX5Display* OpenSampleShadersOnDisplay(VX5App& app, VX5AppIdentity& identity, const std::wstring& product,
                                       int32_t width, int32_t height)
{
    identity.makerFolderName = L"Quendral Tests";
    identity.productFolderName = product;
    auto* files = new VX5FileManager(&identity);
    app.SetFileManager(files);
    auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
    files->Mount(game, 0);
    // The archive system is built on the folder file system mounted just above, so the archive's
    // path is relative to the sample game folder.
    files->Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), 0);
    auto* display = new VX5Display(&app);
    app.SetDisplay(display);
    display->Create(std::make_unique<PlatformSDLWindow>(), width, height, 20, 20, false);
    if (display->GetDevice() == nullptr)
        return nullptr;
    auto* resources = new VX5ResourceManager();
    app.SetResourceManager(resources);
    resources->Init(&app);
    auto* shaders = new VX5ShaderManager(&app);
    app.SetShaderManager(shaders);
    return shaders->RegisterBuiltInParams(&app) ? display : nullptr;
}

// EngineDisplayOnDisplay: the display and managers opened for each drawing test, and what they let go.
#include "support/EngineDisplayOnDisplay.h"

#include "platform/PlatformSDLWindow.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <memory>

// Opens the display, the resource manager and, if asked for, the shader manager before a test, and
// unbinds the device after it. Each stage relies on the one before, so set-up stops at the first
// failed assertion and leaves the later pointers null. Tear-down checks those pointers, because
// GoogleTest also runs it after a set-up that was skipped or failed.
void EngineDisplayOnDisplay::SetUp()
{
    DrawingOnDisplay::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    app.GetIdentity().windowTitle = VX5ToWide(WindowTitle);
    display = new VX5Display(&app);
    app.SetDisplay(display);
    display->Create(std::make_unique<PlatformSDLWindow>(), m_width, m_height, 20, 20, false);
    ASSERT_NE(nullptr, display->GetDevice());
    ASSERT_FALSE(display->GetDevice()->IsHeadless());
    resources = new VX5ResourceManager();
    app.SetResourceManager(resources);
    resources->Init(&app);
    if (m_shaders == Shaders::None)
        return;
    shaders = new VX5ShaderManager(&app);
    app.SetShaderManager(shaders);
    if (m_shaders == Shaders::WithBuiltInParams)
    {
        ASSERT_TRUE(shaders->RegisterBuiltInParams(&app));
    }
}

void EngineDisplayOnDisplay::TearDown()
{
    if (display == nullptr || display->GetDevice() == nullptr)
        return;
    PlatformGraphicsDevice& device = Device();
    for (uint32_t stream = 0; stream < device.GetCaps().maxStreams; ++stream)
        device.SetStreamSource(stream, nullptr, 0, 0);
    device.SetIndices(nullptr);
    // With a shader manager the textures are cleared through it, otherwise directly on the device.
    // This has to come before the manager is let go below.
    for (uint32_t stage = 0; stage < VX5ShaderManager::TextureStageCount; ++stage)
    {
        if (shaders != nullptr)
            shaders->SetTexture(stage, nullptr);
        else
            device.SetTexture(stage, nullptr);
    }
    // Shader parameters hold references to the test's textures.
    if (shaders != nullptr)
        app.SetShaderManager(nullptr);
    // The application no longer has the manager, so the fixture's pointer is cleared too and
    // cannot be used afterwards.
    shaders = nullptr;
}

// The identity is filled in before the file manager receives its address. It is declared before
// app and so is destroyed after it.
VX5FileManager& EngineDisplayOnDisplay::OpenFiles(const std::wstring& product)
{
    identity.makerFolderName = L"Quendral Tests";
    identity.productFolderName = product;
    auto* files = new VX5FileManager(&identity);
    app.SetFileManager(files);
    return *files;
}

void EngineDisplayOnDisplay::MountSampleShaders(VX5FileManager& files)
{
    auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
    files.Mount(game, 0);
    // The archive is opened through the folder mounted just above, so its path is relative to the
    // sample game folder.
    files.Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), 0);
}

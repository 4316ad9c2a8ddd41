// Fuzz target: any bytes read as a shader file must load into a shader or be refused, and every pass
// of the method selected must then apply on the headless device, declaring its streams, compiling or
// assembling its programs and setting its states, with no failure but VX5Exception.
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
// A headless application whose one file system is a folder of its own holding the input as the
// shader "fuzz.shd".
class ShaderFuzzApp : public VX5App
{
public:
    ShaderFuzzApp()
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-shader-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "resources" / "shaders", error);
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), 0);
        SetFileManager(files);
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        PlatformSetDebugSink([](const std::string&) {});

        auto window = std::make_unique<PlatformHeadlessWindow>();
        PlatformWindowParams windowParams;
        windowParams.width = 16;
        windowParams.height = 16;
        if (!window->Create(windowParams))
            std::abort();
        std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
        if (PlatformHeadlessGraphicsDevice::Create(*window, PlatformPresentParams(), device) !=
            PlatformResultOk)
            std::abort();
        // Many runs: the device keeps no record of its calls.
        device->GetCallLog().SetEnabled(false);
        auto* display = new VX5Display(this);
        SetDisplay(display);
        display->SetDevice(std::move(window), std::move(device));
        auto* resources = new VX5ResourceManager();
        SetResourceManager(resources);
        resources->Init(this);
        auto* shaders = new VX5ShaderManager(this);
        SetShaderManager(shaders);
        if (!shaders->RegisterBuiltInParams(this))
            std::abort();
    }
    ~ShaderFuzzApp() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    void WriteInput(const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "resources" / "shaders" / "fuzz.shd", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path m_folder;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ShaderFuzzApp app;
    VX5ShaderManager& shaders = *app.GetShaderManager();
    app.WriteInput(data, size);
    shaders.ReloadShaders();
    shaders.ResetStateCache();
    try
    {
        VX5Shader* shader = shaders.LoadShader("fuzz.shd");
        if (shader == nullptr || !shader->SelectMethod())
            return 0;
        shaders.SetParams(shader->GetParams());
        shader->ApplyVertexDeclaration();
        for (size_t k = 0; k < shader->GetPassCount(); ++k)
        {
            VX5ShaderPass* pass = shader->GetPass(k);
            pass->ApplyRenderStates();
            pass->ApplyRenderStates();
            pass->End();
        }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}

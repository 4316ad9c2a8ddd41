// HeadlessFuzzApp: the application of the fuzz targets that draw: a folder of its own as the one file
// system, a headless display and the resource and shader managers.
#pragma once

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

/*
 The folder (named by the prefix and a random number, so that runs at the same time do not share
 it) holds "resources/shaders" for the shader files a target writes; it goes with the app. The
 headless device keeps no record of its calls, since a target runs many inputs; debugger output
 is dropped. A failure to set up ends the program.
*/
class HeadlessFuzzApp : public VX5App
{
public:
    explicit HeadlessFuzzApp(const std::string& folderPrefix)
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) / (folderPrefix + std::to_string(std::random_device()()));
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
        std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
        if (!window->Create(windowParams) ||
            PlatformHeadlessGraphicsDevice::Create(*window, PlatformPresentParams(), device) != PlatformResultOk)
            std::abort();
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
    ~HeadlessFuzzApp() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Writes the bytes as resources/shaders/<name>.
    void WriteShaderFile(const std::string& name, const void* data, size_t size) const
    {
        std::ofstream(m_folder / "resources" / "shaders" / name, std::ios::binary | std::ios::trunc)
            .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::filesystem::path m_folder;
};

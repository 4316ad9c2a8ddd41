// EngineDisplayOnDisplay: a test fixture with the engine's display open on a real window, its OpenGL
// device and the managers the engine draws through, for tests that draw and read back.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "support/DrawingOnDisplay.h"
#include "vx5/VX5App.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5Display.h"

#include <cstdint>
#include <string>

class VX5FileManager;
class VX5ResourceManager;
class VX5ShaderManager;

/*
 SetUp prepares the display as DrawingOnDisplay does, then opens the application's display on a
 window of the fixture's size (windowed, at 20, 20) with its OpenGL device, and gives the
 application a resource manager and, unless the fixture is made without one, a shader manager.
 The application reads no files until the test opens them (OpenFiles) and mounts what it reads;
 shared buffers, parameters and states are the test's too. A fixture that derives from this one
 calls SetUp first and returns when IsSkipped() or HasFatalFailure().

 TearDown leaves the device bound to no stream, indices or texture and lets the shader manager go,
 so that neither holds the test's objects when they go: a derived TearDown lets go of what it
 made itself first, then calls this one.
*/
class EngineDisplayOnDisplay : public DrawingOnDisplay
{
protected:
    // The shader manager the application gets.
    enum class Shaders
    {
        None,
        // Made, without its built-in parameters.
        Manager,
        // Made with its built-in parameters, as the game's start-up makes it.
        WithBuiltInParams
    };

    EngineDisplayOnDisplay(int32_t width, int32_t height, Shaders shaders = Shaders::WithBuiltInParams)
        : m_width(width), m_height(height), m_shaders(shaders)
    {
    }

    void SetUp() override;
    void TearDown() override;

    PlatformGraphicsDevice& Device() { return *display->GetDevice(); }

    // A file manager for the application, naming its user folders after the maker "Quendral Tests"
    // and the product.
    VX5FileManager& OpenFiles(const std::wstring& product);
    // Mounts the sample game folder and its shader archive.
    static void MountSampleShaders(VX5FileManager& files);

    VX5AppIdentity identity;
    VX5App app;
    VX5Display* display = nullptr;
    VX5ResourceManager* resources = nullptr;
    // Null when the fixture is made without one.
    VX5ShaderManager* shaders = nullptr;

private:
    const int32_t m_width;
    const int32_t m_height;
    const Shaders m_shaders;
};

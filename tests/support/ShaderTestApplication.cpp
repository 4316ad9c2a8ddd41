// ShaderTestApplication: the folder's file system and the initialised shader manager.
#include "support/ShaderTestApplication.h"

#include "support/TestPaths.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <stdexcept>

// Prepares an application for shader tests in two stages: the constructor only names the
// identity's folders, and Init mounts the file systems, runs the base class's Init and registers
// the built-in parameters. Shaders dereferences the manager without a check, so it is for use
// after Init.
ShaderTestApplication::ShaderTestApplication(bool sampleShaders) : m_sampleShaders(sampleShaders)
{
    m_identity.makerFolderName = L"Quendral Tests";
    m_identity.productFolderName = L"Shaders";
}

ShaderTestApplication::~ShaderTestApplication() = default;

uint32_t ShaderTestApplication::Init()
{
    // The file manager is given the address of a member, so the identity lives as long as this
    // object.
    auto* files = new VX5FileManager(&m_identity);
    SetFileManager(files);
    files->Mount(new VX5Win32FileSystem(m_folder.WideText()), 0);
    if (m_sampleShaders)
    {
        auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
        files->Mount(game, 0);
        files->Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), 0);
    }
    const uint32_t result = HeadlessApplication::Init();
    // This has to follow the base Init, which makes the shader manager.
    if (!Shaders().RegisterBuiltInParams(this))
        throw std::runtime_error("The shader manager could not be initialised.");
    return result;
}

VX5ShaderManager& ShaderTestApplication::Shaders()
{
    return *GetShaderManager();
}

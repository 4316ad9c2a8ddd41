// ShaderTestApplication: a headless application whose one file system is a fresh folder, with its
// shader manager initialised, for the tests of shader files and passes.
#pragma once

#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "vx5/VX5AppIdentity.h"

#include <string>

class VX5ShaderManager;

/*
 Init makes the headless window, device, display, resource and shader managers (see
 HeadlessApplication), mounts the folder as the application's first file system and registers
 the shader manager's built-in parameters. Files written with Write are found by the engine under
 the same relative path ("resources/shaders/x.shd"). With sampleShaders the sample game's shader
 archive is mounted after the folder.
*/
class ShaderTestApplication : public HeadlessApplication
{
public:
    explicit ShaderTestApplication(bool sampleShaders = false);
    ~ShaderTestApplication() override;

    uint32_t Init() override;

    void Write(const std::string& relative, const std::string& text) const { m_folder.Write(relative, text); }
    VX5ShaderManager& Shaders();
    const TempFolder& Folder() const { return m_folder; }

private:
    bool m_sampleShaders;
    TempFolder m_folder;
    VX5AppIdentity m_identity;
};

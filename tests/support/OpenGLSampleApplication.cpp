// OpenGLSampleApplication: the application's making on the display and its definitions.
#include "support/OpenGLSampleApplication.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Game.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <memory>
#include <stdexcept>

namespace
{
// Brings the application up in a fixed order. The renderer variable is set while m_width is
// initialised, before the constructor's body creates anything; this function hands the width back
// unchanged just so that it can run there. The expression and entity managers and the prototypes
// follow, then Init makes the window, device and remaining managers, and last come the files, the
// definitions and the game. Define can add more types afterwards.
int32_t ChooseSoftwareRasteriser(ScopedEnvironment& environment, int32_t width)
{
    environment.Set("GALLIUM_DRIVER", "softpipe");
    return width;
}
} // namespace

OpenGLSampleApplication::OpenGLSampleApplication(ScopedEnvironment& environment, int32_t width, int32_t height)
    : m_width(ChooseSoftwareRasteriser(environment, width)), m_height(height)
{
    GetIdentity().windowTitle = L"Quendral";
    auto* expressions = new VX5ExpressionManager();
    expressions->Initialize(this);
    SetExpressionManager(expressions);
    auto* entities = new VX5EntityManager();
    entities->Init(this);
    SetEntityManager(entities);
    RegisterPrototypes();
    // Called from a constructor, this runs this class's Init even if a further class overrides it;
    // it reads m_width and m_height, which are already set.
    if (Init() != 1)
        throw std::runtime_error("The application did not initialise.");
    if (GetDisplay()->GetDevice()->IsHeadless())
        throw std::runtime_error("The display gave a headless device.");
    auto* files = new VX5FileManager(nullptr);
    files->Init();
    // One file system serves both mounts: the loose files directly, and the shader archive that is
    // opened through it.
    auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
    files->Mount(game, VX5FourCC("DFLT"));
    // The shaders come from their archive, as the game mounts it.
    files->Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), VX5FourCC("SHDR"));
    // Installed before the entity files are loaded, so that the mounts above are in place for
    // them.
    SetFileManager(files);
    entities->LoadAllEntityFiles();
    SetGame(new VX5Game(this));
}

uint32_t OpenGLSampleApplication::Init()
{
    auto* display = new VX5Display(this);
    SetDisplay(display);
    display->Create(std::make_unique<PlatformSDLWindow>(), m_width, m_height, 0, 0, false);
    auto* resources = new VX5ResourceManager();
    SetResourceManager(resources);
    resources->Init(this);
    auto* shaders = new VX5ShaderManager(this);
    SetShaderManager(shaders);
    // With no device the built-in parameters are skipped and the rest of the set-up still runs.
    if (display->GetDevice() != nullptr)
        shaders->RegisterBuiltInParams(this);
    RegisterShaderParams();
    SetSoundManager(new VX5SoundManager(this));
    // The result is held back so that the pools are made whatever it is; the constructor judges
    // it.
    const uint32_t result = VX5App::Init();
    // The vertex pools the game makes, from which sprite meshes take their quads.
    resources->CreateSharedVB(65536);
    resources->CreateSharedVB(0x102, 1024);
    return result;
}

void OpenGLSampleApplication::OnDeviceReset()
{
    // The device is reset first, so the base class's handling meets it already reset.
    GetDisplay()->ResetDevice();
    VX5App::OnDeviceReset();
}

// Elements are handled in document order and the first refusal throws, so the later ones are not
// tried, and nothing here takes back the types already made.
void OpenGLSampleApplication::Define(const std::string& xml)
{
    VX5ConfigNode root(this, "", 0);
    root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
    root.Rewind();
    while (root.NextChild("entity"))
        if (GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false) == nullptr)
            throw std::runtime_error("A definition was refused: " + xml);
}

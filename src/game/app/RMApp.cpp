// RMApp: construction, pre-initialisation, initialisation in the managers' order, device reset and
// destruction.
#include "game/app/RMApp.h"

#include "game/app/RMAppFactory.h"
#include "game/app/RMBindingImages.h"
#include "game/app/RMCursorIds.h"
#include "game/app/RMFrameLoop.h"
#include "game/app/RMGamePrototypes.h"
#include "game/factions/RMAITargetManager.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMVectorMap.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformSDLInputDevices.h"
#include "platform/PlatformWindow.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <filesystem>
#include <memory>
#include <vector>

RMApp* g_application = nullptr;

namespace
{
struct ArchiveMount
{
    const char* path;
    uint32_t id;
};

// Mounted in this order, each only when its file exists. Look-ups that name no file system search
// by ascending id (DATA, DFLT, ENTS, IMAG, SHDR, SNDS), so the data archive hides loose files and
// loose files hide the other archives.
constexpr ArchiveMount Archives[] = {
    {"resources\\entities\\entities.arc", VX5FourCC("ENTS")},
    {"resources\\data.vxa", VX5FourCC("DATA")},
    {"resources\\sounds.vxa", VX5FourCC("SNDS")},
    {"resources\\images.vxa", VX5FourCC("IMAG")},
    {"resources\\shaders.vxa", VX5FourCC("SHDR")},
};

constexpr uint32_t LooseFilesId = VX5FourCC("DFLT");

// The shared buffer pools: the small sizes when the settings ask for coarse buildings, units and
// ground cover all at once.
constexpr uint32_t LargeVertexPoolBytes = 40000000;
constexpr uint32_t LargeIndexPoolIndices = 3000000;
constexpr uint32_t SmallVertexPoolBytes = 20000000;
constexpr uint32_t SmallIndexPoolIndices = 1500000;
// Position and one texture coordinate set: 20 bytes a vertex.
constexpr uint32_t PositionTextureFVF = 0x102;
constexpr uint32_t PositionTexturePoolVertices = 125000;

// Mounts a new file system, deleting it when the manager refuses it.
void MountOwned(VX5FileManager& files, VX5FileSystem* system, uint32_t id)
{
    std::unique_ptr<VX5FileSystem> owned(system);
    files.Mount(owned.get(), id);
    owned.release();
}
} // namespace

RMApp::RMApp(InstanceHandle instance, RMAppFactory* factory)
    : VX5App(instance), m_ownFactory(factory == nullptr ? std::make_unique<RMAppFactory>() : nullptr),
      m_factory(factory == nullptr ? *m_ownFactory : *factory)
{
    RegisterScriptCommands(GetScriptManager());
}

RMApp::~RMApp()
{
    if (VX5FileManager* files = GetFileManager())
        m_settings.SaveMerged(*files);
    // The scenes reach the application and the game as they go, so they go while both are whole
    // (the cursor's own window stays for the cursor manager to take down).
    if (VX5RootWindow* root = GetRootWindow())
    {
        std::vector<VX5EntityGUIWindow*> scenes;
        for (VX5EntityGUIWindow* child : root->GetChildren())
            if (dynamic_cast<VX5EntityGUIScene*>(child) != nullptr)
                scenes.push_back(child);
        for (VX5EntityGUIWindow* scene : scenes)
            root->DestroyChild(scene);
    }
    // The game clears itself as it goes and reaches the application's own parts (the sound
    // designer, the scene's registration), so it goes while they are whole.
    SetGame(nullptr);
    delete m_soundDesigner;
    m_soundDesigner = nullptr;
    delete m_aiTargetManager;
    m_aiTargetManager = nullptr;
}

void RMApp::PreInit()
{
    VX5AppIdentity& identity = GetIdentity();
    identity.windowTitle = Title;
    identity.makerFolderName = Maker;
    identity.languageName = Language;
    identity.productFolderName = Product;

    VX5FileManager* files = m_factory.CreateFileManager(&identity);
    if (files == nullptr)
        VX5_THROW(VX5Exception, L"Could not create file manager.");
    SetFileManager(files);
    if (!m_factory.InitFileManager(*files))
    {
        SetFileManager(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize file manager.");
    }

    VX5FileSystem* looseFiles = m_factory.CreateLooseFileSystem();
    MountOwned(*files, looseFiles, LooseFilesId);

    m_factory.LoadLanguageTables();

    for (const ArchiveMount& archive : Archives)
    {
        if (looseFiles->Exists(std::string(archive.path)))
            MountOwned(*files, m_factory.CreateArchiveSystem(*looseFiles, VX5ToWide(archive.path)),
                       archive.id);
    }

    VX5ExpressionManager* expressions = m_factory.CreateExpressionManager();
    if (expressions == nullptr)
        VX5_THROW(VX5Exception, L"Could not create expression manager.");
    SetExpressionManager(expressions);
    if (m_factory.InitExpressionManager(*expressions, this) != 1)
    {
        SetExpressionManager(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize expression manager.");
    }

    LoadSettings(m_settings);
}

void RMApp::LoadSettings(RMSettings& settings)
{
    // A damaged file is reported and set aside by the settings record itself, so that it cannot
    // keep the program from starting; the program then starts as without a file.
    if (m_factory.ReadSettings(settings, *GetFileManager()) == RMSettings::LoadResult::Loaded)
        GetInputManager().SetDoubleClickTime(settings.msecDoubleClick);
    else
        m_factory.DetectSettings(settings, *GetExpressionManager(), GetGraphicsHardware());
}

const PlatformGraphicsSystem& RMApp::GetGraphicsHardware()
{
    if (m_hardware == nullptr)
        m_hardware = m_factory.CreateGraphicsHardware();
    return *m_hardware;
}

uint32_t RMApp::Init()
{
    if (m_factory.VerifySettings(m_settings, GetGraphicsHardware()) != 1)
        VX5_THROW(VX5Exception, L"Could not verify settings.");
    CreateDisplay();
    CreateResourceManager();
    CreateShaderManager();
    CreateSoundManager();
    GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    RMEntityCommand::LoadCommandErrors(this);
    CreateEntityManager();
    LoadCursorRegistry();
    LoadInputBindings();
    VX5App::Init();
    CreateGame();
    CreateAITargetManager();
    return 1;
}

void RMApp::CreateDisplay()
{
    VX5Display* display = m_factory.CreateDisplay(this);
    if (display == nullptr)
        VX5_THROW(VX5Exception, L"Could not create display object.");
    SetDisplay(display);
    // A display that fails to start stays: the application lets it go with the others.
    if (m_factory.InitDisplay(*display) != 1)
        VX5_THROW(VX5Exception, L"Could not initialize display object.");
    m_factory.CreateDisplayWindow(*display, m_settings.resolution.x, m_settings.resolution.y,
                                  m_settings.windowPos.x, m_settings.windowPos.y, !m_settings.windowed);
    if (PlatformWindow* window = display->GetWindow())
        window->SetProcedure([](PlatformWindow& w, const PlatformMessage& message)
                             { return GameWindowProc(w, message); });
}

void RMApp::CreateResourceManager()
{
    VX5ResourceManager* resources = m_factory.CreateResourceManager();
    if (resources == nullptr)
        VX5_THROW(VX5Exception, L"Could not create resource manager.");
    SetResourceManager(resources);
    if (m_factory.InitResourceManager(*resources, this) != 1)
    {
        SetResourceManager(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize resource manager.");
    }
    resources->LoadTextureHints("resources\\images\\texturehints.xnt");
    resources->SetTextureQuality(m_settings.textureDetail);
    resources->SetTextureHint("terrainbump", m_settings.terrainShader == RMSettings::TerrainShader::High);
    resources->SetTextureHint("buildingsbump", m_settings.cityShader == RMSettings::CityShader::High);
    resources->SetTextureHint("unitbump", m_settings.unitShaderLODDist > 0.0f);

    const bool small = m_settings.buildingLODBias <= -100.0f && m_settings.unitLODBias > 10.0f &&
                       m_settings.groundCoverLODBias < -20.0f;
    resources->CreateSharedVB(small ? SmallVertexPoolBytes : LargeVertexPoolBytes);
    resources->CreateSharedIB(small ? SmallIndexPoolIndices : LargeIndexPoolIndices);
    resources->CreateSharedVB(PositionTextureFVF, PositionTexturePoolVertices);
}

void RMApp::CreateShaderManager()
{
    VX5ShaderManager* shaders = m_factory.CreateShaderManager(this);
    if (shaders == nullptr)
        VX5_THROW(VX5Exception, L"Could not create shader manager");
    SetShaderManager(shaders);
    if (m_factory.InitShaderManager(*shaders, this) != 1)
    {
        SetShaderManager(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize shader manager.");
    }
    RegisterShaderParams();
    shaders->SetPixelShaderVersion(m_settings.pixelShader.major, m_settings.pixelShader.minor);
    shaders->SetVertexShaderVersion(m_settings.vertexShader.major, m_settings.vertexShader.minor);
}

void RMApp::CreateSoundManager()
{
    VX5SoundManager* sounds = m_factory.CreateSoundManager(this);
    if (sounds == nullptr)
        VX5_THROW(VX5Exception, L"Could not create sound manager.");
    SetSoundManager(sounds);
    // What the sound manager's start answers is not used: a program without sound still runs.
    m_factory.InitSoundManager(*sounds, this);
    GetExpressionManager()->RegisterGlobalResolver("sound", sounds);
}

void RMApp::CreateEntityManager()
{
    VX5EntityManager* entities = m_factory.CreateEntityManager();
    if (entities == nullptr)
        VX5_THROW(VX5Exception, L"Could not create entity manager.");
    SetEntityManager(entities);
    if (m_factory.InitEntityManager(*entities, this) != 1)
    {
        SetEntityManager(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize entity manager.");
    }
    RegisterPrototypes();
}

void RMApp::LoadCursorRegistry()
{
    VX5XMLTree registry;
    registry.LoadFile(L"resources\\data\\cursorregistry.xnt");
    VX5CursorManager& cursors = GetCursorManager();
    cursors.LoadRegistry(registry);
    for (uint32_t id = 0; id < RMCursorIdCount; ++id)
        cursors.RegisterCursorId(RMCursorNames()[id], id);
}

void RMApp::LoadInputBindings()
{
    // The user's copy in the settings folder wins over the program folder's. A user's copy that
    // cannot be read or used is reported and the program folder's copy used instead; it is tried
    // on a scratch manager first, so that nothing of it is left half-loaded.
    RMRegisterBindingImages(GetInputManager());
    // Game controllers are read from the machine only when there is a real window.
    if (GetDisplay() != nullptr && GetDisplay()->GetWindow() != nullptr && !GetDisplay()->GetWindow()->IsHeadless())
        GetInputManager().SetDevices(std::make_unique<PlatformSDLInputDevices>());
    const std::wstring userControls = GetFileManager()->GetAppDataFolder() + L"/controls.xml";
    if (std::filesystem::exists(std::filesystem::path(VX5ToNarrow(userControls))))
    {
        try
        {
            VX5XMLTree controls;
            controls.LoadFile(userControls);
            VX5InputManager scratch(nullptr);
            scratch.LoadSettings(controls);
            GetInputManager().LoadSettings(controls);
            return;
        }
        catch (const std::exception& error)
        {
            VX5WriteLog(std::string("The user's controls.xml is not used: ") + error.what());
        }
    }
    VX5XMLTree controls;
    controls.LoadFile(L"controls.xml");
    GetInputManager().LoadSettings(controls);
}

void RMApp::CreateGame()
{
    RMGame* game = m_factory.CreateGame(this);
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"Could not create game object.");
    SetGame(game);
    if (m_factory.LoadGame(*game) != 1)
    {
        SetGame(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize game object.");
    }
}

void RMApp::SetAITargetManager(RMAITargetManager* manager)
{
    if (manager == m_aiTargetManager)
        return;
    delete m_aiTargetManager;
    m_aiTargetManager = manager;
}

void RMApp::CreateAITargetManager()
{
    m_aiTargetManager = m_factory.CreateAITargetManager(this);
    if (m_aiTargetManager == nullptr || m_factory.InitAITargetManager(*m_aiTargetManager) != 1)
    {
        delete m_aiTargetManager;
        m_aiTargetManager = nullptr;
        VX5_THROW(VX5Exception, L"Could not initialize ai target manager.");
    }
}

void RMApp::OnDeviceReset()
{
    if (VX5Display* display = GetDisplay())
        display->ResetDevice();
    if (RMGame* game = GetGame(); game != nullptr && game->GetVectorMap() != nullptr)
    {
        // The map's buffers are rebuilt on demand; the overlay and the control areas lost their
        // content. Every world patch is queued again so that the fog overlay is rewritten whole.
        RMVectorMap& map = *game->GetVectorMap();
        map.ReleaseResources();
        map.ClearOverlayTexture();
        for (auto& [key, patch] : game->GetWorldPatches())
            game->MarkPatchDirty(patch.get());
        map.UpdateControlMesh();
    }
    VX5App::OnDeviceReset();
}

uint32_t RMApp::RegisterPrototypes()
{
    const uint32_t answer = VX5App::RegisterPrototypes();
    if (VX5EntityManager* entities = GetEntityManager())
        RMRegisterGamePrototypes(*entities);
    return answer;
}

void RMApp::RegisterShaderParams()
{
    VX5ShaderManager* shaders = GetShaderManager();
    const auto table = RMShaderParamTable();
    for (size_t k = 0; k < table.size(); ++k)
        m_shaderParams[k] = shaders->RegisterParam(table[k].name, table[k].type);
    shaders->AttachParamTable(m_shaderParams.data(), static_cast<uint32_t>(m_shaderParams.size()));
}

RMGame* RMApp::GetGame() const
{
    return static_cast<RMGame*>(VX5App::GetGame());
}

bool RMApp::IsCutscenePlaying()
{
    return GetScriptManager().FindScript(L"cutscene") != GetScriptManager().ScriptsEnd();
}

void RMApp::SetSoundDesigner(RMSoundDesigner* designer)
{
    if (designer == m_soundDesigner)
        return;
    delete m_soundDesigner;
    m_soundDesigner = designer;
}

VX5ShaderParam* RMApp::GetShaderParam(RMShaderParam id) const
{
    if (id < RMShaderParamAmbientLightMod || id >= RMShaderParamEnd)
        return nullptr;
    return m_shaderParams[id - RMShaderParamAmbientLightMod];
}

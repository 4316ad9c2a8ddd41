// VX5App: construction and teardown order, the frame's passes, the thumbnail and the file version.
#include "vx5/VX5App.h"


#include "platform/PlatformFileVersion.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformImage.h"
#include "vx5/3d/VX5EntityCompoundMeshPrototype.h"
#include "vx5/3d/VX5EntityLoftMeshPrototype.h"
#include "vx5/3d/VX5EntityMorphMeshPrototype.h"
#include "vx5/3d/VX5EntityObjectMeshPrototype.h"
#include "vx5/3d/VX5EntityPrimitiveMeshPrototype.h"
#include "vx5/3d/VX5EntitySkeletonPrototype.h"
#include "vx5/3d/VX5EntitySpriteMeshPrototype.h"
#include "vx5/3d/VX5EntityTerrainPatchPrototype.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5ConsoleWindowPrototype.h"
#include "vx5/GUI/VX5EntityGUIButtonPrototype.h"
#include "vx5/GUI/VX5EntityGUIFramePrototype.h"
#include "vx5/GUI/VX5EntityGUIHScrollBarPrototype.h"
#include "vx5/GUI/VX5EntityGUIInputBoxPrototype.h"
#include "vx5/GUI/VX5EntityGUIInputPrototype.h"
#include "vx5/GUI/VX5EntityGUIMessageBoxPrototype.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutPrototype.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5EntityGUIScenePrototype.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupPrototype.h"
#include "vx5/GUI/VX5EntityGUISpritePrototype.h"
#include "vx5/GUI/VX5EntityGUIVScrollBarPrototype.h"
#include "vx5/GUI/VX5EntityGUIWindowPrototype.h"
#include "vx5/GUI/VX5GUIScriptWindows.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5RenderTextureResource.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Game.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <cstdio>

// Runs an engine application's life: the constructor wires the member managers together, setters
// hand over the heap-made ones, and the destructor takes everything down in a fixed order. Think
// advances the state of a frame and Draw then renders it, both reaching the window tree through
// the root window and the device through the display. The flag below is shared with the mesh code:
// Draw holds it true while the tree is drawn and drops it before the game's post-draw think.
// Missing managers are tolerated throughout, so a pass skips the part whose manager is null.
bool VX5RenderObjectsLocked = false;

namespace
{
// The screen is cleared to opaque black before the window tree draws.
constexpr uint32_t ScreenClearColour = 0xFF000000u;
// Thumbnails start black with an alpha of 1.
constexpr uint32_t ThumbnailClearColour = 0x01000000u;
// One Clear with these flags resets colour, depth and stencil together; both callers pass depth
// 1.0 and stencil 0. The thumbnail's D24S8 buffer has the stencil bits this needs.
constexpr uint32_t ClearAll = PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil;

// Registers the one process-wide instance of a prototype class, made on first use and kept
// until the program exits.
template <class Prototype> void Register(VX5EntityManager& manager)
{
    // Each instantiation of the template has its own static, so every prototype class gets one
    // object, and its address stays valid for a manager that keeps it. A later call hands over the
    // same object again.
    static Prototype prototype;
    manager.RegisterPrototype(&prototype, Prototype::ClassKeyword);
}

// Sets the render lock for the drawing of the window tree, and makes sure it is clear however
// the drawing ends.
class RenderLock
{
public:
    // The lock is a plain flag, not a count: the destructor writes false whatever the value was
    // before, so two of these must not be nested.
    RenderLock() { VX5RenderObjectsLocked = true; }
    ~RenderLock() { VX5RenderObjectsLocked = false; }
    RenderLock(const RenderLock&) = delete;
    RenderLock& operator=(const RenderLock&) = delete;
};

// Deletes an owned manager and then forgets it, so that the field is null only once the object
// is gone.
template <class T> void DeleteAndNull(T*& field)
{
    // While the destructor of the object runs, the application's getter still answers the old
    // pointer, so code called from it can reach its own manager. Deleting a null field does
    // nothing.
    delete field;
    field = nullptr;
}

template <class T> void Replace(T*& field, T* value)
{
    // Handing over the pointer already held must change nothing; without this test the object
    // would be deleted and its dangling pointer stored again.
    if (field == value)
        return;
    // The old object is gone before the new one is visible through the field. A null value simply
    // frees what was held.
    delete field;
    field = value;
}
} // namespace

// Members are built in the order the class declares them, not the order written here. The font and
// input managers are given an application that is still under construction.
VX5App::VX5App(InstanceHandle instance)
    : m_instance(instance), m_fontManager(this), m_inputManager(this), m_scriptManager(*this),
      m_scriptWindows(std::make_unique<VX5GUIScriptWindows>(*this))
{
    m_cursorManager.Attach(this);
    // Set in the body, when the script manager the callback uses is already built. The callback
    // keeps a bare this, which holds because the input manager is a member and dies with the
    // application.
    m_inputManager.SetKeyStrokeListener([this](uint32_t key)
                                        { m_scriptManager.OnBoundKey(VX5ScriptManager::BoundKeyEvent, key); });
}

VX5App::~VX5App()
{
    // The cursor manager is a member and outlives the managers deleted below, so it has to let its
    // image go while they still exist.
    m_cursorManager.Shutdown();
    // Erasing answers the position to go on from, so the loop has no increment; the end is asked
    // for again on each round because the list shrinks.
    for (VX5ScriptManager::ScriptPosition position = m_scriptManager.ScriptsBegin();
         position != m_scriptManager.ScriptsEnd();)
    {
        (*position)->ClearCommands();
        position = m_scriptManager.EraseScript(position);
    }
    // The game goes first of the owned objects, while the window tree and all the managers can
    // still be reached through the application.
    DeleteAndNull(m_game);
    // Entities give their use back to their types when they go, so the window tree goes while
    // the entity manager is still there.
    m_rootWindow = nullptr;
    DeleteAndNull(m_entityManager);
    DeleteAndNull(m_shaderManager);
    DeleteAndNull(m_resourceManager);
    DeleteAndNull(m_soundManager);
    DeleteAndNull(m_expressionManager);
    // Last of the plain pointers, so the file manager is still there while the others are
    // destroyed.
    DeleteAndNull(m_fileManager);
}

uint32_t VX5App::Init()
{
    // The new window is built completely before the previous one is destroyed, so for a moment
    // both exist.
    m_rootWindow = std::make_unique<VX5RootWindow>(this);
    return 1;
}

void VX5App::OnDeviceReset()
{
    // Device loss can come before the entity manager has been handed over; there is nothing to
    // release then.
    if (m_entityManager != nullptr)
        m_entityManager->ReleaseTypeResources(0);
}

uint32_t VX5App::RegisterPrototypes()
{
    if (m_entityManager == nullptr)
        return 0;
    // Prototypes go to the manager held at this moment. After SetEntityManager puts another in
    // place, this has to be called again.
    VX5EntityManager& manager = *m_entityManager;
    Register<VX5EntitySpriteMeshPrototype>(manager);
    Register<VX5EntityObjectMeshPrototype>(manager);
    Register<VX5EntityCompoundMeshPrototype>(manager);
    Register<VX5EntityPrimitiveMeshPrototype>(manager);
    Register<VX5EntityMorphMeshPrototype>(manager);
    Register<VX5EntityLoftMeshPrototype>(manager);
    Register<VX5EntityTerrainPatchPrototype>(manager);
    Register<VX5EntitySkeletonPrototype>(manager);
    Register<VX5EntityGUIWindowPrototype>(manager);
    Register<VX5EntityGUIScenePrototype>(manager);
    Register<VX5EntityGUISpritePrototype>(manager);
    Register<VX5EntityGUISpriteGroupPrototype>(manager);
    Register<VX5EntityGUIButtonPrototype>(manager);
    Register<VX5EntityGUIPageLayoutPrototype>(manager);
    Register<VX5EntityGUIMessageBoxPrototype>(manager);
    Register<VX5EntityGUIInputBoxPrototype>(manager);
    Register<VX5EntityGUIFramePrototype>(manager);
    Register<VX5EntityGUIVScrollBarPrototype>(manager);
    Register<VX5EntityGUIHScrollBarPrototype>(manager);
    Register<VX5EntityGUIInputPrototype>(manager);
    Register<VX5ConsoleWindowPrototype>(manager);
    return 1;
}

void VX5App::RegisterShaderParams() {}

void VX5App::Think(float frameTime)
{
    // Counted before anything else runs, so the whole frame sees its own number: 1 in the first
    // Think.
    ++m_frameCounter;
    // A mode change is applied here, between two frames, and before the game and windows think
    // about the new frame.
    if (m_display)
        m_display->ApplyPendingModeChange(frameTime);
    if (m_game != nullptr)
        m_game->Think(frameTime);

    // Explicit sections rather than scopes: a pass that throws leaves its sections open.
    VX5Profiler& profiler = VX5Profiler::Instance();
    profiler.BeginSection("cursorinputthink", __LINE__);
    // The input update sits between the two cursor calls: BeginFrame prepares the cursor before
    // new input arrives, and Think works with the input of this frame.
    m_cursorManager.BeginFrame(frameTime);
    m_inputManager.Update(frameTime);
    m_cursorManager.Think(frameTime);
    profiler.EndSection();

    profiler.BeginSection("rootguithink", __LINE__);
    if (m_rootWindow)
        m_rootWindow->Think(frameTime);
    profiler.EndSection();
}

void VX5App::Draw(float frameTime)
{
    PlatformGraphicsDevice* device = m_display ? m_display->GetDevice() : nullptr;
    if (device == nullptr)
        return;
    VX5ScreenResource* screen = m_rootWindow ? m_rootWindow->GetScreenResource() : nullptr;

    // The device is asked before any drawing. Lost means it cannot be reset yet, so the frame is
    // dropped and the question is put again in the next one.
    const PlatformResult level = device->TestCooperativeLevel();
    if (level == PlatformResultDeviceLost)
        return;
    if (level == PlatformResultDeviceNotReset)
    {
        // The call is virtual: a derived override resets the device itself and then calls the
        // base. Drawing resumes with the next frame.
        OnDeviceReset();
        return;
    }
    if (!PlatformSucceeded(level))
        VX5_THROW(VX5Exception, L"An error occurred while attempting to draw to the screen.");

    VX5Profiler& profiler = VX5Profiler::Instance();
    // Taken only after the early exits above, so the reset can still release device objects. Its
    // destructor covers the return and the exceptions further down.
    RenderLock lock;
    profiler.BeginSection("root_draw_textures", __LINE__);
    // Windows with their own textures are drawn before the screen becomes the target, since
    // drawing them changes the target and the tree then uses the results.
    if (m_rootWindow)
        m_rootWindow->DrawTextures();
    profiler.EndSection();

    if (screen != nullptr && screen->SetAsRenderTarget() != 1)
        return;
    if (screen != nullptr)
    {
        device->Clear(ClearAll, ScreenClearColour, 1.0f, 0);
        screen->BeginScene();
    }

    profiler.BeginSection("root_draw_window", __LINE__);
    if (m_rootWindow)
        m_rootWindow->Draw();
    // Drawn after the tree so that the cursor lies on top of every window.
    m_cursorManager.Draw();
    profiler.EndSection();
    // The game's post-draw think may destroy meshes: the lock ends with the window tree.
    VX5RenderObjectsLocked = false;

    if (screen != nullptr)
    {
        screen->EndScene();
        if (m_game != nullptr)
            m_game->PostDrawThink(frameTime);
        // The display needs no test here: a null one would have given no device and ended the pass
        // at the top.
        m_display->WaitForFrameQuery();
        profiler.BeginSection("present", __LINE__);
        screen->Present();
        profiler.EndSection();
    }
}

void VX5App::CaptureThumbnail(std::vector<uint8_t>& out, uint32_t width, uint32_t height)
{
    // Emptied first, so every early return below leaves an empty result rather than the bytes of
    // an earlier call.
    out.clear();
    if (m_resourceManager == nullptr)
        return;
    // Held until the end; the texture goes with its last use. A texture the device refuses leaves
    // the thumbnail empty; the refusal is told on the error output.
    VX5ResourceHolder<VX5RenderTextureResource> texture;
    try
    {
        texture = m_resourceManager->CreateRenderTexture(width, height, PlatformFormat::A8R8G8B8,
                                                         PlatformFormat::D24S8, 1, std::string());
    }
    catch (const VX5Exception& error)
    {
        std::fprintf(stderr, "No thumbnail: %s\n", error.what());
    }
    // Runs even when the texture was refused; the test for that comes after it. The window
    // textures are brought up to date before the thumbnail's texture becomes the target.
    if (m_rootWindow)
        m_rootWindow->DrawTextures();
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (!texture || device == nullptr || !texture->Begin(0))
        return;
    // Cleared once the texture is the target, so that the thumbnail, not the screen, starts
    // from the thumbnail's colour.
    device->Clear(ClearAll, ThumbnailClearColour, 1.0f, 0);
    if (m_game != nullptr)
        if (VX5EntityGUIScene* scene = m_game->GetMainScene())
            scene->DrawScreen();
    // The texture stops being the target before its surface is read back. Without a game or main
    // scene the image is just the cleared background.
    texture->End();

    PlatformImage image;
    if (!PlatformSucceeded(device->ReadSurface(texture->GetTexture()->GetSurfaceLevel(0), image)))
        return;
    PlatformEncodePNG(image, out);
}

std::wstring VX5App::FileVersionText(const std::string& version)
{
    // An empty string gives "Unknown", while "1.2" comes back as the same text in wide characters.
    return version.empty() ? std::wstring(L"Unknown") : VX5ToWide(version);
}

std::wstring VX5App::GetFileVersion() const
{
    return FileVersionText(PlatformGetFileVersion());
}

void VX5App::SetIdentity(const std::wstring& windowTitle, const std::wstring& makerFolderName)
{
    // Only two of the four identity texts change; the language and product names stay as they
    // were.
    m_identity.windowTitle = windowTitle;
    m_identity.makerFolderName = makerFolderName;
}

VX5ScriptWindows* VX5App::GetScriptWindows()
{
    // The application keeps ownership. The object is made in the constructor, so the answer is not
    // null even before Init.
    return m_scriptWindows.get();
}

void VX5App::ReloadShaders()
{
    if (m_shaderManager != nullptr)
        m_shaderManager->ReloadShaders();
}

void VX5App::SetRootWindow(std::unique_ptr<VX5RootWindow> root)
{
    // A later call of the base Init would replace this window with a plain one.
    m_rootWindow = std::move(root);
}

void VX5App::SetDisplay(VX5Display* display)
{
    // The display is declared before the managers, so it is destroyed after them and the device
    // outlives what they hold.
    m_display.reset(display);
}

void VX5App::SetGame(VX5Game* game)
{
    Replace(m_game, game);
}

void VX5App::SetFileManager(VX5FileManager* fileManager)
{
    Replace(m_fileManager, fileManager);
}

void VX5App::SetEntityManager(VX5EntityManager* entityManager)
{
    // Entities give their use back to their types when they go, so those of the old manager, the
    // window tree's included, should be gone before it is replaced.
    Replace(m_entityManager, entityManager);
}

void VX5App::SetResourceManager(VX5ResourceManager* resourceManager)
{
    Replace(m_resourceManager, resourceManager);
}

void VX5App::SetSoundManager(VX5SoundManager* soundManager)
{
    Replace(m_soundManager, soundManager);
}

void VX5App::SetShaderManager(VX5ShaderManager* shaderManager)
{
    Replace(m_shaderManager, shaderManager);
}

void VX5App::SetExpressionManager(VX5ExpressionManager* expressionManager)
{
    Replace(m_expressionManager, expressionManager);
}

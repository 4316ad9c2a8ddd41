// VX5App: the engine's application base: its managers, the frame's think and draw passes, thumbnails and the
// file version.
#pragma once

#include "vx5/Core/VX5Clock.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VX5Display;
class VX5EntityManager;
class VX5ExpressionManager;
class VX5FileManager;
class VX5Game;
class VX5GUIScriptWindows;
class VX5ResourceManager;
class VX5RootWindow;
class VX5ShaderManager;
class VX5SoundManager;

// True while the application draws the render-to-texture windows and the window tree: meshes
// refuse to be destroyed or rebuilt then. Process-wide, main thread only; false at start.
extern bool VX5RenderObjectsLocked;

/*
 One object of a class derived from VX5App exists per process. The base holds the engine
 managers, the root of the window tree and the application's identity texts, owns every manager
 and frees them in a fixed order. The program's frame loop calls Think and then Draw once per
 frame.

 The base creates only what every engine application needs: its font, input and cursor managers,
 its clock and its script manager (all members), and in Init the root window. Everything else
 (display, resource, shader, sound, entity and expression managers, file manager, game) is made
 by the derived application and handed over with the setters, which take ownership:
   1. before Init: the identity texts, the file manager (given the identity) and the expression
      manager;
   2. in its Init override: the display, the resource, shader and sound managers (calling
      RegisterShaderParams right after the shader manager), the font registry, the entity
      manager (calling RegisterPrototypes right after it is initialised), then the base Init,
      then the game and its Prepare; every failure throws VX5Exception;
   3. RegisterPrototypes and OnDeviceReset overrides call the base (OnDeviceReset after resetting
      the display's device).

 The application is also the host its scripts see (VX5ScriptHost).
*/
class VX5App : public VX5ScriptHost
{
public:
    // The program's instance handle: kept, never used by the engine.
    using InstanceHandle = void*;

    explicit VX5App(InstanceHandle instance = nullptr);
    VX5App(const VX5App&) = delete;
    VX5App& operator=(const VX5App&) = delete;
    // Lets go in this order: the cursor's image, every running script (emptied first, so that no
    // command of it runs), the game, the root window, then the entity, shader, resource, sound,
    // expression and file managers, then the members, the display last.
    ~VX5App() override;

    // Creates the root window, replacing (and destroying) a previous one; answers 1.
    virtual uint32_t Init();
    // Called when the device must be reset: every entity type lets its device resources go.
    void OnDeviceReset() override;
    // Registers the engine's built-in entity prototypes; 0 without an entity manager, else 1.
    // Keywords registered before keep their first prototype.
    virtual uint32_t RegisterPrototypes();
    // Nothing in the base.
    virtual void RegisterShaderParams();

    // The update pass of a frame (frame time in milliseconds): counts the frame, applies a
    // queued display-mode change, lets the game think, updates the cursor and the input
    // (profiler section "cursorinputthink") and the window tree ("rootguithink").
    void Think(float frameTime);
    // The render pass of a frame. A lost device draws nothing; a device to reset is reset
    // through OnDeviceReset and the frame skipped; any other device failure throws VX5Exception
    // "An error occurred while attempting to draw to the screen.". Otherwise, under the render
    // lock: the render-to-texture windows ("root_draw_textures"); the screen as render target
    // (its failure ends the pass), cleared to opaque black, its scene opened; the window tree and
    // the cursor ("root_draw_window"); then, the lock cleared, the scene closed, the game's
    // post-draw think, the frame query and the present ("present"). Without a screen the tree
    // and cursor are drawn but nothing is cleared, closed or presented and the game's post-draw
    // think is skipped. Without a display or device nothing is drawn. The lock is clear
    // afterwards on every path.
    void Draw(float frameTime);
    // Renders the game's main scene into a new width x height render texture and replaces out
    // with it as a PNG file; out stays empty when the texture cannot be made or read.
    void CaptureThumbnail(std::vector<uint8_t>& out, uint32_t width, uint32_t height);
    // The program's file version, "Unknown" when the program carries none.
    std::wstring GetFileVersion() const;
    // The text GetFileVersion shows for a version: "Unknown" for an empty one.
    static std::wstring FileVersionText(const std::string& version);
    // Replaces the window title and the maker's folder name.
    void SetIdentity(const std::wstring& windowTitle, const std::wstring& makerFolderName);

    InstanceHandle GetInstanceHandle() const { return m_instance; }
    VX5Display* GetDisplay() const { return m_display.get(); }
    VX5Game* GetGame() const { return m_game; }
    VX5FileManager* GetFileManager() const { return m_fileManager; }
    VX5EntityManager* GetEntityManager() const { return m_entityManager; }
    VX5ResourceManager* GetResourceManager() const { return m_resourceManager; }
    VX5SoundManager* GetSoundManager() const { return m_soundManager; }
    VX5ShaderManager* GetShaderManager() const { return m_shaderManager; }
    VX5ExpressionManager* GetExpressionManager() const { return m_expressionManager; }
    VX5FontManager& GetFontManager() { return m_fontManager; }
    VX5RootWindow* GetRootWindow() const { return m_rootWindow.get(); }
    VX5InputManager& GetInputManager() { return m_inputManager; }
    VX5CursorManager& GetCursorManager() { return m_cursorManager; }
    VX5AppIdentity& GetIdentity() { return m_identity; }
    const VX5AppIdentity& GetIdentity() const { return m_identity; }
    VX5Clock& GetClock() { return m_clock; }
    VX5ScriptManager& GetScriptManager() { return m_scriptManager; }
    uint32_t GetFrameCounter() const { return m_frameCounter; }
    bool IsQuitSet() const { return m_quit; }
    void SetQuit(bool quit) { m_quit = quit; }
    bool IsGUIHidden() const { return m_guiHidden; }
    void SetGUIHidden(bool hidden) { m_guiHidden = hidden; }
    bool IsDebugMode() const { return m_debugMode; }

    // Each setter takes ownership and destroys what the field held before.
    void SetDisplay(VX5Display* display);
    void SetGame(VX5Game* game);
    void SetFileManager(VX5FileManager* fileManager);
    void SetEntityManager(VX5EntityManager* entityManager);
    void SetResourceManager(VX5ResourceManager* resourceManager);
    void SetSoundManager(VX5SoundManager* soundManager);
    void SetShaderManager(VX5ShaderManager* shaderManager);
    void SetExpressionManager(VX5ExpressionManager* expressionManager);

    // What scripts see of the application.
    VX5App* GetApplication() override { return this; }
    void SetDebugMode(bool on) override { m_debugMode = on; }
    void SetQuitFlag() override { m_quit = true; }
    // Reloads every shader of the shader manager, when there is one.
    void ReloadShaders() override;
    bool HasGame() const override { return m_game != nullptr; }
    // The window tree's operations for scripts, over the root window.
    VX5ScriptWindows* GetScriptWindows() override;

protected:
    // Puts a root window the derived application made in place of the one Init makes.
    void SetRootWindow(std::unique_ptr<VX5RootWindow> root);

private:
    InstanceHandle m_instance = nullptr;
    bool m_quit = false;
    std::unique_ptr<VX5Display> m_display;
    // Owning plain pointers: each is deleted and then nulled in the destructor's order.
    VX5Game* m_game = nullptr;
    VX5FileManager* m_fileManager = nullptr;
    VX5EntityManager* m_entityManager = nullptr;
    VX5ResourceManager* m_resourceManager = nullptr;
    VX5SoundManager* m_soundManager = nullptr;
    VX5ShaderManager* m_shaderManager = nullptr;
    VX5ExpressionManager* m_expressionManager = nullptr;
    VX5FontManager m_fontManager;
    std::unique_ptr<VX5RootWindow> m_rootWindow;
    VX5InputManager m_inputManager;
    VX5CursorManager m_cursorManager;
    VX5AppIdentity m_identity;
    VX5Clock m_clock;
    uint32_t m_frameCounter = 0;
    bool m_guiHidden = false;
    bool m_debugMode = false;
    VX5ScriptManager m_scriptManager;
    std::unique_ptr<VX5GUIScriptWindows> m_scriptWindows;
};

// VX5App: the engine's application base, as far as it holds the managers and the game.
#pragma once

#include <cstdint>
#include <memory>

class VX5Display;
class VX5EntityManager;
class VX5ExpressionManager;
class VX5FileManager;
class VX5Game;
class VX5RootWindow;

// One object of a class derived from it exists per process. The base owns the engine managers,
// the game and the root of the window tree and frees them in a fixed order: game, root window,
// entity manager, expression manager, file manager, display. The derived application creates
// the managers and the game and hands them over with the setters; every engine class reaches
// them through the accessors.
//
// This holds the part of the application that entities, their manager and the game base need:
// the managers' fields, the root window, the prototype registration and the device-reset pass.
// The frame passes, the thumbnail, the version text and the member managers (fonts, input,
// cursor, clock, scripts) are not here yet.
class VX5App
{
public:
    VX5App();
    VX5App(const VX5App&) = delete;
    VX5App& operator=(const VX5App&) = delete;
    virtual ~VX5App();

    // Creates the root window (replacing a previous one); answers 1.
    virtual uint32_t Init();
    // Lets every entity type release its device resources.
    virtual void OnDeviceReset();
    // Registers the engine's built-in entity prototypes with the entity manager; 0 without an
    // entity manager, else 1. Keywords registered before keep their first prototype.
    virtual uint32_t RegisterPrototypes();
    // Does nothing in the base.
    virtual void RegisterShaderParams();

    VX5Display* GetDisplay() const { return m_display.get(); }
    VX5Game* GetGame() const { return m_game.get(); }
    VX5FileManager* GetFileManager() const { return m_fileManager.get(); }
    VX5EntityManager* GetEntityManager() const { return m_entityManager.get(); }
    VX5ExpressionManager* GetExpressionManager() const { return m_expressionManager.get(); }
    VX5RootWindow* GetRootWindow() const { return m_rootWindow.get(); }

    // Each setter takes ownership and destroys what the field held before.
    void SetDisplay(VX5Display* display);
    void SetGame(VX5Game* game);
    void SetFileManager(VX5FileManager* fileManager);
    void SetEntityManager(VX5EntityManager* entityManager);
    void SetExpressionManager(VX5ExpressionManager* expressionManager);

private:
    std::unique_ptr<VX5Display> m_display;
    std::unique_ptr<VX5Game> m_game;
    std::unique_ptr<VX5FileManager> m_fileManager;
    std::unique_ptr<VX5EntityManager> m_entityManager;
    std::unique_ptr<VX5ExpressionManager> m_expressionManager;
    std::unique_ptr<VX5RootWindow> m_rootWindow;
};

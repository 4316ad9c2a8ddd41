// VX5Game: the engine's base of the running game: its place in the frame and its render camera.
#pragma once

class VX5App;
class VX5Camera;
class VX5EntityGUIScene;

// The application holds at most one game, created after the application's initialisation and
// prepared at once. The game thinks once per frame before input and the window tree, thinks
// again after the frame is drawn, and names the scene that saved-game thumbnails show. The base
// does nothing in the frame and has no scene.
//
// Preparing creates the render camera. The base never destroys the camera: the derived game
// owns its lifetime and deletes it (GetCamera) when it is done with it.
class VX5Game
{
public:
    explicit VX5Game(VX5App* application);
    VX5Game(const VX5Game&) = delete;
    VX5Game& operator=(const VX5Game&) = delete;
    virtual ~VX5Game();

    // Creates the camera for the application's display with a field of view of pi/4 and the
    // root window's aspect ratio (width over height). Answers false, creating nothing, when
    // there is no application or it has no root window yet (its initialisation has not run).
    virtual bool Prepare();
    // Once per frame, frame time in milliseconds; the answer is not used.
    virtual bool Think(float frameTime);
    // After the frame is drawn and before it is shown; the answer is not used.
    virtual bool PostDrawThink(float frameTime);
    // The scene drawn into saved-game thumbnails; none in the base.
    virtual VX5EntityGUIScene* GetMainScene();

    VX5App* GetApplication() const { return m_application; }
    VX5Camera* GetCamera() const { return m_camera; }

private:
    VX5App* m_application;
    VX5Camera* m_camera = nullptr;
};

// VX5CursorManager: the application's mouse cursor: its per-frame movement, update, drawing and image.
#pragma once

#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class VX5App;

/*
 A member of the application, constructed with it and attached to it as the last step of the
 application's construction. Each frame the application clears the cursor's movement of the
 frame, lets the input manager update, then updates the cursor; it draws the cursor after the
 window tree. At shutdown, before anything else goes, the cursor lets go of its image.

 Not here yet: the cursor registry and its sprites, the cursor's position and the shapes it
 selects; Update and Draw so far only count their frames.
*/
class VX5CursorManager
{
public:
    VX5CursorManager() = default;
    VX5CursorManager(const VX5CursorManager&) = delete;
    VX5CursorManager& operator=(const VX5CursorManager&) = delete;

    // Binds the cursor to its application.
    void Attach(VX5App* application) { m_application = application; }
    // Sets the cursor's movement of this frame to (0, 0).
    void ClearFrameMove() { m_frameMove = VX5Vector(0.0f, 0.0f); }
    // Updates the cursor (frame time in milliseconds).
    void Update(float frameTime);
    // Draws the cursor's sprites.
    void Draw() { ++m_drawCount; }
    // Takes the cursor image out of its holder, so that the image goes when no one else holds it.
    void Shutdown() { m_image.Reset(); }

    VX5App* GetApplication() const { return m_application; }
    const VX5Vector& GetFrameMove() const { return m_frameMove; }
    // Adds to the cursor's movement of this frame.
    void AddFrameMove(const VX5Vector& move) { m_frameMove += move; }
    // The image the cursor is drawn with; the cursor holds one use of it.
    void SetImage(VX5ResourceHolder<VX5TextureResource> image) { m_image = std::move(image); }
    const VX5ResourceHolder<VX5TextureResource>& GetImage() const { return m_image; }
    uint32_t GetUpdateCount() const { return m_updateCount; }
    uint32_t GetDrawCount() const { return m_drawCount; }
    float GetLastFrameTime() const { return m_lastFrameTime; }

private:
    VX5App* m_application = nullptr;
    VX5Vector m_frameMove;
    VX5ResourceHolder<VX5TextureResource> m_image;
    uint32_t m_updateCount = 0;
    uint32_t m_drawCount = 0;
    float m_lastFrameTime = 0.0f;
};

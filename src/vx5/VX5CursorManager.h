// VX5CursorManager: the application's mouse cursor: its per-frame movement, update, drawing and image.
#pragma once

#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Cursor.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VX5App;
class VX5XMLTree;

/*
 A member of the application, constructed with it and attached to it as the last step of the
 application's construction. Each frame the application clears the cursor's movement of the
 frame, lets the input manager update, then updates the cursor; it draws the cursor after the
 window tree. At shutdown, before anything else goes, the cursor lets go of its image.

 The game's start-up loads the cursor registry into it and gives the registry's cursors the
 numeric ids by which the game selects them. Not here yet: the cursor's sprite windows, its
 position and the shapes it selects; Update and Draw so far only count their frames.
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

    // Replaces the registry with the cursors of a registry document: one "cursor" child of the
    // root per cursor, keyed by its "name" attribute (the root's own name is not checked). A
    // cursor without a name or named twice raises the map serializer's error. The ids are
    // forgotten.
    void LoadRegistry(const VX5XMLTree& root);
    // Binds the registry's cursor of that name to the id (a cursor may have several ids; an id
    // given twice keeps the later cursor). Raises "Could not find cursor named '<name>'".
    void RegisterCursorId(const std::string& name, uint32_t id);
    // The smallest id bound to the named cursor. Raises "Cursor named '<name>' not found." and
    // "Cursor named '<name>' does not have a mapping.".
    int32_t GetCursorId(const std::string& name) const;
    // The cursor bound to the id, or null.
    const VX5Cursor* GetCursor(uint32_t id) const;
    const std::map<std::string, VX5Cursor>& GetCursors() const { return m_cursors; }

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
    std::map<std::string, VX5Cursor> m_cursors;
    std::vector<const VX5Cursor*> m_ids;
    VX5Vector m_frameMove;
    VX5ResourceHolder<VX5TextureResource> m_image;
    uint32_t m_updateCount = 0;
    uint32_t m_drawCount = 0;
    float m_lastFrameTime = 0.0f;
};

// VX5CursorManager: the application's mouse cursor: its per-frame movement, update, drawing and image.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5Cursor.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VX5App;
class VX5ConfigNode;
class VX5EntityGUISprite;
class VX5EntityGUIWindow;
class VX5EntityGUIWindowType;
class VX5XMLTree;

/*
 A member of the application, constructed with it and attached to it as the last step of the
 application's construction; attaching binds the input callback "Cursor", through which axes bound
 to that name move the cursor. Each frame the application calls BeginFrame (the overflow of the
 frame cleared), lets the input manager update (the cursor moves), then Think; the camera and
 the windows read the position and the overflow later in the frame, and the application draws
 the cursor after the window tree. At shutdown, before anything else goes, the cursor lets go of
 its image.

 The position is kept in screen pixels from the top-left corner, clamped to the screen; what a
 move pushed beyond an edge is kept as the overflow of the frame (edge panning reads it). Both
 are answered in view units as well: -1 to 1 across the screen, y up. The game's start-up loads
 the cursor registry into it and gives the registry's cursors the numeric ids by which the game
 selects them; an id that names no cursor selects the empty cursor.

 The current cursor is drawn as one GUI sprite window per sprite, on top of everything. Sprite
 slot i always uses a type of its own, made from "resources\data\cursorsprite.xnt" the first
 time a cursor needs that many sprites, so that the texture rectangle written into one slot's
 sprite mesh does not show in another. The windows hang below a disabled window "Cursor" of the
 root window (which owns it) without being its children: the manager places, thinks and draws
 them, centred on the cursor position and sized by the sprite's size times SpriteScale.
*/
class VX5CursorManager
{
public:
    // A sprite's on-screen size is its size times this.
    static constexpr float SpriteScale = 0.05f;
    // The movement after which a waiting press that follows the cursor activates early.
    static constexpr float MoveThreshold = 0.002f;

    // The file the sprite slots' types are made from.
    static constexpr const wchar_t* SpriteDefinitionPath = L"resources\\data\\cursorsprite.xnt";

    VX5CursorManager();
    ~VX5CursorManager();
    VX5CursorManager(const VX5CursorManager&) = delete;
    VX5CursorManager& operator=(const VX5CursorManager&) = delete;

    // Binds the cursor to its application and the "Cursor" callback to its input manager.
    void Attach(VX5App* application);
    // Sets the overflow of this frame to (0, 0).
    void BeginFrame(float frameTime);
    // Caches each sprite's mesh and lets the sprite windows think (frame time in milliseconds).
    void Think(float frameTime);
    // Draws the cursor's sprites with identity view and projection matrices.
    void Draw();
    // Lets go of the sprites and of the cursor image, so that the image goes when no one else
    // holds it.
    void Shutdown();
    // Deletes the sprite windows; the first one's type lets its resources go when no entity
    // uses it any more.
    void DestroySprites();

    // Selects the cursor of the id and makes its sprite windows; the current id again does
    // nothing. An id that names no cursor selects the empty cursor (nothing shown). Raises
    // "Error loading cursor sprite entity." when the sprite definition cannot be read and
    // "Sprite not found in cursor entity." when it defines no type.
    void SetCursor(int32_t id);
    int32_t GetCurrentId() const { return m_currentId; }
    // The cursor shown now: null before the first SetCursor, an empty one for an id without cursor.
    const VX5Cursor* GetCurrentCursor() const;

    // The position in view units (x -1 left to 1 right, y -1 bottom to 1 top), from the whole
    // pixel; (0, 0) without a screen.
    VX5Vector GetCursorPosition() const;
    // Places the cursor at a view position (through whole pixels); (0, 0) without a screen.
    void SetCursorPosition(const VX5Vector& view);
    void SetPixelPosition(const VX5Vector& pixels);
    const VX5Vector& GetPixelPosition() const { return m_position; }
    // Whether the cursor is kept on the screen (true at first); a drag of the camera lets it leave.
    bool GetClampToScreen() const { return m_clampToScreen; }
    void SetClampToScreen(bool clamp) { m_clampToScreen = clamp; }
    // Moves by a delta whose y points up, clamping to the screen.
    void MoveBy(const VX5Vector& delta);
    // The overflow of this frame in view units (0 for an axis that did not overflow).
    VX5Vector GetOverflow() const;
    const VX5Vector& GetPixelOverflow() const { return m_overflow; }
    // The "Cursor" callback: axis ids 1 up, 2 down, 3 left and 4 right move by the amount; any
    // other id raises VX5Exception.
    void OnCursorAxis(const VX5InputAxis& axis, float amount);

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
    // The image the cursor is drawn with; the cursor holds one use of it.
    void SetImage(VX5ResourceHolder<VX5TextureResource> image) { m_image = std::move(image); }
    const VX5ResourceHolder<VX5TextureResource>& GetImage() const { return m_image; }
    // The sprite windows of the current cursor, in sprite order.
    const std::vector<std::unique_ptr<VX5EntityGUISprite>>& GetSpriteWindows() const { return m_spriteWindows; }
    // Shows or hides the sprite window of that index, or every one for -1.
    void SetSpritesVisible(bool visible, int32_t index);
    // Gives the sprite of that index, or every one for -1, the texture rectangle (left, top, right,
    // bottom); a sprite whose mesh type shows another one has it rebuilt at once.
    void SetSpriteRect(const VX5FloatRect& rect, int32_t index);
    uint32_t GetUpdateCount() const { return m_updateCount; }
    uint32_t GetDrawCount() const { return m_drawCount; }
    float GetLastFrameTime() const { return m_lastFrameTime; }

private:
    // The screen's size in pixels; false without an application, display or screen.
    bool GetScreenSize(float& width, float& height) const;
    VX5Vector PixelToView(const VX5Vector& pixel, float width, float height) const;
    // Clamps (see the class comment) and places the sprite windows.
    void UpdateSprites();
    // Keeps the position on the screen, adding what lay beyond it to the overflow.
    void Clamp(float width, float height);
    // Centres each sprite window on the view position, sized by its sprite.
    void PlaceSprites(const VX5Cursor& cursor, const VX5Vector& view);
    // Makes sprite windows until there is one per sprite of the cursor.
    void MakeSpriteWindows(const VX5Cursor& cursor);
    // The sprite definition, read once per SetCursor on first need.
    VX5ConfigNode& SpriteDefinition(std::unique_ptr<VX5ConfigNode>& definition);
    // The disabled window "Cursor" of the root window, made on first need.
    VX5EntityGUIWindow* Container();
    // Puts the sprite's texture rectangle, rotation and offset into the sprite window.
    void ShowSprite(VX5EntityGUISprite& window, const VX5CursorSprite& sprite);

    VX5App* m_application = nullptr;
    std::vector<VX5EntitySpec> m_spriteSpecs;
    std::map<std::string, VX5Cursor> m_cursors;
    std::vector<const VX5Cursor*> m_ids;
    std::vector<std::unique_ptr<VX5EntityGUISprite>> m_spriteWindows;
    VX5Vector m_position;
    VX5Vector m_overflow;
    int32_t m_currentId = -1;
    bool m_clampToScreen = true;
    std::unique_ptr<VX5EntityGUIWindowType> m_containerType;
    VX5EntityGUIWindow* m_container = nullptr;
    VX5InputCallbackHandle m_cursorCallback;
    VX5ResourceHolder<VX5TextureResource> m_image;
    uint32_t m_updateCount = 0;
    uint32_t m_drawCount = 0;
    float m_lastFrameTime = 0.0f;
};

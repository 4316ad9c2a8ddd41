// VX5RootWindow: the root of the window tree, as wide as the back buffer's aspect ratio and 1.0 high.
#pragma once

#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"
#include "vx5/GUI/VX5GUIScissorState.h"

class VX5App;

/*
 Created by the application's initialisation and owned by it. Its size makes every GUI length a
 fraction of the screen height: width = back-buffer width / back-buffer height of the
 application's display (1.0 without a display), height 1.0. It alone converts between screen
 points (clip space, y up) and GUI units, so every window's ScreenToLocal and LocalToScreen end
 here. Scenes and dialogs are its children; its screen is the display's primary screen. Before
 each top-level child draws, the view, projection and view-projection matrices are set to the
 identity.

 It also keeps, for the tree, the state the device does not keep yet: the scissor test that
 windows set around their drawing.
*/
class VX5RootWindow : public VX5EntityGUIWindow
{
public:
    // The root's type: no definition, so 1 x 1 at (0, 0) before the root sizes itself. One
    // exists, made on first use and kept until the program ends.
    class VX5RootWindowType : public VX5EntityGUIWindowType
    {
    public:
        static VX5RootWindowType& Instance();

    private:
        VX5RootWindowType() : VX5EntityGUIWindowType(nullptr, nullptr) {}
    };

    explicit VX5RootWindow(VX5App* application);
    // Destroys the tree while the scissor state is still there.
    ~VX5RootWindow() override;

    bool Draw() override;
    // Takes the back buffer's size again and lays out the whole tree; the game's camera gets the
    // new aspect ratio.
    void Reset() override;
    // The display's primary screen; none without a display.
    VX5ScreenResource* GetScreenResource() override;
    VX5Vector ScreenToLocal(const VX5Vector& point) override;
    VX5Vector LocalToScreen(const VX5Vector& point) override;

    float GetWidth() const { return GetSize().x; }
    float GetHeight() const { return GetSize().y; }

    // The back buffer's size in pixels (0 by 0 without a display).
    void GetBackBufferSize(uint32_t& width, uint32_t& height) const;
    // Two screen points as the back-buffer pixel rectangle they span, clamped to the buffer.
    VX5IntRect ScreenRectToPixels(const VX5Vector& topLeft, const VX5Vector& bottomRight) const;
    const VX5GUIScissorState& GetScissorState() const { return m_scissor; }
    void SetScissorState(const VX5GUIScissorState& state) { m_scissor = state; }

private:
    // width = back-buffer width / height, 1.0 without a display.
    void TakeBackBufferSize();

    VX5GUIScissorState m_scissor;
};

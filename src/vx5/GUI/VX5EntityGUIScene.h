// VX5EntityGUIScene: a window that is a whole scene: it can draw its screen image on its own.
#pragma once

#include "vx5/GUI/VX5EntityGUIWindow.h"

// A scene draws its GUI layer (its child windows) unless the application hides the GUI, and
// can draw its screen image into whatever render target is current (saved-game thumbnails
// use it). The base scene has no screen image of its own.
class VX5EntityGUIScene : public VX5EntityGUIWindow
{
public:
    using VX5EntityGUIWindow::VX5EntityGUIWindow;

    // Skips the children while the application's GUI-hidden flag is set.
    void Draw() override;
    // Draws the scene's screen image into the current render target; nothing in the base.
    virtual void DrawScreen() {}
};

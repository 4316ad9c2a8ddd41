// VX5EntityGUIWindow: a window of the engine's user interface, as far as the frame reaches it.
#pragma once

#include "vx5/GUI/VX5GUIWindowHierarchy.h"

#include <memory>
#include <string>

class VX5App;
class VX5ScreenResource;

/*
 Every element of the user interface (the root window, scenes, dialogs, widgets) is a window in
 one tree. Each frame the application calls the root's Think, which updates the window and then
 its children in order, then DrawTextures (windows that render into textures) and Draw (the whole
 tree, parents before children). A window's screen resource is where its tree is shown.

 Not here yet: windows as entities made from window types, layout, animation, focus, events and
 input, child lookup by name and class, message boxes and destruction marks.
*/
class VX5EntityGUIWindow : public VX5GUIWindowHierarchy
{
public:
    explicit VX5EntityGUIWindow(VX5App* application);

    // Updates the window, then its children (frame time in milliseconds).
    virtual void Think(float frameTime);
    // Draws the window, then its children.
    virtual void Draw();
    // Lets the windows that render into textures do so, the window first, then its children.
    virtual void DrawTextures();
    // The screen this window's tree is shown on; none for a plain window.
    virtual VX5ScreenResource* GetScreenResource() { return nullptr; }

    // Makes the child a child of this window with the name and depth; the window owns it.
    void AddChild(std::unique_ptr<VX5EntityGUIWindow> child, const std::string& name, float depth);

    VX5App* GetApplication() const { return m_application; }
    const std::string& GetName() const { return m_name; }
    float GetDepth() const { return m_depth; }

private:
    VX5App* m_application;
    std::string m_name;
    float m_depth = 0.0f;
};

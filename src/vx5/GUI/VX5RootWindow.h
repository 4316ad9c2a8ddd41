// VX5RootWindow: the root of the window tree, as wide as the screen's aspect ratio and 1.0 high.
#pragma once

#include "vx5/GUI/VX5EntityGUIWindow.h"

class VX5App;

// Created by the application's initialisation and owned by it. Its size makes every GUI length
// a fraction of the screen height: width = back-buffer width / back-buffer height of the
// application's display (1.0 without a display), height 1.0. Its screen is the display's primary
// screen. Scenes and dialogs are its children.
class VX5RootWindow : public VX5EntityGUIWindow
{
public:
    explicit VX5RootWindow(VX5App* application);

    // The display's primary screen; none without a display.
    VX5ScreenResource* GetScreenResource() override;

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void SetSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }

private:
    float m_width = 1.0f;
    float m_height = 1.0f;
};

// VX5RootWindow: the root of the window tree, as far as the game base needs it: its size.
#pragma once

class VX5App;

// Created by the application's initialisation; its width and height (in the window tree's own
// units) give the render camera its aspect ratio. The window behaviour (children, think, draw)
// comes with the GUI framework.
class VX5RootWindow
{
public:
    explicit VX5RootWindow(VX5App* application) : m_application(application) {}
    VX5RootWindow(const VX5RootWindow&) = delete;
    VX5RootWindow& operator=(const VX5RootWindow&) = delete;
    virtual ~VX5RootWindow() = default;

    VX5App* GetApplication() const { return m_application; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void SetSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }

private:
    VX5App* m_application;
    float m_width = 1.0f;
    float m_height = 1.0f;
};

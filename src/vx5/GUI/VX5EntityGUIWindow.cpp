// VX5EntityGUIWindow: the frame's passes over a window and its children.
#include "vx5/GUI/VX5EntityGUIWindow.h"

VX5EntityGUIWindow::VX5EntityGUIWindow(VX5App* application) : m_application(application) {}

void VX5EntityGUIWindow::Think(float frameTime)
{
    for (const std::unique_ptr<VX5EntityGUIWindow>& child : GetChildren())
        child->Think(frameTime);
}

void VX5EntityGUIWindow::Draw()
{
    for (const std::unique_ptr<VX5EntityGUIWindow>& child : GetChildren())
        child->Draw();
}

void VX5EntityGUIWindow::DrawTextures()
{
    for (const std::unique_ptr<VX5EntityGUIWindow>& child : GetChildren())
        child->DrawTextures();
}

void VX5EntityGUIWindow::AddChild(std::unique_ptr<VX5EntityGUIWindow> child, const std::string& name,
                                  float depth)
{
    child->m_name = name;
    child->m_depth = depth;
    AppendChild(std::move(child));
}

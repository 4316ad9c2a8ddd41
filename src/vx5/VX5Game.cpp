// VX5Game: preparation of the render camera and the base's frame steps.
#include "vx5/VX5Game.h"

#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"

VX5Game::VX5Game(VX5App* application) : m_application(application) {}

VX5Game::~VX5Game() = default;

bool VX5Game::Prepare()
{
    // The aspect ratio comes from the root window, which the application's initialisation makes.
    const VX5RootWindow* root = m_application != nullptr ? m_application->GetRootWindow() : nullptr;
    if (root == nullptr)
        return false;
    m_camera = new VX5Camera();
    m_camera->SetFieldOfView(VX5Camera::DefaultFieldOfView);
    m_camera->SetAspectRatio(root->GetWidth() / root->GetHeight());
    return true;
}

bool VX5Game::Think(float)
{
    return true;
}

bool VX5Game::PostDrawThink(float)
{
    return true;
}

VX5EntityGUIScene* VX5Game::GetMainScene()
{
    return nullptr;
}

// VX5EntityGUIScene: the scene's GUI layer and the application's GUI-hidden flag.
#include "vx5/GUI/VX5EntityGUIScene.h"

#include "vx5/VX5App.h"

void VX5EntityGUIScene::Draw()
{
    if (GetApplication() != nullptr && GetApplication()->IsGUIHidden())
        return;
    VX5EntityGUIWindow::Draw();
}

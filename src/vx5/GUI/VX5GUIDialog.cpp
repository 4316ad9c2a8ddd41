// VX5GUIDialog: the "GUI" registration.
#include "vx5/GUI/VX5GUIDialog.h"

#include "vx5/GUI/VX5RootWindow.h"

VX5GUIDialog::~VX5GUIDialog()
{
    m_guiCallback.Release();
}

uint32_t VX5GUIDialog::Initialize()
{
    if (VX5GUICallbackRegistry* callbacks = VX5RootWindow::CallbacksOf(*this))
    {
        VX5GUICallbackSet set;
        set.owner = this;
        set.windowFlag = true;
        set.windowTest = [](VX5WindowIteratorPhase phase) { return phase == VX5WindowIteratorPhase::UnderCursor; };
        set.press = [this](const VX5GUIInputEvent&) {
            Activate();
            return false;
        };
        m_guiCallback.Bind(*callbacks, CallbackName, set);
    }
    return VX5EntityGUIScene::Initialize();
}

// VX5GUIDialog: the "GUI" registration.
#include "vx5/GUI/VX5GUIDialog.h"

#include "vx5/VX5App.h"

VX5GUIDialog::~VX5GUIDialog()
{
    m_guiCallback.Release();
}

uint32_t VX5GUIDialog::Initialize()
{
    if (VX5App* const application = GetApplication())
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.followsCursor = true;
        spec.filter = [](const auto&, auto&, VX5WindowIteratorPhase phase)
        { return phase == VX5WindowIteratorPhase::UnderCursor; };
        // The filter has chosen the dialog already: false here would hold the activation back
        // instead of passing the press on.
        spec.onBegin = [this](const auto&, auto&) {
            Activate();
            return true;
        };
        m_guiCallback.Bind(application->GetInputManager(), CallbackName, spec);
    }
    return VX5EntityGUIScene::Initialize();
}

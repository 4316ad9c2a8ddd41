// VX5GUIDialog: a scene that takes the input events reaching it under the cursor and then takes the focus.
#pragma once

#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/VX5InputCallbackHandle.h"

// The base of the interactive screens (message and input boxes, the console, the game's dialogs).
// Initialize registers it with the input manager under the input callback name "GUI" (with the
// window flag): it takes the events that reach it under the cursor and activates itself, and lets
// those that reach it in the focus phase pass. A repeated Initialize keeps one registration;
// destruction removes it. A hidden or disabled dialog is passed over by the walk although it
// stays registered.
class VX5GUIDialog : public VX5EntityGUIScene
{
public:
    static constexpr const char* CallbackName = "GUI";

    using VX5EntityGUIScene::VX5EntityGUIScene;
    ~VX5GUIDialog() override;

    uint32_t Initialize() override;

private:
    VX5InputCallbackHandle m_guiCallback;
};

// RMPortraitSlot: one portrait button of the selection panel.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

class RMCmdObject;
class RMEntityGameScene;
class RMGame;
class VX5EntityGUIButton;

// Holds the portrait button that the scene made for it (the window tree owns the button); what
// the portrait shows and the command it offers on a drop come with the portraits.
class RMPortraitSlot
{
public:
    void SetScene(RMEntityGameScene* scene) { m_scene = scene; }
    RMEntityGameScene* GetScene() const { return m_scene; }
    void Init(VX5EntityGUIButton* button) { m_button = button; }
    VX5EntityGUIButton* GetButton() const { return m_button; }
    // The command offered while the cursor is over a portrait.
    static void UpdateDropCommand(RMGame&) {}

    // The object the portrait shows; an empty link while it shows none.
    const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& GetObject() const { return m_object; }
    void SetObject(const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>& object) { m_object = object; }

private:
    RMEntityGameScene* m_scene = nullptr;
    VX5EntityGUIButton* m_button = nullptr;
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_object;
};

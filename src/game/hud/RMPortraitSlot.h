// RMPortraitSlot: one portrait button of the selection panel and the orders given by dropping on it.
#pragma once

#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>

class RMCmdObject;
class RMEntityCommandType;
class RMEntityGameScene;
class RMGame;
class VX5EntityGUIButton;
class VX5InputManager;
class VX5MacroString;

/*
 Ties a portrait button that the scene made (the window tree owns it) to the object it shows. A
 click selects the object, "QuickSelectJump" selects it and flies the camera there, "GrabAdd"
 toggles it in the selection and "IssueOrder" gives the portrait order: what the one selected
 brigade can do with the brigade under the pointer ("boardship", "attachleader", "slavemerge").
 The order under the pointer is worked out once a frame (UpdateDropTarget) and shared by every
 slot, the tooltip's order line (DescribeOrder) and the cursor (GetOrderCursor). Every action of a
 slot whose object is gone does nothing. Main thread only.
*/
class RMPortraitSlot
{
public:
    using Link = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;

    RMPortraitSlot() = default;
    RMPortraitSlot(const RMPortraitSlot&) = delete;
    RMPortraitSlot& operator=(const RMPortraitSlot&) = delete;

    void SetScene(RMEntityGameScene* scene) { m_scene = scene; }
    RMEntityGameScene* GetScene() const { return m_scene; }
    // Stores the button; a button gets the click and the three keys, owned by the button.
    void SetButton(VX5EntityGUIButton* button);
    VX5EntityGUIButton* GetButton() const { return m_button; }
    // The object the portrait shows; an empty link while it shows none.
    const Link& GetObject() const { return m_object; }
    void SetObject(const Link& object) { m_object = object; }

    // Whether the button is shown and the cursor lies on it (the gate of "IssueOrder" and "GrabAdd").
    bool IsPointerOver() const;
    void OnClick();
    void OnQuickSelectJump();
    void OnGrabAdd();
    void OnIssueOrder();

    // The portrait under the pointer and the order the one selected brigade would get there.
    static void UpdateDropTarget(RMGame& game);
    // The same over these slots (the scene's, in the one above).
    static void UpdateDropTarget(RMGame& game, const RMPortraitSlot* slots, uint32_t count);
    // Gives the stored order, or explains why it is refused.
    static void IssuePortraitOrder(RMGame& game);
    // The order line of a tooltip: "Formatting::PressCommand" or "Formatting::PressCommandError";
    // false, the text emptied, when no order is stored.
    static bool DescribeOrder(const VX5InputManager& input, VX5MacroString& text);
    // The stored order type's cursor; 0 without an order.
    static int32_t GetOrderCursor();

    static const Link& GetDropTarget();
    static RMEntityCommandType* GetOrderType();
    static uint32_t GetOrderError();
    // Back to no target and no order (a new game scene starts so).
    static void ClearDropState();

private:
    RMGame* Game() const;
    void RefreshPanels() const;

    RMEntityGameScene* m_scene = nullptr;
    VX5EntityGUIButton* m_button = nullptr;
    Link m_object;
    VX5InputCallbackHandle m_quickJump;
    VX5InputCallbackHandle m_grabAdd;
    VX5InputCallbackHandle m_issueOrder;
};

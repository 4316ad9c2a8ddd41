// RMSelectBar: the strip of ten numbered selection-group buttons at the top edge of the HUD.
#pragma once

#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/types/VX5MacroString.h"

#include <array>
#include <cstdint>

class RMEntityGameScene;
class RMGame;
class VX5EntityGUIButton;
class VX5EntityGUISpriteGroup;

/*
 The ten selection groups live in the running game (RMGame::SelectGroup, flags[0] in trouble,
 flags[1] all selected); the bar only shows them and acts on them. Each group has a button in the
 scene's "Items" window showing the icon its members share (shader vector "PortraitSlot"), dimmed
 while the group is empty and pulsing red (shader vector "AlertLight") while a member fights or
 starves; the digit and, while every member is selected, a frame are drawn into the "SelectIcons"
 sprite group. Keys "Select<n>", "Select<n>Toggle", "Select<n>Set" and "Select<n>Jump" (n = 1 to
 10) belong to the scene, "QuickSelectAssign" and "QuickSelectJump" to each button. One group is
 validated a frame: dead members and members now held by another faction leave it. Main thread
 only; the scene owns the bar as a plain member.
*/
class RMSelectBar
{
public:
    static constexpr uint32_t GroupCount = 10;
    static constexpr uint32_t HandlesPerGroup = 7;
    static constexpr float ButtonSize = 0.05f;
    static constexpr uint32_t MaxListedNames = 8;

    explicit RMSelectBar(RMEntityGameScene* owner) : m_owner(owner) {}
    RMSelectBar(const RMSelectBar&) = delete;
    RMSelectBar& operator=(const RMSelectBar&) = delete;

    // Finds "SelectIcons" in "Items" (raises "Select icons sprite group is missing."), makes the
    // ten buttons (raises "Select bar button could not be created (<n>)." when one cannot be
    // made), binds the keys and lays the bar out.
    void Init();
    // Validates one group in turn and sets every button's fade and alert colour.
    void Update();
    // Places the buttons at the top edge, ending 0.1125 left of the centre, and redraws the icons.
    void Layout();
    // The tooltip of group index: its number, up to eight member names and the keys. One record
    // for the whole run, overwritten by every call.
    RMTooltipRecord& BuildTooltip(uint32_t index);
    // Recalls the group (replacing or toggling the selection); an empty group stores the
    // selection instead. With jump the camera flies to the first live member.
    void SelectGroup(uint32_t index, bool toggle, bool jump);
    // Stores the current selection into the group.
    void AssignGroup(uint32_t index);

    VX5EntityGUIButton* GetButton(uint32_t index) const { return m_buttons[index]; }
    VX5EntityGUISpriteGroup* GetIconGroup() const { return m_icons; }
    uint32_t GetNextGroup() const { return m_nextGroup; }
    // Handle slot 0 to 6 of group index: the four scene keys, "QuickSelectAssign",
    // "QuickSelectJump", and one left unbound.
    const VX5InputCallbackHandle& GetHandle(uint32_t index, uint32_t slot) const
    {
        return m_handles[index * HandlesPerGroup + slot];
    }
    // The left edge of the first button for a scene of that width-to-height ratio.
    static float FirstButtonLeft(float aspect);
    // The alert colour of a group in trouble at that game clock (seconds).
    static std::array<float, 4> AlertColour(double seconds);

private:
    void ValidateGroup(uint32_t index);
    void RebuildIcons();
    void BindGroupKeys(uint32_t index);
    RMGame* Game() const;

    RMEntityGameScene* m_owner;
    std::array<VX5EntityGUIButton*, GroupCount> m_buttons{};
    uint32_t m_nextGroup = 0;
    std::array<VX5InputCallbackHandle, GroupCount * HandlesPerGroup> m_handles;
    std::array<VX5MacroString, 3> m_tooltipLines;
    VX5EntityGUISpriteGroup* m_icons = nullptr;
};

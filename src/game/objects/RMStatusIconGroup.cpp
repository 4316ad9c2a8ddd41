// RMStatusIconGroup: the status icons of the details panel in the HUD's "GUIIcons" group.
#include "game/objects/RMStatusIconGroup.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObject.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

// Looks up sprite groups under the HUD's "Items" and rebuilds the status icons in one of them.
// Filling first opens the group, which checks the refresh mask, sets visibility and input and
// empties it; then the object lays out its icons and the group is cached. A null at any lookup
// ends the work quietly.
VX5EntityGUISpriteGroup* RMFindItemsSpriteGroup(RMEntityGameScene& scene, const char* name)
{
    VX5EntityGUIWindow* items = scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
    return items != nullptr ? dynamic_cast<VX5EntityGUISpriteGroup*>(
                                  items->FindChild(name, VX5EntityGUISpriteGroupType::ClassId, false))
                            : nullptr;
}

VX5EntityGUISpriteGroup* RMOpenStatusIconGroup(RMEntityGameScene& scene, bool disabled)
{
    // Tested before the group is touched, so a refresh without the status bit leaves the icons
    // standing as they are.
    if ((RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshStatus) == 0)
        return nullptr;
    VX5EntityGUISpriteGroup* icons = RMFindStatusIconGroup(scene);
    if (icons == nullptr)
        return nullptr;
    icons->SetVisible((scene.GetHudOptions() & RMEntityGameScene::HudShowIcons) != 0);
    icons->SetDisabled(disabled);
    icons->Clear();
    return icons;
}

void RMFillStatusIconGroup(RMCmdObject& object, RMEntityGameScene& scene, uint32_t lines, float width)
{
    VX5EntityGUISpriteGroup* icons = RMOpenStatusIconGroup(scene, false);
    if (icons == nullptr)
        return;
    object.FillStatusIcons(scene, *icons, lines, width);
    icons->Cache();
}

// RMStatusIconGroup: the status icons of the details panel, as the selected object lays them out in the HUD's "GUIIcons" group.
#pragma once

#include <cstdint>

class RMCmdObject;
class RMEntityGameScene;
class VX5EntityGUISpriteGroup;

// The sprite group of that name under the scene's "Items", or null when the HUD has none.
VX5EntityGUISpriteGroup* RMFindItemsSpriteGroup(RMEntityGameScene& scene, const char* name);
// The sprite group "GUIIcons" under the scene's "Items", or null when the HUD has none.
inline VX5EntityGUISpriteGroup* RMFindStatusIconGroup(RMEntityGameScene& scene)
{
    return RMFindItemsSpriteGroup(scene, "GUIIcons");
}
// On a status refresh (RMCmdObject::RefreshStatus raised): the group "GUIIcons", shown while the
// HUD shows its icons, taking input unless disabled, and emptied, for the caller to fill and cache.
// Null without the refresh or the group.
VX5EntityGUISpriteGroup* RMOpenStatusIconGroup(RMEntityGameScene& scene, bool disabled);
// On a status refresh (RMCmdObject::RefreshStatus raised): the group shown while the HUD shows its
// icons, emptied, the object's first lines laid out in it across the width (FillStatusIcons) and
// cached. Nothing without the refresh or the group.
void RMFillStatusIconGroup(RMCmdObject& object, RMEntityGameScene& scene, uint32_t lines, float width);

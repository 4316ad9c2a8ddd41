// VX5EntityGUIButtonType: the button keys, its buttons and the class id test.
#include "vx5/GUI/VX5EntityGUIButtonType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/VX5UTF8Strings.h"

// Fills a button type's per-state meshes and brightness, option group, latch flag and click script
// from a definition, and makes the buttons that point back to it. Each key is optional: a value is
// read only once FirstChild has found its key, so an absent key leaves the member's default.
VX5EntityGUIButtonType::VX5EntityGUIButtonType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
    if (node != nullptr)
        ReadKeys(*node);
}

void VX5EntityGUIButtonType::ReadKeys(VX5ConfigNode& node)
{
    static constexpr std::array<const char*, StateCount> MeshKeys = {
        "normalmeshent", "pressedmeshent", "litmeshent", "pressedlitmeshent", "disabledmeshent"};
    static constexpr std::array<const char*, StateCount> BrightnessKeys = {
        "brightnessnormal", "brightnesspressed", "brightnesslit", "brightnesspressedlit", "brightnessdisabled"};
    // One index serves both key tables and both member arrays, so their orders must agree: state 2
    // pairs "litmeshent" with m_meshes[2] and "brightnesslit" with m_brightness[2], which stays
    // 1.3 without the key.
    for (uint32_t state = 0; state < StateCount; ++state)
    {
        if (node.FirstChild(MeshKeys[state]))
            node.ReadClassAndType(m_meshes[state]);
        if (node.FirstChild(BrightnessKeys[state]))
            node.ReadChildFloats(&m_brightness[state], 1);
    }
    if (node.FirstChild("optiongroup"))
        node.ReadChildString(m_optionGroup);
    if (node.FirstChild("sticky"))
        node.ReadChildBool(m_sticky);
    std::string script;
    if (node.FirstChild("clickscript") && node.ReadChildString(script))
        m_clickScript = VX5ToWide(script);
}

VX5EntityBase* VX5EntityGUIButtonType::CreateEntity()
{
    return new VX5EntityGUIButton(this);
}

bool VX5EntityGUIButtonType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

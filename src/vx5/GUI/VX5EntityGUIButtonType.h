// VX5EntityGUIButtonType: the GUI button type: class id "GBTN", the meshes of its five states, their
// brightness, the option group, latching and the click script.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"

#include <array>
#include <string>

/*
 Keys besides the element's: "normalmeshent", "pressedmeshent", "litmeshent",
 "pressedlitmeshent" and "disabledmeshent" (entity specifications of meshes, none by default),
 "optiongroup" (text), "sticky" (bool: clicks latch and unlatch the button), "clickscript"
 (script commands run on every click) and the brightness of each state, "brightnessnormal" 1.0,
 "brightnesspressed" 0.5, "brightnesslit" 1.3, "brightnesspressedlit" 0.75 and
 "brightnessdisabled" 0.5. Arrays are indexed by the button's state: normal 0, pressed 1, lit 2,
 pressed-lit 3, disabled 4.
*/
class VX5EntityGUIButtonType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GBTN");
    static constexpr uint32_t StateCount = 5;

    VX5EntityGUIButtonType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIButton of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    const std::array<VX5EntitySpec, StateCount>& GetMeshSpecs() const { return m_meshes; }
    // The mesh of a state, for types built in code; buttons made afterwards show it.
    void SetMeshSpec(uint32_t state, const VX5EntitySpec& spec) { m_meshes[state] = spec; }
    const std::string& GetOptionGroup() const { return m_optionGroup; }
    bool IsSticky() const { return m_sticky; }
    const std::wstring& GetClickScript() const { return m_clickScript; }
    float GetBrightness(uint32_t state) const { return m_brightness[state]; }

private:
    void ReadKeys(VX5ConfigNode& node);

    std::array<VX5EntitySpec, StateCount> m_meshes;
    std::string m_optionGroup;
    bool m_sticky = false;
    std::wstring m_clickScript;
    std::array<float, StateCount> m_brightness{1.0f, 0.5f, 1.3f, 0.75f, 0.5f};
};

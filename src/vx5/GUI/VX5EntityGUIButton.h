// VX5EntityGUIButton: a button, as far as scenes and message boxes use it: its click and clicked flag.
#pragma once

#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5EntityGUIElement.h"

#include <functional>

// The states, meshes and pointer handling of buttons come with the widgets. What is here: the
// click handler that code sets (the one way code reacts to a button), Click, which runs it and
// sets the clicked flag that the "Clicked" variable answers until the next Think, and the latched
// and option-group properties (1025, 1026) through which scenes release radio groups.
class VX5EntityGUIButton : public VX5EntityGUIElement
{
public:
    explicit VX5EntityGUIButton(VX5EntityGUIButtonType* type);

    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    void Think(float frameTime) override;
    bool SetProperty(uint32_t propertyId, uint32_t value) override;
    bool GetStringProperty(uint32_t propertyId, std::string& value) const override;

    void SetOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }
    // The button was clicked: the flag is set and the handler runs.
    void Click();
    bool IsClicked() const { return m_clicked; }
    bool IsLatched() const { return m_latched; }
    void SetLatched(bool latched) { m_latched = latched; }
    void SetOptionGroup(const std::string& group) { m_optionGroup = group; }

private:
    std::function<void()> m_onClick;
    bool m_clicked = false;
    // Clicked within the frame that is thinking now; the flag drops at the next Think.
    bool m_clickSeen = false;
    bool m_latched = false;
    std::string m_optionGroup;
};

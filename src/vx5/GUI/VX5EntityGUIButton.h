// VX5EntityGUIButton: the push button: five state meshes tinted by their brightness, lighting under the
// cursor, pressing and clicking through the "GUI" input, latching, option groups and the click script.
#pragma once

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/VX5InputCallbackHandle.h"

#include <array>
#include <functional>
#include <memory>

/*
 State: bit 0 pressed, bit 1 lit; 4 means disabled (0 normal, 1 pressed, 2 lit, 3 pressed-lit),
 also the index of the state's mesh and brightness. Each Think an enabled, visible button is lit
 while the cursor is over it, it is the topmost window there and no modal window blocks it, and
 takes (b, b, b, alpha) as its colour, b the brightness of its state; a disabled or invisible
 one goes to state 4 (disabling itself) with the disabled brightness. The clicked flag, set by a
 click, drops at the end of the next Think.

 Initialize registers the "GUI" input with the window flag: a press while the button is lit
 presses it (it takes the focus); the release clicks it (Trigger) when it is still lit, and
 otherwise lets the press go without a click, so pressing a button and sliding off it cancels.
 Click latches a sticky button (toggles it, or in an option group latches it for good), has the
 parent scene release the other buttons of its option group, sets the clicked flag, lets the
 pressed bit go unless latched and queues the click script. Trigger is Click and then the click
 handler; code that clicks a button calls Trigger.

 Properties: 1025 latched (set; a latch in an option group releases the group), 1026 the
 option group (string), 1027 clicked. Variables: "Lit", "Clicked", "Pressed" (latched; writing
 true latches as property 1025 does, false changes nothing), "OptionGroup". Main thread only.
*/
class VX5EntityGUIButton : public VX5EntityGUIElement
{
public:
    static constexpr uint32_t StatePressed = 1;
    static constexpr uint32_t StateLit = 2;
    static constexpr uint32_t StateDisabled = 4;
    using ClickHandler = std::function<void(const VX5EntityGUIButton&)>;

    // Makes the meshes of the type's specifications (raising the entity manager's errors for
    // one that cannot be made or is not a mesh).
    explicit VX5EntityGUIButton(VX5EntityGUIButtonType* type);
    ~VX5EntityGUIButton() override;

    VX5EntityGUIButtonType* GetType() const override { return m_buttonType; }
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    bool SetProperty(uint32_t propertyId, uint32_t value) override;
    bool GetIntProperty(uint32_t propertyId, int32_t& value) const override;
    bool GetStringProperty(uint32_t propertyId, std::string& value) const override;
    void Think(float frameTime) override;
    bool Draw() override;
    uint32_t Initialize() override;
    void SetDisabled(bool disabled) override;

    // Activates the button and sets the pressed bit; true.
    virtual bool Press();
    virtual void Click();
    virtual bool IsLit() const { return (m_state & StateLit) != 0; }
    // Click, then the click handler when there is one.
    virtual void Trigger();

    void SetOnClick(const ClickHandler& handler) { m_onClick = handler; }
    bool IsLitOrPressedLit() const { return m_state == 2 || m_state == 3; }
    // The width-to-height ratio of the current state's sprite mesh; 0 without one.
    float GetMeshAspectRatio() const;
    // The state's mesh; for pressed-lit without one the pressed mesh, then the normal one (or
    // none). Raises "Button '<name>' state (<n>) exceeds max number of states (5)" past 4.
    VX5EntityMesh* GetCurrentMesh() const;
    VX5EntityMesh* GetMesh(uint32_t state) const { return m_meshes[state].get(); }

    uint32_t GetState() const { return m_state; }
    bool IsLatched() const { return m_latched; }
    bool IsClicked() const { return m_clicked; }

private:
    struct MeshDeleter
    {
        void operator()(VX5EntityMesh* mesh) const { VX5EntityMesh::Destroy(mesh); }
    };

    // Latches the button; with an option group the parent scene releases the group's others.
    void Latch();
    void ReleaseGroup();
    // Whether the cursor is over the button, it is the topmost window there and nothing modal blocks it.
    bool IsUnderCursor();

    VX5EntityGUIButtonType* m_buttonType;
    std::array<std::unique_ptr<VX5EntityMesh, MeshDeleter>, VX5EntityGUIButtonType::StateCount> m_meshes;
    uint32_t m_state = 0;
    bool m_latched = false;
    bool m_clicked = false;
    ClickHandler m_onClick;
    VX5InputCallbackHandle m_guiCallback;
};

// VX5EntityGUIButton: the state meshes, the state each Think, pressing, clicking, latching, properties and variables.
#include "vx5/GUI/VX5EntityGUIButton.h"

#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5GUIDialog.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

// Runs a push button from three sides: input callbacks set the pressed bit and start clicks, Think
// sets the lit bit from the cursor and chooses the colour, and properties or script variables
// change the latch. They share m_state, both a bit set and the index of mesh and brightness, and
// m_latched, which keeps a click from clearing the pressed bit. The input callbacks accept a press
// only after a Think has lit the button.
VX5EntityGUIButton::VX5EntityGUIButton(VX5EntityGUIButtonType* type) : VX5EntityGUIElement(type), m_buttonType(type)
{
    VX5EntityManager* const entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    for (uint32_t state = 0; state < VX5EntityGUIButtonType::StateCount; ++state)
    {
        const VX5EntitySpec& spec = type->GetMeshSpecs()[state];
        // A state without a specification keeps a null slot, for which GetCurrentMesh falls back
        // to another mesh. If a later specification raises, the meshes already made are destroyed
        // with the array.
        if (entities == nullptr || (spec.className.empty() && spec.typeName.empty()))
            continue;
        // AddEntityFromSpec checks that the entity is a mesh.
        m_meshes[state].reset(static_cast<VX5EntityMesh*>(entities->AddEntityFromSpec(spec, VX5EntityMeshType::ClassId)));
    }
}

VX5EntityGUIButton::~VX5EntityGUIButton()
{
    // The callbacks capture this, so they must be gone before the meshes and the other members
    // are.
    m_guiCallback.Release();
    // The meshes go through their own destructors, which never raise: the refusal to destroy while
    // the tree draws belongs to the operation that destroys the window, before any destructor runs.
    for (auto& mesh : m_meshes)
        delete mesh.release();
}

uint32_t VX5EntityGUIButton::Initialize()
{
    if (VX5App* const application = GetApplication())
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.followsCursor = true;
        // IsLit is tested first, so a press elsewhere neither takes the focus nor sets the pressed
        // bit.
        spec.onBegin = [this](const auto&, auto&) { return IsLit() && Press(); };
        spec.onEnd = [this](const auto&, auto&) {
            // There is no press to finish when it began elsewhere or when the button was disabled
            // meanwhile, which overwrites the state with 4.
            if ((m_state & StatePressed) == 0)
                return;
            if (IsLit())
                Trigger();
            else if (!m_latched)
                m_state &= ~StatePressed;
        };
        spec.filter = [this](const auto&, auto&, VX5WindowIteratorPhase) { return IsLit(); };
        m_guiCallback.Bind(application->GetInputManager(), VX5GUIDialog::CallbackName, spec);
    }
    return VX5EntityGUIElement::Initialize();
}

bool VX5EntityGUIButton::Press()
{
    Activate();
    m_state |= StatePressed;
    return true;
}

void VX5EntityGUIButton::ReleaseGroup()
{
    if (auto* scene = dynamic_cast<VX5EntityGUIScene*>(GetParent()))
        scene->ReleaseOptionGroup(this);
}

void VX5EntityGUIButton::Latch()
{
    // Latching again stops here, so the option group is released only when the latch really
    // changes.
    if (m_latched)
        return;
    m_latched = true;
    if (!m_buttonType->GetOptionGroup().empty())
        ReleaseGroup();
}

void VX5EntityGUIButton::Click()
{
    const bool grouped = !m_buttonType->GetOptionGroup().empty();
    // Without an option group each click flips the latch. Within one it only goes from false to
    // true, so clicking the chosen button again leaves it chosen.
    if (m_buttonType->IsSticky() && (!grouped || !m_latched))
        m_latched = !m_latched;
    if (grouped && m_latched)
        ReleaseGroup();
    m_clicked = true;
    // For a lit sticky button without a group, the press gives state 3; the first click latches
    // and keeps 3, the second unlatches and leaves 2.
    if (!m_latched)
        m_state &= ~StatePressed;
    VX5App* const application = GetApplication();
    if (application != nullptr && !m_buttonType->GetClickScript().empty())
        application->GetScriptManager().RunScriptText(m_buttonType->GetClickScript(), L"Unnamed script");
}

void VX5EntityGUIButton::Trigger()
{
    // Click comes first so that the handler sees the clicked flag and the new latch.
    Click();
    if (m_onClick)
        m_onClick(*this);
}

void VX5EntityGUIButton::SetDisabled(bool disabled)
{
    VX5EntityGUIElement::SetDisabled(disabled);
    // The assignment drops the pressed and lit bits as well. Enabling clears only the disabled
    // bit, and the next Think works out the lit bit again.
    if (disabled)
        m_state = StateDisabled;
    else
        m_state &= ~StateDisabled;
}

bool VX5EntityGUIButton::IsUnderCursor()
{
    VX5App* const application = GetApplication();
    if (application == nullptr)
        return false;
    const VX5Vector cursor = application->GetCursorManager().GetCursorPosition();
    // The bounds test takes the button's local coordinates, the search from the root the screen
    // position. The search rules out a button covered by another window.
    return ContainsPoint(ScreenToLocal(cursor)) && GetRoot()->FindWindowAt(cursor) == this && !IsBlockedByModal();
}

void VX5EntityGUIButton::Think(float frameTime)
{
    const auto shade = [this](uint32_t state) {
        const float b = m_buttonType->GetBrightness(state);
        SetColour({b, b, b, GetAlpha()});
    };
    // Every mesh is prepared, not just the current one, because a state change may switch to
    // another.
    for (const auto& mesh : m_meshes)
        if (mesh && !mesh->GetMeshType()->CacheShaderResources(false, m_buttonType->GetDrawShader()))
            VX5_THROW(VX5Exception, "Could not create button mesh.");
    if (!IsDisabled() && IsVisible())
    {
        if (IsUnderCursor())
        {
            // Lighting turns 0 into 2 and 1 into 3.
            if (m_state == 0 || m_state == StatePressed)
                m_state |= StateLit;
        }
        else
            m_state &= ~StateLit;
        if (m_state < StateDisabled)
            shade(m_state);
    }
    else
        m_state = StateDisabled;
    // An invisible button gets here too, and SetDisabled then tells the element base what state 4
    // already says.
    if (m_state == StateDisabled)
    {
        SetDisabled(true);
        shade(StateDisabled);
    }
    m_clicked = false;
    // The mesh is picked after the state has settled, so the one that advances matches this
    // Think's state.
    if (VX5EntityMesh* const mesh = GetCurrentMesh())
        mesh->Think(frameTime);
    VX5EntityGUIElement::Think(frameTime);
}

VX5EntityMesh* VX5EntityGUIButton::GetCurrentMesh() const
{
    // States 0 to 4 index the array directly; the disabled bit joined with the pressed one would
    // give 5 and raise.
    if (m_state >= VX5EntityGUIButtonType::StateCount)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Button '%s' state (%d) exceeds max number of states (%d)",
                                                 VX5ToWide(GetName()).c_str(), static_cast<int32_t>(m_state),
                                                 static_cast<int32_t>(VX5EntityGUIButtonType::StateCount)));
    VX5EntityMesh* mesh = m_meshes[m_state].get();
    // State 3 tries its own mesh, then mesh 1, then mesh 0; the others go straight to mesh 0. The
    // answer is null when that slot is empty too, so callers test it.
    if (mesh == nullptr && m_state == (StatePressed | StateLit))
        mesh = m_meshes[StatePressed].get();
    if (mesh == nullptr)
        mesh = m_meshes[0].get();
    return mesh;
}

float VX5EntityGUIButton::GetMeshAspectRatio() const
{
    // The cast gives null both for a missing mesh and for one that is not a sprite.
    const auto* const sprite = dynamic_cast<const VX5EntitySpriteMesh*>(GetCurrentMesh());
    return sprite != nullptr ? sprite->GetSpriteType()->GetAspectRatio() : 0.0f;
}

bool VX5EntityGUIButton::Draw()
{
    if (!IsVisible())
        return true;
    if (VX5EntityMesh* const mesh = GetCurrentMesh())
        DrawMesh(*mesh);
    return true;
}

bool VX5EntityGUIButton::SetProperty(uint32_t propertyId, uint32_t value)
{
    if (propertyId != VX5EntityGUIScene::PropertyLatched)
        return VX5EntityGUIElement::SetProperty(propertyId, value);
    if (value != 0)
        Latch();
    else
        m_latched = false;
    return true;
}

bool VX5EntityGUIButton::GetIntProperty(uint32_t propertyId, int32_t& value) const
{
    if (propertyId != VX5EntityGUIScene::PropertyClicked)
        return VX5EntityGUIElement::GetIntProperty(propertyId, value);
    value = m_clicked ? 1 : 0;
    return true;
}

bool VX5EntityGUIButton::GetStringProperty(uint32_t propertyId, std::string& value) const
{
    if (propertyId != VX5EntityGUIScene::PropertyOptionGroup)
        return VX5EntityGUIElement::GetStringProperty(propertyId, value);
    value = m_buttonType->GetOptionGroup();
    return true;
}

uint32_t VX5EntityGUIButton::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                             uint32_t mode)
{
    if (variable == nullptr || value == nullptr)
        return 0;
    // ConvertValue reads from and writes to addresses, so this holds the computed Lit answer or
    // the converted value of a write.
    bool flag = false;
    switch (variable->GetBuiltInId())
    {
    case VX5ExpressionVar::Lit:
        flag = IsLitOrPressedLit();
        return mode == ModeRead ? ConvertValue(value, kind, &flag, VX5ValueKindBool) : 0;
    case VX5ExpressionVar::Clicked:
        return mode == ModeRead ? ConvertValue(value, kind, &m_clicked, VX5ValueKindBool) : 0;
    case VX5ExpressionVar::Pressed:
        if (mode == ModeRead)
            return ConvertValue(value, kind, &m_latched, VX5ValueKindBool);
        // For a write the roles swap: value is the source and flag the target. A value that does
        // not convert changes nothing, yet the write still answers 1.
        if (ConvertValue(&flag, VX5ValueKindBool, value, kind) != 0 && flag)
            Latch();
        return 1;
    case VX5ExpressionVar::OptionGroup:
        return mode == ModeRead ? ConvertValue(value, kind, &m_buttonType->GetOptionGroup(), VX5ValueKindString) : 0;
    default:
        return VX5EntityGUIElement::ResolveVariable(variable, value, kind, mode);
    }
}

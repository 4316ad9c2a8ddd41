// VX5EntityGUIScrollBar: its parts, the value and its clamps, input, think and draw.
#include "vx5/GUI/VX5EntityGUIScrollBar.h"

#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIFrame.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Runs a scroll bar out of child frames and buttons named by its type. The constructor makes the
// parts, and Initialize readies the buttons and binds the input callback. A press grabs the thumb
// or pages; Think then applies button steps, clamps the value, follows a held thumb and
// invalidates the tree while the changed flag is set. Value, thumb size and grab are fractions of
// the track, so cursor distances are divided by the track length before they meet them.
VX5EntityGUIScrollBar::VX5EntityGUIScrollBar(VX5EntityGUIScrollBarType* type)
    : VX5EntityGUIElement(type), m_barType(type)
{
    VX5EntityManager* const entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return;
    const auto makeFrame = [&](const VX5EntitySpec& spec) -> VX5EntityGUIFrame*
    {
        if (spec.typeName.empty())
            return nullptr;
        // The holder keeps the entity until the cast has succeeded, so one of another class is
        // destroyed on the early return.
        std::unique_ptr<VX5EntityBase> entity(entities->AddEntityFromSpec(spec, VX5EntityGUIFrameType::ClassId));
        auto* const frame = dynamic_cast<VX5EntityGUIFrame*>(entity.get());
        if (frame == nullptr)
            return nullptr;
        entity.release();
        AddChild(frame, std::string(), 0.0f);
        return frame;
    };
    for (uint32_t state = 0; state < VX5ScrollBarFrameSet::StateCount; ++state)
    {
        m_trough.SetFrame(state, makeFrame(type->GetTroughSpecs()[state]));
        VX5EntityGUIFrame* const thumb = makeFrame(type->GetThumbSpecs()[state]);
        if (thumb != nullptr)
            thumb->SetOutside(true);
        m_thumb.SetFrame(state, thumb);
    }
    m_advance = MakeButton(type->GetAdvanceSpec());
    m_recede = MakeButton(type->GetRecedeSpec());
}

VX5EntityGUIScrollBar::~VX5EntityGUIScrollBar()
{
    // The bound lambdas capture this, so the binding is dropped before the members go.
    m_callback.Release();
}

// Uses the application and its entity manager unchecked: call it only after the constructor's test
// for them.
VX5EntityGUIButton* VX5EntityGUIScrollBar::MakeButton(const VX5EntitySpec& spec)
{
    if (spec.typeName.empty())
        return nullptr;
    std::unique_ptr<VX5EntityBase> entity(
        GetApplication()->GetEntityManager()->AddEntityFromSpec(spec, VX5EntityGUIButtonType::ClassId));
    auto* const button = dynamic_cast<VX5EntityGUIButton*>(entity.get());
    if (button == nullptr)
        return nullptr;
    entity.release();
    AddChild(button, std::string(), 0.0f);
    return button;
}

uint32_t VX5EntityGUIScrollBar::Initialize()
{
    for (VX5EntityGUIButton* button : {m_advance, m_recede})
        if (button != nullptr)
            button->Initialize();
    // Also puts both frame sets in the normal state; a bar disabled before Initialize comes out
    // enabled.
    SetDisabled(false);
    if (VX5App* const application = GetApplication())
    {
        VX5InputCallbackSpec spec(VX5InputOwnerId(this));
        spec.followsCursor = true;
        spec.onBegin = [this](const auto&, auto&) { return Press(); };
        spec.onEnd = [this](const auto&, auto&) { EndDrag(); };
        spec.filter = [this](const auto&, auto&, VX5WindowIteratorPhase) { return IsCursorOver(); };
        m_callback.Bind(application->GetInputManager(), "GUI", spec);
    }
    return VX5EntityGUIElement::Initialize();
}

void VX5EntityGUIScrollBar::SetValue(float value)
{
    // Only the upper end is limited here; a negative value or one beyond 1 - thumb size stays
    // until Think clamps it.
    value = std::min(value, 1.0f);
    float pixel = 0.0f;
    // The smaller of the two pixel fractions is the threshold: on 800 x 600 it is 1/800 = 0.00125,
    // so a move from 0.5 to 0.501 is ignored and one to 0.502 is taken. Without a screen any
    // difference counts.
    if (VX5ScreenResource* const screen = GetScreenResource(); screen != nullptr && screen->GetWidth() > 0 &&
                                                                screen->GetHeight() > 0)
        pixel = std::min(1.0f / static_cast<float>(screen->GetWidth()), 1.0f / static_cast<float>(screen->GetHeight()));
    // Written as a negated comparison so that a NaN value is dropped too.
    if (!(std::fabs(m_value - value) > pixel))
        return;
    m_value = value;
    InvalidateTree();
}

void VX5EntityGUIScrollBar::SetThumbSize(float size)
{
    size = std::min(size, 1.0f);
    if (size == m_thumbSize)
        return;
    // The value is not fitted to the new size here; the next Think of an enabled, visible bar does
    // that.
    m_thumbSize = size;
    InvalidateTree();
}

bool VX5EntityGUIScrollBar::TakeChanged()
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

bool VX5EntityGUIScrollBar::IsButtonLit() const
{
    return (m_advance != nullptr && m_advance->IsLitOrPressedLit()) ||
           (m_recede != nullptr && m_recede->IsLitOrPressedLit());
}

VX5Vector VX5EntityGUIScrollBar::GetCursor() const
{
    return GetApplication() != nullptr ? GetApplication()->GetCursorManager().GetCursorPosition() : VX5Vector(0.0f, 0.0f);
}

float VX5EntityGUIScrollBar::TrackLength() const
{
    const VX5EntityGUIFrame* const trough = m_trough.GetCurrent();
    // Zero stands for no track; Press and Drag test for it before they divide.
    return trough != nullptr ? Along(trough->GetSize()) : 0.0f;
}

bool VX5EntityGUIScrollBar::Press()
{
    VX5EntityGUIFrame* const thumb = m_thumb.GetCurrent();
    if (thumb == nullptr)
        return false;
    // Measured from the thumb's own origin, so a negative result means the cursor lies before the
    // thumb.
    const float along = Along(thumb->ScreenToLocal(GetCursor()));
    // Tested before the trough, so a press with both lit grabs instead of paging.
    if (m_thumb.IsLit())
    {
        Activate();
        const float length = TrackLength();
        // The offset into the thumb as a fraction of the track: 10 units into it on a track of 200
        // gives 0.05. Drag subtracts this, so the thumb does not jump to the cursor.
        m_grab = length > 0.0f ? along / length : 0.0f;
        // Held at its very edge the grab is 0: the drag flag, not the grab, says it is held.
        m_dragging = true;
        return true;
    }
    if (!m_trough.IsLit())
        return false;
    Activate();
    // With thumb size 0.25 and value 0.6, a press past the thumb gives min(0.85, 0.75) = 0.75, and
    // one before it gives 0.35.
    if (along >= 0.0f)
        SetValue(std::min(m_value + m_thumbSize, 1.0f - m_thumbSize));
    else
        SetValue(std::max(0.0f, m_value - m_thumbSize));
    // Set for every page press, even when the value was already at its end.
    m_changed = true;
    return true;
}

void VX5EntityGUIScrollBar::Drag(const VX5Vector& point)
{
    const float length = TrackLength();
    if (!m_dragging || !(length > 0.0f))
        return;
    // On a track of 200 with grab 0.05, a point at 110 gives 0.55 - 0.05 = 0.5. The upper bound
    // cannot fall below 0 because SetThumbSize caps the size at 1, which std::clamp relies on.
    const float position = std::clamp(Along(point) / length - m_grab, 0.0f, 1.0f - m_thumbSize);
    if (position == m_value)
        return;
    m_value = position;
    // The tree is not invalidated here; Think does so right after its call, on seeing this flag.
    m_changed = true;
}

void VX5EntityGUIScrollBar::EndDrag()
{
    m_grab = 0.0f;
    m_dragging = false;
}

bool VX5EntityGUIScrollBar::IsCursorOver()
{
    return ContainsPoint(ScreenToLocal(GetCursor()));
}

void VX5EntityGUIScrollBar::Think(float frameTime)
{
    // A disabled or hidden bar neither steps, drags nor clamps, but its parts still think below.
    if (!IsDisabled() && IsVisible())
    {
        // Clicks are read before the buttons' own Think further down. If both are clicked, advance
        // wins.
        if (m_advance != nullptr && m_advance->IsClicked())
        {
            m_value += m_step;
            m_changed = true;
        }
        else if (m_recede != nullptr && m_recede->IsClicked())
        {
            m_value -= m_step;
            m_changed = true;
        }
        // The upper limit comes first, then zero: value 0.7 plus step 0.1 with thumb size 0.25
        // ends at 0.75, and 0.05 minus 0.1 ends at 0.
        if (m_value > 1.0f - m_thumbSize)
            m_value = 1.0f - m_thumbSize;
        if (m_value < 0.0f)
            m_value = 0.0f;
        // Subtracting the trough's position turns bar coordinates into the trough coordinates Drag
        // expects. Coming after the steps, a held thumb overrides them.
        if (const VX5EntityGUIFrame* const trough = m_trough.GetCurrent())
            Drag(ScreenToLocal(GetCursor()) - trough->GetPosition());
        // The flag is not cleared here, so the tree is invalidated on each such Think until
        // TakeChanged is called.
        if (m_changed)
            InvalidateTree();
        UpdateTransform(true);
    }
    m_trough.Think(frameTime);
    m_thumb.Think(frameTime);
    for (VX5EntityGUIButton* button : {m_advance, m_recede})
        if (button != nullptr)
            button->Think(frameTime);
    VX5EntityGUIElement::Think(frameTime);
}

bool VX5EntityGUIScrollBar::Draw()
{
    if (!IsVisible())
        return true;
    SetShaderParams();
    // Trough, thumb, then buttons: the thumb lies along the trough and has to be drawn after it.
    m_trough.Draw();
    m_thumb.Draw();
    for (VX5EntityGUIButton* button : {m_advance, m_recede})
        if (button != nullptr)
            button->Draw();
    return true;
}

void VX5EntityGUIScrollBar::SetDisabled(bool disabled)
{
    const uint32_t state = disabled ? VX5ScrollBarFrameSet::StateDisabled : VX5ScrollBarFrameSet::StateNormal;
    m_trough.SetState(state);
    m_thumb.SetState(state);
    for (VX5EntityGUIButton* button : {m_advance, m_recede})
        if (button != nullptr)
            button->SetDisabled(disabled);
    VX5EntityGUIElement::SetDisabled(disabled);
}

void VX5EntityGUIScrollBar::SetVisible(bool visible)
{
    if (visible == IsVisible())
        return;
    VX5EntityGUIElement::SetVisible(visible);
    InvalidateTree();
}

void VX5EntityGUIScrollBar::PlaceFrames(VX5ScrollBarFrameSet& set, float x, float y, float width, float height)
{
    // Places the frames of all states, not just the current one, so a change of state needs no new
    // layout.
    for (VX5EntityGUIFrame* frame : set.GetFrames())
        if (frame != nullptr)
            frame->SetRect(x, y, width, height);
}

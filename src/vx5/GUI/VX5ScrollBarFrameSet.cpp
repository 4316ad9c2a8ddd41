// VX5ScrollBarFrameSet: switching states, following the cursor and drawing the current frame.
#include "vx5/GUI/VX5ScrollBarFrameSet.h"

#include "vx5/GUI/VX5EntityGUIFrame.h"
#include "vx5/GUI/VX5EntityGUIScrollBar.h"

void VX5ScrollBarFrameSet::SetFrame(uint32_t state, VX5EntityGUIFrame* frame)
{
    m_frames[state] = frame;
    // A frame given to the current state keeps the visibility it has.
    if (frame != nullptr && state != m_state)
        frame->SetVisible(false);
}

void VX5ScrollBarFrameSet::SetState(uint32_t state)
{
    // GetCurrent follows m_state, so the old frame must be hidden before the state changes.
    if (VX5EntityGUIFrame* const current = GetCurrent())
        current->SetVisible(false);
    m_state = state;
    if (VX5EntityGUIFrame* const current = GetCurrent())
    {
        current->SetVisible(true);
        current->InvalidateTree();
    }
}

void VX5ScrollBarFrameSet::Think(float frameTime)
{
    VX5EntityGUIFrame* const frame = GetCurrent();
    if (frame == nullptr || !m_owner.IsVisible())
        return;
    frame->Think(frameTime);
    // While a button is lit the sprite test is not run at all, and the frame counts as not under
    // the cursor.
    const bool onSprite = !m_owner.IsButtonLit() && frame->HitTestSprites(frame->ScreenToLocal(m_owner.GetCursor()));
    uint32_t state = m_state;
    // Adding 2 turns 0 into 2 and 1 into 3. The disabled state 4 matches neither branch and stays.
    if (onSprite && (state == StateNormal || state == 1))
        state += 2;
    else if (!onSprite && IsLit())
        state -= 2;
    if (state == m_state)
        return;
    SetState(state);
    // The frame just made current thinks once with no time passing, so it has thought before it is
    // drawn.
    if (VX5EntityGUIFrame* const lit = GetCurrent())
        lit->Think(0.0f);
}

void VX5ScrollBarFrameSet::Draw()
{
    if (VX5EntityGUIFrame* const current = GetCurrent())
        current->Draw();
}

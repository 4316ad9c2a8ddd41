// VX5ScrollBarFrameSet: the five frames, one per state, that draw a scroll bar's trough or its thumb.
#pragma once

#include <array>
#include <cstdint>

class VX5EntityGUIFrame;
class VX5EntityGUIScrollBar;

/*
 States: 0 normal, 1 pressed, 2 lit, 3 pressed-lit, 4 disabled; only the frame of the current
 state is visible. The frames are child windows of the owning scroll bar, which destroys them;
 the set only points at them (a state whose frame the definition does not name has none).

 Think lights the current frame while the cursor is on one of its sprites and neither of the
 bar's buttons is lit, and puts it out otherwise (0 <-> 2, 1 <-> 3); the bar itself never
 enters the pressed states. Main thread only.
*/
class VX5ScrollBarFrameSet
{
public:
    static constexpr uint32_t StateCount = 5;
    static constexpr uint32_t StateNormal = 0;
    static constexpr uint32_t StateLit = 2;
    static constexpr uint32_t StatePressedLit = 3;
    static constexpr uint32_t StateDisabled = 4;

    explicit VX5ScrollBarFrameSet(VX5EntityGUIScrollBar& owner) : m_owner(owner) {}

    // The frame of a state; a frame not of the current state is hidden.
    void SetFrame(uint32_t state, VX5EntityGUIFrame* frame);
    // Hides the current frame, makes the state current, shows its frame and invalidates its tree.
    void SetState(uint32_t state);
    uint32_t GetState() const { return m_state; }
    bool IsLit() const { return m_state == StateLit || m_state == StatePressedLit; }
    // The frame of the current state, or null.
    VX5EntityGUIFrame* GetCurrent() const { return m_frames[m_state]; }
    VX5EntityGUIFrame* GetFrame(uint32_t state) const { return m_frames[state]; }
    const std::array<VX5EntityGUIFrame*, StateCount>& GetFrames() const { return m_frames; }

    // While the owner is visible: the current frame thinks, then the lit state follows the cursor.
    void Think(float frameTime);
    // The current frame draws.
    void Draw();

private:
    VX5EntityGUIScrollBar& m_owner;
    std::array<VX5EntityGUIFrame*, StateCount> m_frames{};
    uint32_t m_state = StateNormal;
};

// RMContextWheel: the context command wheel of the game scene.
#pragma once

#include "game/hud/ContextCommandRecord.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class RMCmdObject;
class RMEntityGameScene;

// The wheel that offers the commands of the selection at the cursor. Its states: 0 closed,
// 1 armed, 2 open, 3 and 4 as the wheel defines them (4: locked on a command). Until the wheel
// is built it stays closed and takes no commands; the scene calls it in its frame's order.
class RMContextWheel
{
public:
    static constexpr uint32_t StateClosed = 0;
    static constexpr uint32_t StateArmed = 1;
    static constexpr uint32_t StateOpen = 2;
    static constexpr uint32_t StateDragging = 3;
    static constexpr uint32_t StateLocked = 4;

    void Init() {}
    void Close() { m_state = StateClosed; }
    void Arm() {}
    void OpenAt(const VX5Vector&) {}
    void SetCommands(const ContextCommandRecord*, uint32_t, const VX5PtrListIterTypes::tracked_iterator<RMCmdObject>&,
                     const VX5Vector&)
    {
    }
    void Think(float) {}

    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    // The wheel's current entry and whether its active flag is set; none until the wheel is built.
    bool HasCurrentCommand() const { return false; }
    bool IsCurrentActive() const { return false; }
    bool IsCurrentTargetChosen() const { return false; }
    // The command type code of the current entry: 1 "Cancel", 2 "Move"; 0 without one.
    uint32_t GetCurrentTypeCode() const { return 0; }
    bool HasFourthEntry() const { return false; }
    // The cursor has rested more than 0.2 s where the wheel would open.
    bool IsRestedLongEnough() const { return false; }

    static RMEntityGameScene* s_gameScene;

private:
    uint32_t m_state = StateClosed;
};

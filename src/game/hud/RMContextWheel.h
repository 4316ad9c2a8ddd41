// RMContextWheel: the context command wheel of the game scene.
#pragma once

#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCommand.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>
#include <string>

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
    // State 0; the command entities stay for the next opening.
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
    // The wheel's current entry and whether its active flag is set.
    bool HasCurrentCommand() const { return GetCurrentCommand() != nullptr; }
    bool IsCurrentActive() const { return false; }
    bool IsCurrentTargetChosen() const { return HasCurrentCommand() && m_currentCommand->IsTargetChosen(); }
    // The command type code of the current entry: 1 "Cancel", 2 "Move"; 0 without one.
    uint32_t GetCurrentTypeCode() const { return HasCurrentCommand() ? m_currentCommand->GetCommand() : 0; }
    bool HasFourthEntry() const { return false; }
    // The cursor has rested more than 0.2 s where the wheel would open.
    bool IsRestedLongEnough() const { return false; }

    static RMEntityGameScene* s_gameScene;

    // The command of the current entry: none while the wheel is closed. Until the wheel fills its
    // own eight entries, its current entry is the one command put in place here.
    RMEntityCommand* GetCurrentCommand() const { return m_state != StateClosed ? m_currentCommand.get() : nullptr; }
    void SetCurrentCommand(std::unique_ptr<RMEntityCommand> command) { m_currentCommand = std::move(command); }
    // Locks the wheel (state 4) on its entry of the command type of that name; raises "Error
    // locking command. Command not found: %s" when it has none.
    void LockCommand(const std::string& typeName)
    {
        if (m_currentCommand == nullptr || m_currentCommand->GetType()->GetSpec().typeName != typeName)
            VX5_THROW(VX5Exception, VX5FormatString("Error locking command. Command not found: %s", typeName.c_str()));
        m_state = StateLocked;
    }

private:
    uint32_t m_state = StateClosed;
    std::unique_ptr<RMEntityCommand> m_currentCommand;
};

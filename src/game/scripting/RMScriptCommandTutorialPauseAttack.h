// RMScriptCommandTutorialPauseAttack: the tutorial step "tutorialpauseattack", which teaches pausing, looking
// at an enemy and attacking it.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialpauseattack": the enemy is the first object the alert tracker follows. The step gives
 * up (CannotAct) without a live enemy, without "Wardens", or when "Wardens" routs, surrendered or
 * has the flag bit 0x400. While "Wardens" attacks: 1678 as long as the game is paused, else 1664
 * (always marked) until the attack timer passes AttackLimit seconds (AttackLimitEngaged when the
 * order holds an engaged enemy), which ends the step (focus 1, "Wardens" and its target). Else: 1663
 * until the enemy was looked at for LookLimit seconds or a camera jump aims near it, then 1648 for
 * WaitLimit seconds (no focus); then 1665 when the first quick-select group is "Wardens" alone, else
 * 1670, 1671 or 1669 by its holder (focus 2), and 1649 once "Wardens" is selected (focus 3, the
 * enemy). Looking at the enemy: it is calm or routing and nearer the camera's point than a third
 * of the view distance at the screen point (0, 0). Timers run on the game clock's raw time.
 */
class RMScriptCommandTutorialPauseAttack : public RMScriptCommandTutorial
{
public:
    static constexpr float NearJumpSquared = 10.0f;
    static constexpr float LookLimit = 3.0f;
    static constexpr float WaitLimit = 6.0f;
    static constexpr float AttackLimit = 12.0f;
    static constexpr float AttackLimitEngaged = 8.0f;
    static constexpr uint32_t RefusingFlag = 0x400;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusAttack = 1,
        FocusWardens = 2,
        FocusEnemy = 3,
    };

    RMScriptCommandTutorialPauseAttack() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_lookedAtTimer = 0.0f;
    float m_attackTimer = 0.0f;
    float m_waitTimer = 0.0f;
};

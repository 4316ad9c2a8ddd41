// RMScriptCommandTutorialConstruct: the tutorial step "tutorialconstruct", which waits for the player to
// build at a tagged target.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

#include <string>

class RMCmdObject;

/*
 * "tutorialconstruct <target tag>": the target is the object of that script tag, taken on the
 * first run and followed by a tracked link; a tag that names nothing, or a target destroyed
 * during the step, raises "Error in construct tutorial. Target '<tag>' not found.". The step
 * time runs on scaled game time, so the caption mark stands still while the game is paused.
 *
 * Built (a city whose population fill, a mine whose stage passes 1.01, any other building whose
 * stage passes 0.01): the caption of its kind (city 1685, villa 1684, fort 1681, mine 1682,
 * outpost 1683, none for other kinds) until BuiltDelay seconds of the game clock's raw time, then
 * Done. Refusals, in this order, each ending the step after RefusalDelay seconds: a target the
 * player has not discovered (1691), a city the player does not own (1679), a city while the
 * player's faction has fewer than two home recruits to spare (1687), an outpost while its daily
 * income less its expenses is below the outpost's daily cost (1686); without a player faction
 * the last two do not apply. Then: the construction under way (1692, marked), the player's
 * selection (1680 or 1689 and focus 1 on the target for a selection of the player's own plain
 * brigades in good order, else 1688) and nothing selected (1690).
 */
class RMScriptCommandTutorialConstruct : public RMScriptCommandTutorial
{
public:
    static constexpr float BuiltDelay = 10.0f;
    static constexpr float RefusalDelay = 5.0f;
    static constexpr uint32_t RefusingFlags = 0x100 | 0x400;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusTarget = 1,
    };

    RMScriptCommandTutorialConstruct() : RMScriptCommandTutorial(CameraOnEnd::Stop, StepClock::Scaled) {}

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    const std::wstring& GetTargetTag() const { return m_targetTag; }

protected:
    void FirstRun(RMGame& game, RMEntityGameScene& scene) override;
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    // Whether the target counts as built, and the caption of its kind (0 for none).
    static bool IsBuilt(const RMCmdObject& target);
    static uint32_t BuiltCaption(const RMCmdObject& target);
    // The caption of the first refusal that holds for the target, 0 for none.
    static uint32_t RefusalCaption(const RMGame& game, const RMCmdObject& target);
    // Whether the first object working on the target is building it now.
    static bool IsUnderWay(const RMCmdObject& target);
    // Whether every selected object is a plain brigade of the player's in good order.
    static bool SelectionCanBuild(RMGame& game);

    std::wstring m_targetTag;
    VX5PtrListIterTypes::tracked_iterator<RMCmdObject> m_target;
    float m_builtTimer = 0.0f;
    float m_refusalTimer = 0.0f;
};

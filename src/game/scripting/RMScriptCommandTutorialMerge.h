// RMScriptCommandTutorialMerge: the tutorial step "tutorialmerge", which waits for "Tarvic" to merge into
// "Wardens".
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialmerge": "Tarvic" counts as merged once he is held by "Wardens" or carries the Merge
 * order; from then on caption 1662 shows and the merge timer runs on the game clock's raw time,
 * and the step ends when he is inside "Wardens" and the timer passed MergeDelay seconds. Before:
 * 1661 with him alone selected (focus 3, both brigades), 1675 or 1668 while he is in "Velmar"
 * (focus 1, the city), else 1672 for three seconds of scaled time after a deselect, 1676 when he
 * is selected and in a group, 1674 otherwise (focus 2, "Tarvic"). 1672 is unmarked.
 */
class RMScriptCommandTutorialMerge : public RMScriptCommandTutorial
{
public:
    static constexpr float MergeDelay = 5.0f;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusVelmar = 1,
        FocusTarvic = 2,
        FocusBoth = 3,
    };

    RMScriptCommandTutorialMerge() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_mergeTimer = 0.0f;
    DeselectTimer m_deselect;
};

// RMBrigade::BuildCommandMenu: the command grid that the selected brigades offer together.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace
{
// "cmderrunknown": the selection cannot take the command.
constexpr uint32_t Refused = 51;
// No brigade of the selection has a camp formation.
constexpr uint32_t NoCamp = 6;
// The formation type index of the camp.
constexpr uint32_t CampFormationType = 14;
// The comparison is strict, so a brigade with exactly 0.1 stamina does not count as able to
// sprint.
constexpr float SprintStaminaNeeded = 0.1f;
constexpr uint32_t MainPage = 1;
constexpr uint32_t FormationPage = 2;
constexpr uint32_t AdvancedFormationPage = 3;

// The order of the list is the priority: the first code that is not 0 becomes the reason shown,
// and 0 comes back when nothing objects. FirstOf({0, 51, 6}) gives 51.
uint32_t FirstOf(std::initializer_list<uint32_t> codes)
{
    for (uint32_t code : codes)
        if (code != 0)
            return code;
    return 0;
}

// What the selected brigades (dummies left out) have in common, as the menu asks it.
struct SelectionSummary
{
    bool anyCommand = false;
    // The "all" flags start true and are cleared by a counterexample, the "any" flags start false
    // and are set by one. With no counted brigade allRouting therefore stays true, which makes
    // BuildCommandMenu refuse the commands that depend on control.
    bool allControlled = true;
    bool allRouting = true;
    bool anyCanSprint = false;
    bool allCamped = true;
    bool anyHasCamp = false;
    bool anyCanChangeFormation = false;
    // Null unless the front brigade has a home and no counted brigade has a different one. A
    // brigade without a home does not clear it.
    const RMCmdObject* home = nullptr;
    // Stricter than home: a counted brigade with another leader, or with none, clears it.
    const RMBrigade* leader = nullptr;
};

SelectionSummary Summarise(const RMGame::CmdLinkList& selection)
{
    SelectionSummary summary;
    // The front entry seeds home and leader, and the loop can then only clear them. The seed is
    // taken even from a dummy, although the loop skips dummies. If the front entry is no brigade,
    // both stay null whatever follows.
    const RMCmdObject* first = selection.empty() ? nullptr : selection.front().Get();
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(first))
    {
        summary.home = brigade->home.Get();
        summary.leader = brigade->GetGroupLeader(0);
    }
    for (const auto& entry : selection)
    {
        const auto* brigade = dynamic_cast<const RMBrigade*>(entry.Get());
        if (brigade == nullptr || brigade->IsDummy())
            continue;
        const RMCmdObject* home = brigade->home.Get();
        // Homes are compared by ID. Once cleared, summary.home fails the first test for the rest
        // of the loop, so a later match cannot restore it.
        if (summary.home != nullptr && home != nullptr && home->GetID() != summary.home->GetID())
            summary.home = nullptr;
        if (summary.leader != nullptr && brigade->GetGroupLeader(0) != summary.leader)
            summary.leader = nullptr;
        summary.anyCommand |= brigade->currentCommand != nullptr;
        summary.allControlled &= brigade->IsPlayerControlled();
        summary.allRouting &= brigade->IsRoutingOrSurrendered();
        const RMBrigadeType* type = brigade->GetType();
        summary.anyCanSprint |= type->cansprint && brigade->stamina > SprintStaminaNeeded;
        const bool hasCamp = brigade->GetFormationTypeFor(CampFormationType) != nullptr;
        const RMBrigade* leader = brigade->GetGroupLeader(0);
        // Camping is read from the group leader's command, because a group member holds no command
        // of its own.
        const bool leaderCamps = leader != nullptr && leader->currentCommand != nullptr &&
                                 leader->currentCommand->GetCommand() == RMEntityCommandType::CommandCamp;
        // A brigade without a camp formation does not spoil allCamped. A selection without any
        // camp formation therefore ends with allCamped true, and anyHasCamp has to be asked beside
        // it.
        summary.allCamped &= !hasCamp || leaderCamps;
        summary.anyHasCamp |= hasCamp;
        summary.anyCanChangeFormation |= type->canchangeformation;
    }
    return summary;
}
} // namespace

void RMBrigade::BuildCommandMenu(RMCommandMenu& menu)
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const RMEntityGameScene* scene = game->GetGameScene();
    // Without a scene the menu falls back to the main page.
    const uint32_t page = scene != nullptr ? scene->GetCommandPage() : MainPage;
    const SelectionSummary s = Summarise(game->GetSelection());
    // Lockable fighting is not among the sample's buffs, so no command is refused for it.
    const uint32_t inCombat = 0;
    // One brigade that neither routs nor has surrendered is enough here, but a single one outside
    // the player's control refuses the whole selection.
    const uint32_t control = s.allControlled && !s.allRouting ? 0 : Refused;
    const uint32_t formation = s.anyCanChangeFormation ? 0 : Refused;
    switch (page)
    {
    case MainPage:
    {
        // "stop" is refused only if nobody has a command and the common leader is both idle and
        // selected. Brigades of different groups have no common leader, so for them "stop" stays
        // available even when all are idle.
        const bool idleLeader = !s.anyCommand && s.leader != nullptr && s.leader->currentCommand == nullptr &&
                                s.leader->selected != 0;
        menu.Set(6, "stop", FirstOf({control, idleLeader ? Refused : 0, inCombat}));
        // Sprinting is not kept yet, so the grid offers "run" whenever a brigade can sprint.
        menu.Set(7, "run", FirstOf({s.anyCanSprint ? 0 : Refused, control, inCombat}));
        // Slot 8 holds one of two opposite commands. If one brigade's leader camps and the other
        // brigade has no camp formation, allCamped and anyHasCamp are both true and the slot
        // offers "campbreak".
        if (s.allCamped && s.anyHasCamp)
            menu.Set(8, "campbreak", FirstOf({control, inCombat}));
        else
            menu.Set(8, "camp", FirstOf({s.anyHasCamp ? 0 : NoCamp, control, inCombat}));
        menu.Set(3, "formationmenu",
                 FirstOf({s.allControlled && !s.allRouting && s.anyCanChangeFormation ? 0 : Refused, inCombat}));
        // Centring needs exactly one selected object, so both an empty and a multiple selection
        // are refused.
        menu.Set(0, "centercameraselect", game->CountSelected(0) == 1 ? 0 : Refused);
        menu.Set(1, "lockcameraselect", 0);
        menu.Set(2, "selecthomecity", s.allControlled && s.home != nullptr ? 0 : Refused);
        break;
    }
    case FormationPage:
    {
        // Slots 1 and 2 are missing from the table because the page's navigation entries take
        // them.
        constexpr std::array<std::pair<size_t, const char*>, 7> formations{{{6, "formationcolumn"},
                                                                            {7, "formationline"},
                                                                            {8, "formationopen"},
                                                                            {3, "formationwedge"},
                                                                            {4, "formationchevron"},
                                                                            {5, "formationcircle"},
                                                                            {0, "formationring"}}};
        for (const auto& entry : formations)
            menu.Set(entry.first, entry.second, formation);
        // Navigation gets code 0 whatever the selection can do, so the player can leave the page
        // even when every formation is refused.
        menu.Set(1, "formationadvanced", 0);
        menu.Set(2, "formationback", 0);
        break;
    }
    case AdvancedFormationPage:
        menu.Set(6, "formationconcave", formation);
        menu.Set(7, "formationconvex", formation);
        menu.Set(1, "formationmenu", 0);
        menu.Set(2, "formationback", 0);
        break;
    // An unknown page leaves the menu as the caller passed it.
    default:
        break;
    }
}

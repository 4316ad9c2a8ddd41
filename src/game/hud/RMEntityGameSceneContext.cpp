// RMEntityGameScene::ChooseContextCandidates: the selection's merged record and the context commands it may
// give where the pointer is.
#include "game/hud/RMEntityGameScene.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/world/RMGame.h"

#include <vector>

namespace
{
// Copies the first record and merges each further one into it; false for none.
bool MergeRecords(const std::vector<RMBrigade*>& brigades, RMBrigade::SelectionRecord& record)
{
    bool first = true;
    for (RMBrigade* brigade : brigades)
    {
        brigade->UpdateSelectionState();
        if (first)
            record = brigade->selectionState;
        else
            RMBrigade::MergeSelectionState(record, record, brigade->selectionState);
        first = false;
    }
    return !first;
}

// The leader of the one group the selection is, every member selected; null when the selection
// is anything else.
RMBrigade* WholeSelectedGroup(const std::vector<RMBrigade*>& selected)
{
    RMBrigade* leader = selected.front()->GetGroupLeader(0);
    for (const RMBrigade* brigade : selected)
        if (brigade->GetGroupLeader(0) != leader)
            return nullptr;
    return leader->TestGroupFlags(0, 1, 0, false, true) ? leader : nullptr;
}
} // namespace

void RMEntityGameScene::ChooseContextCandidates(ContextCommandRecord* out, uint32_t& chosen,
                                                const VX5Vector& mapPos)
{
    RMGame* game = Game();
    if (game == nullptr ||
        dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindWorldObject)) == nullptr)
        return;
    std::vector<RMBrigade*> selected;
    for (const auto& entry : game->GetSelection())
        if (auto* brigade = dynamic_cast<RMBrigade*>(entry.Get()))
            selected.push_back(brigade);
    if (selected.empty())
        return;
    std::vector<RMBrigade*> recorded;
    if (RMBrigade* leader = WholeSelectedGroup(selected))
    {
        // A dummy leader without a front line has no units of its own to answer for.
        if (leader->IsDummy() && leader->frontLine == nullptr)
            for (RMBrigade* member = leader->GetNextGroupMember(0, 0); member != nullptr;
                 member = member->GetNextGroupMember(0, 0))
                recorded.push_back(member);
        else
            recorded.push_back(leader);
    }
    else
        for (RMBrigade* brigade : selected)
            if (!brigade->IsDummy())
                recorded.push_back(brigade);
    RMBrigade::SelectionRecord record{};
    if (!MergeRecords(recorded, record))
        return;
    RMBrigade::ChooseContextCommand(*game, record, out, chosen, mapPos);
}

// RMQuestSubTaskMerge: the holder chains of the two brigades and the merge report.
#include "game/quests/RMQuestSubTaskMerge.h"

#include "game/objects/RMCmdObject.h"
#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// Whether some holder of the inner object, up its live container links, is the outer one.
bool IsHeldBy(const RMCmdObject& inner, const RMCmdObject& outer)
{
    const RMCmdObject* holder = inner.containerLink.Get();
    // A bound on the walk: a broken chain that loops must not hang the game.
    for (int steps = 0; holder != nullptr && steps < 1024; ++steps)
    {
        if (holder->GetID() == outer.GetID())
            return true;
        holder = holder->containerLink.Get();
    }
    return false;
}
} // namespace

void RMQuestSubTaskMerge::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskSimple::Load(element);
    RMScenarioDocument::LoadValue(L"brigadetag1", m_brigadetag1, std::wstring(), element);
    RMScenarioDocument::LoadValue(L"brigadetag2", m_brigadetag2, std::wstring(), element);
}

void RMQuestSubTaskMerge::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskSimple::Save(element);
    RMScenarioDocument::SaveValue(L"brigadetag1", m_brigadetag1, std::wstring(), element);
    RMScenarioDocument::SaveValue(L"brigadetag2", m_brigadetag2, std::wstring(), element);
}

void RMQuestSubTaskMerge::Accomplish()
{
    GetData().accomplished = true;
    Complete();
    if (IsComplete())
        TrackStep();
}

void RMQuestSubTaskMerge::Consider()
{
    if (!GuardHolds())
        return;
    RMGame* game = GetManager().GetGame();
    if (game == nullptr)
        return;
    const RMCmdObject::Link first = game->FindTaggedObject(m_brigadetag1);
    const RMCmdObject::Link second = game->FindTaggedObject(m_brigadetag2);
    if (!first.IsValid() || !second.IsValid())
        return;
    if (IsHeldBy(*first.Get(), *second.Get()) || IsHeldBy(*second.Get(), *first.Get()))
        Accomplish();
}

void RMQuestSubTaskMerge::ConsiderMerge(const std::wstring& first, const std::wstring& second)
{
    if (!GuardHolds())
        return;
    if ((IsEqualNoCase(first, m_brigadetag1) && IsEqualNoCase(second, m_brigadetag2)) ||
        (IsEqualNoCase(second, m_brigadetag1) && IsEqualNoCase(first, m_brigadetag2)))
        Accomplish();
}

// RMEntityFaction: its task forces: making, finding and removing them, and the think's forming and check steps.
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalHoldGround.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

namespace
{
// A new task force with an id, the brigades added by add, the tag and the position, or nothing:
// a failure takes the half-made task force out again.
template <class AddAll>
RMEntityFaction::TaskForceLink MakeTaskForceWith(RMEntityFaction& faction, const std::wstring& tag,
                                                 const VX5Vector& position, AddAll addAll)
{
    if (!tag.empty() && faction.FindTaskForceByTag(tag).IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("Error making task force. Tag already used: %s",
                                                VX5ToNarrow(tag).c_str()));
    auto* taskForce = new RMFactionTaskForce(&faction);
    const RMEntityFaction::TaskForceLink made = taskForce->GetSelf();
    try
    {
        taskForce->SetId(faction.AllocateId());
        addAll(*taskForce);
    }
    catch (...)
    {
        faction.RemoveTaskForce(made);
        throw;
    }
    taskForce->SetScriptTag(tag);
    // The positions that the first brigades of the sides gave are replaced by the one asked for.
    taskForce->SetPosition(RMFactionTaskForce::SideLand, position);
    taskForce->SetPosition(RMFactionTaskForce::SideWater, position);
    return made;
}
} // namespace

RMEntityFaction::TaskForceLink RMEntityFaction::MakeTaskForce(const std::wstring& tag,
                                                              const std::list<RMBrigade*>& brigades,
                                                              const VX5Vector& position)
{
    return MakeTaskForceWith(*this, tag, position,
                             [&brigades](RMFactionTaskForce& taskForce)
                             {
                                 for (RMBrigade* brigade : brigades)
                                     if (brigade != nullptr)
                                         taskForce.AddBrigade(RMFactionTaskForce::BrigadeLink(brigade->gameListLink));
                             });
}

RMEntityFaction::TaskForceLink RMEntityFaction::MakeTaskForce(const std::wstring& tag,
                                                              const std::list<BrigadeLink>& brigades,
                                                              const VX5Vector& position)
{
    return MakeTaskForceWith(*this, tag, position,
                             [&brigades](RMFactionTaskForce& taskForce)
                             {
                                 for (const BrigadeLink& brigade : brigades)
                                     if (brigade.Get() != nullptr)
                                         taskForce.AddBrigade(brigade);
                             });
}

RMEntityFaction::TaskForceLink RMEntityFaction::AddTaskForce(RMFactionTaskForce* taskForce)
{
    return TaskForceLink(m_taskForces.push_back(taskForce));
}

void RMEntityFaction::RemoveTaskForce(const TaskForceLink& taskForce)
{
    if (taskForce.IsValid())
        m_taskForces.erase(taskForce);
}

RMEntityFaction::TaskForceLink RMEntityFaction::FindTaskForceById(uint32_t id) const
{
    return m_taskForces.FindIf([id](const RMFactionTaskForce* taskForce) { return taskForce->GetId() == id; });
}

RMEntityFaction::TaskForceLink RMEntityFaction::FindTaskForceByTag(const std::wstring& tag) const
{
    return m_taskForces.FindIf([&tag](const RMFactionTaskForce* taskForce)
                               { return taskForce->GetScriptTag() == tag; });
}

namespace
{
// Task-force forming looks at this many brigade entries a frame.
constexpr uint32_t FormingStepsPerFrame = 5;

// Whether the faction's think may put the brigade into a task force of its own: a free brigade of
// a computer faction that stands idle (or camps), is whole and leads or is outside every group.
bool IsIdleForForming(const RMBrigade& brigade, uint32_t factionIndex)
{
    const uint32_t subclass = brigade.GetSubclass();
    // An established camp is the one command that leaves a brigade idle.
    const bool camped = brigade.campProgress >= 1.0f;
    return brigade.taskForce.Get() == nullptr && brigade.containerLink.Get() == nullptr &&
           !(factionIndex == 0 && subclass == RMBrigadeType::SubclassSheep) &&
           subclass != RMBrigadeType::SubclassCaravan && subclass != RMBrigadeType::SubclassMigrant &&
           !brigade.IsRoutingOrSurrendered() && (brigade.currentCommand == nullptr || camped) &&
           !brigade.IsDefunct() && (brigade.GetFlags() & RMWorldObject::FlagScripted) == 0 &&
           !brigade.HasGroupParent(0);
}
} // namespace

void RMEntityFaction::ThinkTaskForces()
{
    const RMGame* game = GetGame();
    if (game == nullptr || game->GetPlayerFaction() != m_factionIndex)
        FormTaskForces();
    CheckNextTaskForce();
}

void RMEntityFaction::FormTaskForces()
{
    for (uint32_t step = 0; step < FormingStepsPerFrame; ++step)
    {
        if (m_brigadeCursor == m_brigades.end())
        {
            if (m_brigades.empty())
                return;
            m_brigadeCursor = m_brigades.begin();
        }
        RMBrigade* brigade = m_brigadeCursor->brigade.Get();
        if (brigade == nullptr)
        {
            // Moves the cursor to the entry after it.
            RemoveBrigade(m_brigadeCursor->id);
            continue;
        }
        ++m_brigadeCursor;
        if (!IsIdleForForming(*brigade, m_factionIndex))
            continue;
        if (!brigade->IsDummy())
        {
            MakeTaskForce(L"", std::list<RMBrigade*>{brigade}, brigade->GetWorldPosition());
            continue;
        }
        // A group's dummy stands for its members; its group is formed once, with its first member.
        std::list<RMBrigade*> members;
        for (RMBrigade* member = brigade->GetNextGroupMember(0, 0); member != nullptr;
             member = member->GetNextGroupMember(0, 0))
            if (!member->IsDummy())
                members.push_back(member);
        if (!members.empty() && members.front()->taskForce.Get() == nullptr)
            MakeTaskForce(L"", members, brigade->GetWorldPosition());
    }
}

void RMEntityFaction::CheckNextTaskForce()
{
    if (!m_taskForceCursor.IsValid())
    {
        if (m_taskForces.empty())
            return;
        m_taskForceCursor = TaskForceLink(m_taskForces.begin());
    }
    const TaskForceLink checked = m_taskForceCursor;
    ++m_taskForceCursor;
    const RMFactionTaskForce& taskForce = **checked;
    if (taskForce.GetGoal().Get() != nullptr)
        return;
    const bool empty = taskForce.GetBrigades(RMFactionTaskForce::SideLand).empty() &&
                       taskForce.GetBrigades(RMFactionTaskForce::SideWater).empty();
    if (empty || taskForce.IsAllInOneContainer(nullptr, RMFactionTaskForce::SideBoth))
    {
        RemoveTaskForce(checked);
        return;
    }
    // The goal joins this faction's goal list and commands the task force. A force it cannot take
    // (a brigade without a region) stays without a goal and is tried again in its turn.
    try
    {
        RMAIGoalHoldGround::Create(this, checked);
    }
    catch (const VX5Exception& error)
    {
        VX5WriteLog(VX5FormatString("Task force %u gets no hold-ground goal: %s", checked->GetId(), error.what()));
    }
}

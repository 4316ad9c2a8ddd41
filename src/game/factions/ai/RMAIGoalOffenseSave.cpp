// RMAIGoalOffense: the saved keys of the offense goal, its nested combat goal, and its link to the faction's defense manager.
#include "game/factions/ai/RMAIGoalOffense.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/objects/RMCmdObject.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// Save writes these keys and Load looks them up by the same strings, so a changed string no longer
// matches the games already saved.
constexpr const wchar_t* TargetIdKey = L"targetid";
constexpr const wchar_t* ForceBaseKey = L"forcebase";
constexpr const wchar_t* CommandKey = L"command";
constexpr const wchar_t* DontReinforceKey = L"dontreinforce";
constexpr const wchar_t* DontInterruptKey = L"dontinterrupt";
constexpr const wchar_t* AlwaysSprintKey = L"alwayssprint";
constexpr const wchar_t* ReinforcementKey = L"reinforcement";
constexpr const wchar_t* DontLinkKey = L"dontlink";
constexpr const wchar_t* TargetPlanImplementedKey = L"targetplanimplemented";
constexpr const wchar_t* TaskStatusKey = L"taskstatus";
constexpr const wchar_t* TaskForceIdKey = L"taskforceid";
constexpr const wchar_t* CombatGoalKey = L"combatgoal";

// Counterpart of LoadFlag. Both name false as the default, and the two must agree, or a flag left
// at its default could come back changed.
void SaveFlag(const wchar_t* key, bool value, VX5XMLTree& element)
{
    VX5Serializer<bool> optional;
    optional.SetDefault(false);
    optional.Bind(value)->SaveChild(key, element);
}

bool LoadFlag(const wchar_t* key, const VX5XMLTree& element)
{
    VX5Serializer<bool> optional;
    optional.SetDefault(false);
    // Starts as false, so a flag missing from the element reads as false.
    bool value = false;
    optional.Bind(value)->LoadChildren(key, element);
    return value;
}

// Reads an id where 0 stands for "nothing linked", the same value Save writes for an empty link.
uint32_t LoadId(const wchar_t* key, const VX5XMLTree& element)
{
    uint32_t value = 0;
    VX5Serializer<uint32_t>().Bind(value)->LoadChildren(key, element);
    return value;
}

// The goal's point of that saved id; empty for 0 and for an id the goal does not have.
RMAIGoal::POILink FindPOIById(const RMAIGoal& goal, uint32_t id)
{
    if (id != 0)
        for (RMAIPointOfInterest* poi : goal.GetPOIs())
            if (poi->GetId() == id)
                return poi->GetSelf();
    return {};
}
} // namespace

// Links are stored as ids, which Load has to find again among the goal's points and the faction's
// task forces. Neither stage nor forceBase gets a key here: Load sets the first to a fixed value
// and derives the second from the force base point.
void RMAIGoalOffense::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    uint32_t targetId = target.Get() != nullptr ? target->GetId() : 0;
    uint32_t forceBaseId = forceBasePOI.Get() != nullptr ? forceBasePOI->GetId() : 0;
    // The command and the task status go out as names, so renumbering their values does not change
    // what a saved game means, while renaming them does.
    std::string commandName = RMEntityCommandType::GetCommandName(command);
    VX5Serializer<uint32_t>().Bind(targetId)->SaveChild(TargetIdKey, element);
    VX5Serializer<uint32_t>().Bind(forceBaseId)->SaveChild(ForceBaseKey, element);
    VX5Serializer<std::string>().Bind(commandName)->SaveChild(CommandKey, element);
    SaveFlag(DontReinforceKey, dontReinforce, element);
    SaveFlag(DontInterruptKey, dontInterrupt, element);
    SaveFlag(AlwaysSprintKey, alwaysSprint, element);
    SaveFlag(ReinforcementKey, reinforcement, element);
    SaveFlag(DontLinkKey, dontLink, element);
    SaveFlag(TargetPlanImplementedKey, targetPlanImplemented, element);
    std::string status = GetTaskStatusName(taskStatus);
    VX5Serializer<std::string>().Bind(status)->SaveChild(TaskStatusKey, element);
    uint32_t taskForceId = taskForce.Get() != nullptr ? taskForce->GetId() : 0;
    VX5Serializer<uint32_t>().Bind(taskForceId)->SaveChild(TaskForceIdKey, element);
    // The cast gives null for an empty link as well as for a goal of another type. In both cases
    // no child is written, and Load then leaves combatGoal alone.
    if (const auto* combat = dynamic_cast<const RMAIGoalCombat*>(combatGoal.Get()))
    {
        auto* child = new VX5XMLTree(CombatGoalKey);
        element.AddChild(child);
        combat->Save(*child);
    }
}

// Creates the goal for the faction and reads it with linking on. On any exception the goal is
// removed from the faction again and the same exception goes on, so the caller gets either a fully
// read goal or the error.
RMAIGoalOffense* RMAIGoalOffense::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    auto* offense = new RMAIGoalOffense(faction, GoalLink());
    const GoalLink self = offense->GetSelf();
    try
    {
        offense->Load(element, false);
    }
    catch (...)
    {
        faction->RemoveGoal(self);
        throw;
    }
    return offense;
}

void RMAIGoalOffense::Load(const VX5XMLTree& element, bool noLink)
{
    // Must come first: FindPOIById below searches the goal's own points, and nothing else in this
    // method fills them.
    RMAIGoal::Load(element);
    const uint32_t targetId = LoadId(TargetIdKey, element);
    const uint32_t forceBaseId = LoadId(ForceBaseKey, element);
    std::string commandName;
    VX5Serializer<std::string>().Bind(commandName)->LoadChildren(CommandKey, element);
    std::string status;
    VX5Serializer<std::string>().Bind(status)->LoadChildren(TaskStatusKey, element);
    // Every value is read and checked before the goal takes any of them.
    Command loadedCommand = command;
    if (!commandName.empty())
    {
        loadedCommand = RMEntityCommandType::CommandFromName(commandName);
        // CommandUnknown is the answer for a bad name but is also a command with a name of its
        // own. Only the first is an error, so the name is compared too. An empty name never gets
        // here and keeps the current command.
        if (loadedCommand == RMEntityCommandType::CommandUnknown &&
            commandName != RMEntityCommandType::GetCommandName(RMEntityCommandType::CommandUnknown))
            VX5_THROW(VX5Exception, VX5FormatString("Unknown offense goal command: %s", commandName.c_str()));
    }
    const int32_t loadedStatus = status.empty() ? taskStatus : TaskStatusFromName(status);
    const POILink loadedBasePOI = FindPOIById(*this, forceBaseId);
    // An id that matches no point is accepted as "no force base". A point that is found must have
    // an object, because forceBase is taken from it below.
    if (loadedBasePOI.Get() != nullptr && loadedBasePOI->GetObject().Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error loading offense goal. Force base POI is not an object.");
    const uint32_t taskForceId = LoadId(TaskForceIdKey, element);

    command = loadedCommand;
    taskStatus = loadedStatus;
    // Unlike the command and the status, which keep their current value when the element has none,
    // a missing flag is set to false.
    dontReinforce = LoadFlag(DontReinforceKey, element);
    dontInterrupt = LoadFlag(DontInterruptKey, element);
    alwaysSprint = LoadFlag(AlwaysSprintKey, element);
    reinforcement = LoadFlag(ReinforcementKey, element);
    dontLink = LoadFlag(DontLinkKey, element);
    targetPlanImplemented = LoadFlag(TargetPlanImplementedKey, element);
    target = FindPOIById(*this, targetId);
    forceBasePOI = loadedBasePOI;
    // Derived from the point just stored, so forceBase and forceBasePOI name the same place.
    forceBase = loadedBasePOI.Get() != nullptr ? loadedBasePOI->GetObject() : ObjectLink();
    // The id is looked up in the faction right here, so the faction's task forces have to be
    // loaded before its goals.
    AttachTaskForce(taskForceId != 0 ? GetFaction()->FindTaskForceById(taskForceId) : TaskForceLink());
    // Stays after the assignments above, since LinkToFaction decides by the target, the flags and
    // the task status.
    if (!noLink)
        LinkToFaction();
    // Reads the first combat child only; without one combatGoal is not touched.
    VX5XMLChildIterator combatElement(element, CombatGoalKey);
    if (!combatElement.AtEnd())
    {
        auto* combat = new RMAIGoalCombat(GetFaction(), GetSelf());
        try
        {
            combat->Load(combatElement.Current());
        }
        catch (const VX5Exception&)
        {
            // The faction's list owns the half-read goal: it goes at the next think.
            combat->SetFinished(true);
            throw;
        }
        // Set only once the read has succeeded, so combatGoal never refers to a half-read goal.
        combatGoal = combat->GetSelf();
    }
    // The goal resumes in this stage whichever one it was saved in.
    stage = StageMonitor;
}

// Ties the goal to the faction's defense manager: marks the manager's record of the target as
// taken, makes the manager the parent and, if wanted, lists the goal for reinforcements. A manager
// goal of the wrong type is an error, even for a goal that would not be linked.
void RMAIGoalOffense::LinkToFaction()
{
    RMAIGoal* found = GetFaction()->GetDefenseManager().Get();
    if (found == nullptr)
    {
        // A script may give an offense to a faction that has no defense manager (the player's, say);
        // it ran without a link, and its saved game must load as it was saved.
        VX5WriteLog(VX5FormatString("Offense goal (%d) of faction (%s) has no defense manager to link to.\n",
                                    GetId(), GetFaction()->GetTypeName().c_str()));
        return;
    }
    auto* manager = dynamic_cast<RMAIGoalDefenseManager*>(found);
    if (manager == nullptr)
        VX5_THROW(VX5ScriptException, L"Faction does not have defense manager goal.");
    const RMCmdObject* object = TargetObject();
    if (object == nullptr || dontLink || reinforcement || taskStatus != TaskActive)
        return;
    // The manager keeps its own point for the target, so it is found by the object's id and not
    // through this goal's point.
    const POILink managed = manager->FindObjectPOI(static_cast<int32_t>(object->GetID()));
    if (RMAIFactionTarget* record = managed.Get() != nullptr ? managed->GetTargetData(false) : nullptr)
    {
        // An empty record or one that already names this goal passes. If goal 12 holds the target
        // and goal 15 links, this throws before the record, the parent or the list has changed.
        if (const RMAIGoal* other = record->goal.Get(); other != nullptr && other != this)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error linking offense goal (%d) to faction (%s). Target (%d) already has goal %d.",
                                      GetId(), GetFaction()->GetTypeName().c_str(), static_cast<int32_t>(object->GetID()),
                                      other->GetId()));
        record->status = RMAIFactionTarget::StatusGoalRuns;
        record->goal = GetSelf();
    }
    // Done even when the manager has no record of the target; only the marking above is skipped
    // then.
    SetParent(manager->GetSelf());
    // The list is reached through the class, not through this manager. Each call that gets this
    // far adds one more entry.
    if (WantsReinforcements())
        RMAIGoalDefenseManager::GetPrimaryOffensives().push_back(GetSelf());
}

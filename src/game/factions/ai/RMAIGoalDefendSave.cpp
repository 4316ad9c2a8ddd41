// RMAIGoalDefend: the saved keys of the defend goal, its link to the defense manager's target records and its debug text.
#include "game/factions/ai/RMAIGoalDefend.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/objects/RMCmdObject.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// Save and Load share these keys, so a changed text no longer matches what an earlier save wrote.
// The two-entry arrays are indexed by force, land first.
constexpr const wchar_t* ForceBaseKey = L"forcebase";
constexpr const wchar_t* TaskForceKeys[2] = {L"taskforceid", L"watertaskforceid"};
constexpr const wchar_t* DefendWaterKey = L"defendwater";
constexpr const wchar_t* DefendTargetKey = L"defendtarget";
constexpr const wchar_t* CombatGoalKeys[2] = {L"combatgoal", L"watercombatgoal"};
constexpr const char* ForceNames[2] = {"land", "water"};
} // namespace

// Links are written as ids, with 0 for an empty one, and Load turns the ids back into links. The
// stage, the modes and the combat days are not written here, because Load sets them anew.
void RMAIGoalDefend::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    uint32_t baseId = targetPOI.Get() != nullptr ? targetPOI->GetId() : 0;
    VX5Serializer<uint32_t>().Bind(baseId)->SaveChild(ForceBaseKey, element);
    // Both keys are written even when no task force is held. Load takes 0 as none, while an id it
    // cannot find makes it raise.
    for (int32_t force = ForceLand; force < ForceCount; ++force)
    {
        const RMFactionTaskForce* held = taskForce[Index(force)].Get();
        uint32_t id = held != nullptr ? held->GetId() : 0;
        VX5Serializer<uint32_t>().Bind(id)->SaveChild(TaskForceKeys[force], element);
    }
    bool water = defendWater;
    VX5Serializer<bool>().Bind(water)->SaveChild(DefendWaterKey, element);
    // A point that is gone is left out altogether. Load raises on a listed id that it cannot find,
    // so a 0 written here could make the whole goal fail to load.
    for (const POILink& defended : defendTargets)
        if (const RMAIPointOfInterest* poi = defended.Get())
        {
            uint32_t id = poi->GetId();
            VX5Serializer<uint32_t>().Bind(id)->SaveChild(DefendTargetKey, element);
        }
    // Each combat goal becomes a child element of its own, whose key tells Load which force it
    // serves.
    for (int32_t force = ForceLand; force < ForceCount; ++force)
        if (const auto* combat = dynamic_cast<const RMAIGoalCombat*>(combatGoal[Index(force)].Get()))
        {
            auto* child = new VX5XMLTree(CombatGoalKeys[force]);
            element.AddChild(child);
            combat->Save(*child);
        }
}

// The link is taken before the fields are read, so that the catch can take a half-loaded goal out
// of the faction's list by it. The bare throw passes the original exception on.
RMAIGoalDefend* RMAIGoalDefend::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    auto* goal = new RMAIGoalDefend(faction, GoalLink());
    const GoalLink self = goal->GetSelf();
    try
    {
        goal->Load(element);
    }
    catch (...)
    {
        faction->RemoveGoal(self);
        throw;
    }
    return goal;
}

// The base class comes first because it restores the points that the ids below are looked up
// among. LinkToFaction comes last of the reading steps, since it walks the finished defendTargets.
void RMAIGoalDefend::Load(const VX5XMLTree& element)
{
    RMAIGoal::Load(element);
    // A point is found by its saved id, the ids Load gave the points back.
    const auto findPOI = [this](uint32_t id)
    {
        for (RMAIPointOfInterest* poi : GetPOIs())
            if (poi->GetId() == id)
                return poi->GetSelf();
        return POILink();
    };
    uint32_t baseId = 0;
    VX5Serializer<uint32_t>().Bind(baseId)->LoadChildren(ForceBaseKey, element);
    // A base is required: an id of 0, an unknown id and a point whose object is gone all end in
    // the same exception.
    targetPOI = baseId != 0 ? findPOI(baseId) : POILink();
    if (targetPOI.Get() == nullptr || targetPOI->GetObject().Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error loading defend goal. Force base not found.");
    // The target is not saved on its own; it follows from the base's point.
    target = targetPOI->GetObject();
    for (int32_t force = ForceLand; force < ForceCount; ++force)
    {
        uint32_t id = 0;
        VX5Serializer<uint32_t>().Bind(id)->LoadChildren(TaskForceKeys[force], element);
        if (id == 0)
            continue;
        TaskForceLink held = GetFaction()->FindTaskForceById(id);
        if (held.Get() == nullptr)
            VX5_THROW(VX5Exception, L"Error loading defend goal. Task force not found.");
        // The tie goes both ways: the task force learns its goal here and the goal keeps its link
        // below.
        held->SetGoal(GetSelf());
        taskForce[Index(force)] = held;
    }
    VX5Serializer<bool>().Bind(defendWater)->LoadChildren(DefendWaterKey, element);
    for (VX5XMLChildIterator child(element, DefendTargetKey); !child.AtEnd(); child.Next())
    {
        uint32_t id = 0;
        VX5Serializer<uint32_t>().Bind(id)->LoadFrom(child.Current());
        const POILink defended = findPOI(id);
        if (defended.Get() == nullptr)
            VX5_THROW(VX5Exception, L"Error loading defend goal. Defend target poi not found.");
        defendTargets.push_back(defended);
    }
    // From here on, combat goals of this goal may stand in the faction's list. The catch in the
    // static Load removes only the defend goal, so this block has to remove them before it passes
    // the exception on.
    try
    {
        for (int32_t force = ForceLand; force < ForceCount; ++force)
            for (VX5XMLChildIterator child(element, CombatGoalKeys[force]); !child.AtEnd(); child.Next())
            {
                // A second element of the same force replaces the first.
                if (combatGoal[Index(force)].IsValid())
                    GetFaction()->RemoveGoal(combatGoal[Index(force)]);
                auto* combat = new RMAIGoalCombat(GetFaction(), GetSelf());
                // The link is stored before the combat goal reads its element, so that the catch
                // below finds it when that reading throws.
                combatGoal[Index(force)] = combat->GetSelf();
                combat->Load(child.Current());
            }
        LinkToFaction();
    }
    catch (...)
    {
        // A refused goal leaves no combat goal of its own behind in the faction's list.
        for (GoalLink& combat : combatGoal)
            if (combat.IsValid())
                GetFaction()->RemoveGoal(combat);
        throw;
    }
    // A loaded goal starts like a new one.
    stage = StageWatch;
    mode = {ModeRetreat, ModeRetreat};
    recompute = true;
    const float day = GetCurrentDay();
    lastCombatDay = {day, day};
}

// The defense manager keeps its own point for an object, apart from this goal's. Each defended
// object is therefore looked up by its id among the manager's points, and the record found there
// is marked as served by this goal. Objects without such a point or record are skipped.
void RMAIGoalDefend::LinkToFaction()
{
    RMEntityFaction& faction = *GetFaction();
    const RMAIGoal* manager = faction.FindGoalByType(GoalDefenseManager);
    if (manager == nullptr)
        VX5_THROW(VX5ScriptException, L"Faction does not have defense manager goal.");
    for (const POILink& defended : defendTargets)
    {
        const RMCmdObject* object = defended.Get() != nullptr ? defended->GetObject().Get() : nullptr;
        if (object == nullptr)
            continue;
        const POILink managed = manager->FindObjectPOI(static_cast<int32_t>(object->GetID()));
        RMAIFactionTarget* record = managed.Get() != nullptr ? managed->GetTargetData(false) : nullptr;
        if (record == nullptr)
            continue;
        // A record that names no live goal, or already names this one, is taken over; another live
        // goal raises.
        const RMAIGoal* other = record->goal.Get();
        if (other != nullptr && other != this)
            VX5_THROW(VX5Exception, VX5FormatString("Error linking defend goal (%d) to faction (%s). Target (%d) already "
                                                    "has goal %d.",
                                                    GetId(), faction.GetTypeName().c_str(),
                                                    static_cast<int32_t>(object->GetID()), other->GetId()));
        record->status = RMAIFactionTarget::StatusGoalRuns;
        record->goal = GetSelf();
    }
}

// The text is appended to what the caller passes in, and the same string is returned. A combat
// goal shown as 0 means that the force has none.
std::string& RMAIGoalDefend::GetDebugText(std::string& text)
{
    text += VX5FormatString("%d - Defend\n", GetId());
    if (RMCmdObject* base = target.Get())
        text += VX5FormatString("Base: %d - %s\n", static_cast<int32_t>(base->GetID()),
                                VX5ToNarrow(base->GetDisplayName().Expand()).c_str());
    for (int32_t force = ForceLand; force < ForceCount; ++force)
    {
        const size_t i = Index(force);
        const RMAIGoal* combat = combatGoal[i].Get();
        text += VX5FormatString("%s threat: %.2f, num enemies: %d\n", ForceNames[force], enemyThreat[i],
                                static_cast<int32_t>(enemies[i].size()));
        text += VX5FormatString("%s mode: %d (combat goal: %d)\n", ForceNames[force], mode[i],
                                combat != nullptr ? combat->GetId() : 0);
        if (const RMFactionTaskForce* held = taskForce[i].Get())
            text += VX5FormatString("Taskforce: %d, %.2f\n", static_cast<int32_t>(held->CountBrigades(force)),
                                    held->GetThreat(GetGameThreatTable(), force));
    }
    return text;
}

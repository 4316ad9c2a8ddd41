// RMAIGoalRaid: the raid's saved keys and how a loaded raid finds its node, home, task force and defense manager again.
#include "game/factions/ai/RMAIGoalRaid.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

namespace
{
// "ambphibious" is the key that saved games have always carried.
constexpr const wchar_t* AmphibiousKey = L"ambphibious";
// Save and Load share these strings. A renamed key would go unread in existing saves: a raid
// without its node id is refused, while one without its home id merely loads with no home.
constexpr const wchar_t* ModeKey = L"mode";
constexpr const wchar_t* NodeIdKey = L"nodeid";
constexpr const wchar_t* HomeIdKey = L"homeid";
constexpr const wchar_t* TaskForceIdKey = L"taskforceid";
constexpr const wchar_t* CombatGoalKey = L"combatgoal";
} // namespace

void RMAIGoalRaid::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    // Save is const while Bind takes a variable that loading also writes through, so local copies
    // are bound instead of the members.
    bool isAmphibious = amphibious;
    // The mode goes out by name, not number, and Load turns it back with FindMode. Modes may be
    // renumbered without touching saves, but a renamed one makes Load throw.
    std::string modeName = GetModeName(mode);
    VX5Serializer<bool>().Bind(isAmphibious)->SaveChild(AmphibiousKey, element);
    VX5Serializer<std::string>().Bind(modeName)->SaveChild(ModeKey, element);
    // A dead link writes no key at all, which Load then sees as id 0.
    if (const RMCmdObject* raided = node.Get())
    {
        uint32_t nodeId = raided->GetID();
        VX5Serializer<uint32_t>().Bind(nodeId)->SaveChild(NodeIdKey, element);
    }
    if (const RMCmdObject* base = home.Get())
    {
        uint32_t homeId = base->GetID();
        VX5Serializer<uint32_t>().Bind(homeId)->SaveChild(HomeIdKey, element);
    }
    if (const RMFactionTaskForce* held = taskForce.Get())
    {
        uint32_t taskForceId = held->GetId();
        VX5Serializer<uint32_t>().Bind(taskForceId)->SaveChild(TaskForceIdKey, element);
    }
    // The cast also yields null for an empty link, so a raid that is not fighting writes no combat
    // element.
    if (const auto* combat = dynamic_cast<const RMAIGoalCombat*>(combatGoal.Get()))
    {
        auto* child = new VX5XMLTree(CombatGoalKey);
        element.AddChild(child);
        combat->Save(*child);
    }
}

// Builds the raid without a parent goal and fills it from the element. The caller gets either a
// fully loaded raid or the original exception, with the half-loaded goal taken out of the faction
// again.
RMAIGoalRaid* RMAIGoalRaid::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    auto* raid = new RMAIGoalRaid(faction, GoalLink());
    const GoalLink self = raid->GetSelf();
    try
    {
        raid->Load(element);
    }
    catch (...)
    {
        // A refused raid leaves no combat goal of its own behind in the faction's list.
        if (raid->combatGoal.IsValid())
            faction->RemoveGoal(raid->combatGoal);
        // The raid goes last because the check above still reads its combatGoal; after this call
        // the raid pointer must not be used.
        faction->RemoveGoal(self);
        throw;
    }
    return raid;
}

// Links are restored by looking up ids, so the world's objects, the faction's task forces and its
// defense manager goal must exist before a raid is loaded.
void RMAIGoalRaid::Load(const VX5XMLTree& element)
{
    RMAIGoal::Load(element);
    const RMGame* game = GetGame();
    VX5Serializer<bool>().Bind(amphibious)->LoadChildren(AmphibiousKey, element);
    // Starts from the current mode's name, so an element without the key still gives FindMode a
    // name it knows.
    std::string modeName = GetModeName(mode);
    VX5Serializer<std::string>().Bind(modeName)->LoadChildren(ModeKey, element);
    // A negative result means an unknown name. It is tested before the assignment, so mode never
    // takes on a negative value here.
    const int32_t loadedMode = FindMode(modeName);
    if (loadedMode < 0)
        VX5_THROW(VX5Exception, VX5FormatString("Unknown raid mode: %s", modeName.c_str()));
    mode = loadedMode;

    uint32_t nodeId = 0;
    VX5Serializer<uint32_t>().Bind(nodeId)->LoadChildren(NodeIdKey, element);
    // Id 0, no game, an unknown id and an object of another type all end in a null raided, and so
    // in the same refusal below.
    const ObjectLink found = nodeId != 0 && game != nullptr ? game->FindCmdObjectById(nodeId) : ObjectLink();
    auto* raided = dynamic_cast<RMRaidNode*>(found.Get());
    if (raided == nullptr || !raided->IsKindOf(RMWorldObject::KindRaidNode))
        VX5_THROW(VX5Exception, L"Raid node not found.");
    // A node has one raider at a time. If two saved raids name the same node, the first to load
    // claims it and the second is refused here.
    if (raided->raider.Get() != nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Raid node (%d) already has a raid goal.", static_cast<int32_t>(nodeId)));
    raided->raider = GetSelf();
    node = found;
    nodePOI = AddObjectPOI(node, false, nullptr, nullptr);

    uint32_t homeId = 0;
    VX5Serializer<uint32_t>().Bind(homeId)->LoadChildren(HomeIdKey, element);
    // Unlike the node, the home is optional: one that no longer exists is skipped and the raid
    // still loads. The game needs no null check here, since without it the node search would
    // already have thrown.
    if (homeId != 0)
        if (const ObjectLink base = game->FindCmdObjectById(homeId); base.Get() != nullptr)
        {
            home = base;
            homePOI = AddObjectPOI(home, false, nullptr, nullptr);
        }

    uint32_t taskForceId = 0;
    VX5Serializer<uint32_t>().Bind(taskForceId)->LoadChildren(TaskForceIdKey, element);
    if (taskForceId != 0)
    {
        // Only the raid's own faction is searched. A force that is found is pointed back at this
        // raid, so that the link holds from both sides.
        taskForce = GetFaction()->FindTaskForceById(taskForceId);
        if (RMFactionTaskForce* held = taskForce.Get())
            held->SetGoal(GetSelf());
    }
    // Must follow the node's restoration, because the target is found through the node's id.
    LinkToDefenseManager();

    for (VX5XMLChildIterator child(element, CombatGoalKey); !child.AtEnd(); child.Next())
    {
        // A second element replaces the first.
        if (combatGoal.IsValid())
            GetFaction()->RemoveGoal(combatGoal);
        // The raid passes itself as the parent. The link is stored before the combat goal loads,
        // which lets the static Load remove that goal if loading throws.
        auto* combat = new RMAIGoalCombat(GetFaction(), GetSelf());
        // The faction's goal list owns the combat goal from its making: a failed load leaves it there to go.
        combatGoal = combat->GetSelf();
        combat->Load(child.Current());
    }
    // Set last, so a loaded raid resumes in monitoring whatever stage was set before.
    stage = StageMonitor;
}

// Registers the raid as the goal of its node's target in the defense manager. A faction without
// that manager, or a target already taken, is an error; a node the manager holds no point or
// target data for is passed over quietly, and the raid is then not listed as an offensive either.
void RMAIGoalRaid::LinkToDefenseManager()
{
    auto* manager = dynamic_cast<RMAIGoalDefenseManager*>(GetFaction()->FindGoalByType(GoalDefenseManager));
    if (manager == nullptr)
        VX5_THROW(VX5ScriptException, L"Faction does not have defense manager goal.");
    const RMCmdObject* raided = node.Get();
    if (raided == nullptr)
        return;
    const POILink poi = manager->FindObjectPOI(static_cast<int32_t>(raided->GetID()));
    RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr || point->GetObject().Get() == nullptr)
        return;
    RMAIFactionTarget* target = point->GetTargetData(false);
    if (target == nullptr)
        return;
    // Checked before either write below, so a refusal leaves both the target and the list of
    // offensives as they were.
    if (const RMAIGoal* other = target->goal.Get())
        VX5_THROW(VX5Exception, VX5FormatString("Error linking raid goal (%d) to faction (%s). Target (%d) already "
                                                "has goal %d.",
                                                GetId(), GetFaction()->GetTypeName().c_str(),
                                                static_cast<int32_t>(raided->GetID()), other->GetId()));
    target->goal = GetSelf();
    // The list is reached through the class, not through this manager, so it is not tied to the
    // one faction.
    RMAIGoalDefenseManager::GetPrimaryOffensives().push_back(GetSelf());
}

// RMUnitAction: the action type names, reading an action entry and its triggers and sync entries.
#include "game/units/RMUnitAction.h"

#include "game/sound/RMSoundGroup.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMKeyLookup.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
// Fills a unit action from its config node and answers lookups on the result. Load takes the state
// range first, then the optional settings, then the sound, particle and sync entries. Settings
// whose child is absent keep the value they had, while a missing node, an unknown particle type,
// an unresolved "sameas" or a sync entry without a usable direction ends in a VX5Exception.
// "sameas" reads another action of the same mode through the unit type, so the order in which
// actions are loaded matters. FindSync later searches the sync entries in the order they were
// read.
const std::array<const char*, RMUnitParticleTrigger::KindCount> ParticleKindNames = {
    "waveripple", "wavewake", "splash", "blood", "bloodspray", "dust",
};

} // namespace

const char* RMUnitParticleTrigger::KindName(int32_t kind)
{
    return RMKeyAt(ParticleKindNames, kind, nullptr);
}

std::unique_ptr<RMUnitParticleTrigger> RMUnitParticleTrigger::Read(VX5ConfigNode& node)
{
    auto trigger = std::make_unique<RMUnitParticleTrigger>();
    std::string kind = node.GetAttribute("particletype");
    VX5StringToLower(kind);
    // The match is exact and the names in the table are lower case, hence the lowering above. The
    // stored kind is the position in that table, "splash" being 2, so reordering the names changes
    // what a stored kind means.
    const int32_t found = RMFindKey(ParticleKindNames, kind, RMKeyMatch::Exact);
    if (found < 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Unrecognized particle type (%s) in unit action trigger.", kind.c_str()));
    trigger->particletype = found;
    if (node.FirstChild("probability"))
        node.ReadChildFloats(&trigger->probability, 1);
    // Only the low 16 bits of the condition mask are kept, here and for "notflags".
    if (node.FirstChild("flags"))
        trigger->flags = static_cast<uint16_t>(RMReadConditionBits(node));
    if (node.FirstChild("notflags"))
        trigger->notflags = static_cast<uint16_t>(RMReadConditionBits(node));
    if (node.FirstChild("offset"))
        node.ReadChildFloats(trigger->offset, 3);
    if (node.FirstChild("numparticles"))
        node.ReadChildInts(trigger->numparticles, 2);
    if (node.FirstChild("actionstate"))
        node.ReadChildInts(&trigger->actionstate, 1);
    return trigger;
}

int32_t RMUnitAction::ActionTypeFromName(std::string_view name)
{
    return RMActionTypeFromName(name);
}

const char* RMUnitAction::ActionTypeName(int32_t type)
{
    return RMActionTypeName(type);
}

bool RMUnitAction::LoopingDefault(int32_t type)
{
    // The range test comes first, so a type outside the table answers false instead of indexing
    // past it.
    return type >= 0 && type < ActionTypeCount && ActionTypeNames[static_cast<size_t>(type)].Cyclic;
}

// Accepts null, so that messages can be built without a check by the caller. Variants are joined
// by a dash and left out when empty.
std::string RMUnitAction::Describe(const RMUnitAction* action)
{
    if (action == nullptr)
        return "unknown";
    std::string text = ActionTypeName(action->type);
    if (!action->variant.empty())
        text += "-" + action->variant;
    if (action->nextactiontype != None)
    {
        text += ActionTypeName(action->nextactiontype);
        if (!action->nextvariant.empty())
            text += "-" + action->nextvariant;
    }
    return text;
}

// Looping starts from the type's Cyclic flag; a "looping" child read by Load overrides it.
RMUnitAction::RMUnitAction(int32_t actionType, std::string actionVariant, int32_t nextType,
                           std::string nextVariantName)
    : type(actionType), nextactiontype(nextType), nextvariant(std::move(nextVariantName)),
      variant(std::move(actionVariant)), looping(LoopingDefault(actionType))
{
}

void RMUnitAction::Load(const RMEntityUnitType& unitType, int32_t mode, VX5ConfigNode* node)
{
    if (node == nullptr)
        VX5_THROW(
            VX5Exception,
            VX5FormatString("Parsing Error: Action Initialization Failed (Ent: %s, Mode: %d, Action: %s)",
                            unitType.GetTypeName().c_str(), mode, ActionTypeName(type)));
    LoadStateRange(unitType, mode, *node);
    if (node->FirstChild("thinklikenext"))
        node->ReadChildBool(thinklikenext);
    if (node->FirstChild("looping"))
        node->ReadChildBool(looping);
    // The weight changes only after a successful read, so an absent or unreadable child leaves the
    // former one in force.
    if (node->FirstChild("weight") && node->ReadChildFloats(&givenWeight, 1))
        weight = givenWeight;
    if (node->FirstChild("mindist"))
        node->ReadChildFloats(&mindist, 1);
    if (node->FirstChild("defaultspeed"))
        node->ReadChildFloats(&defaultspeed, 1);
    RMReadSoundTriggers(*node, "soundtrigger", unitType.GetSoundDesigner(), soundtrigger);
    // Emptied first, so that loading again replaces the triggers instead of adding to them.
    particletrigger.clear();
    // The lookups above have moved the node's current child, so the walk has to start over from
    // the beginning.
    node->Rewind();
    while (node->NextChild("particletrigger"))
    {
        VX5ConfigNode& entry = *node->CurrentChild();
        particletrigger.push_back(RMUnitParticleTrigger::Read(entry));
    }
    LoadSyncActions(unitType, mode, *node);
}

// A "firststate" child takes precedence and "sameas" is then not looked at. With neither, the
// range stays as it was.
void RMUnitAction::LoadStateRange(const RMEntityUnitType& unitType, int32_t mode, VX5ConfigNode& node)
{
    if (node.FirstChild("firststate"))
    {
        node.ReadChildInts(&firststate, 1);
        int32_t count = 0;
        // Both ends of the range are inclusive: firststate 10 with numstates 5 gives 10 + 5 - 1 =
        // 14 as the last state. "laststate" counts only when numstates is absent or cannot be
        // read.
        if (node.FirstChild("numstates") && node.ReadChildInts(&count, 1))
        {
            // In 64 bits: a count near the integer limits must not wrap; the range check of the mode
            // refuses what lies outside.
            const int64_t last = static_cast<int64_t>(firststate) + count - 1;
            // For example, firststate 2147483647 with a count of 2 gives 2147483648, which is held
            // at INT32_MAX.
            laststate = static_cast<int32_t>(std::clamp<int64_t>(last, INT32_MIN, INT32_MAX));
        }
        else if (node.FirstChild("laststate"))
            node.ReadChildInts(&laststate, 1);
        return;
    }
    if (!node.FirstChild("sameas"))
        return;
    std::string sameType, sameVariant, sameNextType, sameNextVariant;
    node.Scan("%s %s %s %s", &sameType, &sameVariant, &sameNextType, &sameNextVariant);
    const int32_t sameTypeValue = ActionTypeFromName(sameType);
    const int32_t sameNextValue = ActionTypeFromName(sameNextType);
    // An unknown type name skips the search and ends in the same exception as a search that finds
    // nothing.
    const RMUnitAction* same =
        sameTypeValue == None
            ? nullptr
            : unitType.FindModeAction(mode, sameTypeValue, sameVariant, sameNextValue, sameNextVariant);
    if (same == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString(
                      "Parsing Error: SameAs Action Type Not Found (Ent: %s, Mode: %d, Action: %s, "
                      "Variant: %s, SameAsType: %s, SameAsVariant: %s, SameAsNextType: %s, "
                      "SameAsNextVariant: %s)",
                      unitType.GetTypeName().c_str(), mode, ActionTypeName(type), variant.c_str(),
                      sameType.c_str(), sameVariant.c_str(), sameNextType.c_str(), sameNextVariant.c_str()));
    // Copies the two numbers as they stand now, so the other action must already have its range;
    // later changes to it do not carry over.
    firststate = same->firststate;
    laststate = same->laststate;
}

void RMUnitAction::LoadSyncActions(const RMEntityUnitType& unitType, int32_t mode, VX5ConfigNode& node)
{
    syncactions.clear();
    node.Rewind();
    while (node.NextChild("syncaction"))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        const int32_t syncType = ActionTypeFromName(entry.GetAttribute("actiontype"));
        // An entry with an unknown action type is skipped without an error, whereas an unknown
        // next type is kept as None.
        if (syncType == None)
            continue;
        auto sync = std::make_unique<RMUnitActionSync>();
        sync->actionType = syncType;
        sync->variant = entry.GetAttribute("variant");
        sync->nextActionType = ActionTypeFromName(entry.GetAttribute("nextactiontype"));
        sync->nextVariant = entry.GetAttribute("nextvariant");
        sync->label = entry.GetAttribute("skeletontype");
        if (entry.FirstChild("pos"))
            entry.ReadChildFloats(sync->point, 2);
        if (entry.FirstChild("dir"))
            entry.ReadChildFloats(sync->facing, 2);
        // A partner told to face no direction could never be placed: refuse it here rather than
        // every time the action is played.
        const float length = std::hypot(sync->facing[0], sync->facing[1]);
        // Written as a negated comparison so that a NaN length is refused along with zero.
        if (!(length > 0.0f) || !std::isfinite(length))
            VX5_THROW(
                VX5Exception,
                VX5FormatString("Sync action without a direction. (Ent: %s, Mode: %d, Action: %s, Sync: %s)",
                                unitType.GetTypeName().c_str(), mode, Describe(this).c_str(),
                                ActionTypeName(syncType)));
        // Scales the direction to unit length: (3, 4) has length 5 and becomes (0.6, 0.8).
        sync->facing[0] /= length;
        sync->facing[1] /= length;
        float value = 0.0f;
        const float msecInDay = unitType.GetMsecInDay();
        // Stored as a fraction of the unit type's day. Frames count 30 to the second, so frame 15
        // and time 0.5 both give 500 milliseconds before the division. A readable "frame" wins
        // over "time".
        if (entry.FirstChild("frame") && entry.ReadChildFloats(&value, 1))
            sync->time = value / 30.0f * 1000.0f / msecInDay;
        else if (entry.FirstChild("time") && entry.ReadChildFloats(&value, 1))
            sync->time = value * 1000.0f / msecInDay;
        syncactions.push_back(std::move(sync));
    }
}

// Answers the first entry that fits, so a general entry listed before a more specific one hides
// it. The action keeps ownership, and the pointer dies when Load clears the list.
const RMUnitActionSync* RMUnitAction::FindSync(int32_t actionType, int32_t nextActionType,
                                               std::string_view skeletonType) const
{
    for (const auto& sync : syncactions)
    {
        const bool typeMatches =
            actionType == None || sync->actionType == None || sync->actionType == actionType;
        // None is a wildcard only on the caller's side here: an entry whose next type is None does
        // not fit a caller asking for a particular one.
        const bool nextMatches = nextActionType == None || sync->nextActionType == nextActionType;
        // An entry without a label fits every skeleton type; otherwise the comparison is
        // case-sensitive.
        const bool labelMatches = sync->label.empty() || sync->label == skeletonType;
        if (typeMatches && nextMatches && labelMatches)
            return sync.get();
    }
    return nullptr;
}

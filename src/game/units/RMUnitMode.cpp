// RMUnitMode: reading a mode entry, the skeleton extraction, the weights and the action look-up.
#include "game/units/RMUnitMode.h"

#include "game/units/RMUnitDefinitionText.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/sound/RMSoundGroup.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5SkeletonState.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// The entity type that the current child names, of the class id; null when there is none.
VX5EntityBaseType* FindReferencedType(const RMEntityUnitType& unitType, const VX5EntitySpec& spec,
                                      uint32_t classId)
{
    // A unit type without an application, or an application without an entity manager, gives null
    // just like a failed look-up. The callers decide what that means: Load accepts a null skeleton
    // but raises an exception for a null mesh.
    VX5App* application = unitType.GetApplication();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    return entities != nullptr ? entities->FindType(spec, classId) : nullptr;
}

} // namespace

int32_t RMUnitMode::ShieldTypeFromName(const std::string& lowerName)
{
    if (lowerName == "normal")
        return ShieldNormal;
    if (lowerName == "peltast")
        return ShieldPeltast;
    if (lowerName == "sail")
        return ShieldSail;
    VX5_THROW(VX5Exception, VX5FormatString("Unknown shield type: %s", lowerName.c_str()));
}

int32_t RMUnitMode::SoundFromName(std::string_view name)
{
    return RMObjectSoundTypeFromName(name);
}

RMUnitMode::RMUnitMode(int32_t modeIndex) : index(modeIndex) {}

RMUnitMode::~RMUnitMode() = default;

void RMUnitMode::Load(const RMEntityUnitType& unitType, VX5ConfigNode& node)
{
    // A second entry for the mode that lacks this key keeps the skeleton read earlier, while one
    // that names an unknown type, or a type that is no skeleton, sets it to null.
    if (node.FirstChild("skeleton"))
    {
        VX5EntitySpec spec;
        node.ReadClassAndType(spec);
        skeleton = dynamic_cast<VX5EntitySkeletonType*>(
            FindReferencedType(unitType, spec, VX5EntitySkeletonType::ClassId));
    }
    if (lod.empty())
    {
        node.Rewind();
        while (node.NextChild("lod"))
        {
            float distance = 0.0f;
            VX5EntitySpec spec;
            node.Scan("%f %s %s", &distance, &spec.className, &spec.typeName);
            auto* mesh = dynamic_cast<VX5EntityObjectMeshType*>(
                FindReferencedType(unitType, spec, VX5EntityObjectMeshType::ClassId));
            if (mesh == nullptr)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Entity Error - Skeleton LOD Mesh Not Found (Class: %s, Type: %s)",
                                          spec.className.c_str(), spec.typeName.c_str()));
            lod.push_back(std::make_unique<RMUnitLod>(RMUnitLod{distance, mesh}));
        }
    }
    // Unlike the skeleton, these two do not survive a second entry for the mode: without the key
    // the flags go back to 0, and RMReadSoundTriggers clears the list before it reads.
    soundlayerflags = node.FirstChild("soundlayerflags") ? RMReadConditionBits(node) : 0;
    RMReadSoundTriggers(node, "missileimpactsoundtrigger", unitType.GetSoundDesigner(),
                        missileimpactsoundtrigger);
}

void RMUnitMode::LoadKeys(VX5ConfigNode& node)
{
    // From here on a key is read only when it is present, so an absent one leaves the default or
    // the value that an earlier entry for the mode gave.
    if (node.FirstChild("skintex"))
        node.ReadChildString(skintex);
    if (node.FirstChild("bumptex"))
        node.ReadChildString(bumptex);
    if (node.FirstChild("bloodtex"))
        node.ReadChildString(bloodtex);
    if (node.FirstChild("widetexture"))
        node.ReadChildBool(widetexture);
    node.Rewind();
    while (node.NextChild("weapons"))
    {
        std::string first, second, third;
        node.Scan("%s, %s, %s", &first, &second, &third);
        // The first two texts are stored swapped: first "a", second "b" and third "c" give
        // weapons["c"] = {"b", "a"}. A repeated third text replaces the earlier pair.
        weapons[third] = {second, first};
    }
    if (node.FirstChild("shieldtype"))
    {
        std::string name = RMCurrentChildText(node);
        shieldtype = ShieldTypeFromName(VX5StringToLower(name));
    }
    if (node.FirstChild("turnspeed"))
        node.ReadChildFloats(&turnspeed, 1);
    if (node.FirstChild("shufflespeed"))
        node.ReadChildFloats(&shufflespeed, 1);
    if (node.FirstChild("movestyle"))
        movestyle = RMBrigadeType::MoveStyleFromName(RMCurrentChildText(node));
    if (node.FirstChild("heightrange"))
        node.ReadChildFloats(heightrange, 2);
    node.Rewind();
    while (node.NextChild("blockshape"))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        // Slot 1 is the combat stance, and any other stance text lands in slot 0. Only the keys
        // present are written, so two entries for the same stance complement each other.
        RMUnitBlockShape& shape =
            blockshape[VX5StringEqualsNoCase(entry.GetAttribute("stance"), "combat") ? 1 : 0];
        if (entry.FirstChild("radius"))
            entry.ReadChildFloats(&shape.radius, 1);
        if (entry.FirstChild("offset"))
            entry.ReadChildFloats(shape.offset, 2);
        if (entry.FirstChild("length"))
            entry.ReadChildFloats(&shape.length, 1);
    }
    if (node.FirstChild("blockweight"))
        node.ReadChildFloats(blockweight, 3);
    if (node.FirstChild("meleerange"))
        node.ReadChildFloats(&meleerange, 1);
    if (node.FirstChild("meleeangle"))
        node.ReadChildFloats(&meleeangle, 1);
}

// Walks the states once with one open run: its type, its first state and the length so far. A
// named state closes the run before it and opens its own, and the last state closes what is still
// open. A run of type None is never turned into an action, which drops the states before the first
// named one as well as those under a name that gives no action type.
void RMUnitMode::ExtractSkeletonActions()
{
    if (skeleton == nullptr)
        return;
    const auto& states = skeleton->GetStates();
    int32_t runType = RMUnitAction::None;
    int32_t runStart = 0;
    float runLength = 0.0f;
    for (size_t i = 0; i < states.size(); ++i)
    {
        const VX5SkeletonState::Names* names = states[i]->GetNames();
        const bool named = names != nullptr && !names->name.empty();
        const bool last = i + 1 == states.size();
        if (!named && !last)
        {
            runLength += states[i]->GetDuration();
            continue;
        }
        const int32_t index = static_cast<int32_t>(i);
        // A named state ends the previous run one state earlier, while an unnamed last state still
        // belongs to the run. With four states and names on 0 and 2, the ranges are 0 to 1 and 2
        // to 3.
        if (runType != RMUnitAction::None)
            CloseRun(runType, static_cast<size_t>(runStart), runStart, named ? index - 1 : index, runLength);
        runLength = states[i]->GetDuration();
        runType = names != nullptr ? RMUnitAction::ActionTypeFromName(names->name) : RMUnitAction::None;
        runStart = index;
        // A named last state forms a run of one state, which has to be closed here because no
        // further pass follows.
        if (named && last && runType != RMUnitAction::None)
            CloseRun(runType, i, index, index, runLength);
    }
}

// The label state supplies the variant, the next type, the next variant and the weight. FindAction
// treats empty texts as matching anything, so a label without a variant updates the first action
// of the type that fits the rest, whatever its variant, and a new action is made only when none
// fits.
void RMUnitMode::CloseRun(int32_t type, size_t labelState, int32_t first, int32_t last, float length)
{
    const VX5SkeletonState::Names* names = skeleton->GetStates()[labelState]->GetNames();
    const std::string variant = names != nullptr ? names->variant : std::string();
    const int32_t nextType =
        names != nullptr ? RMUnitAction::ActionTypeFromName(names->nextName) : RMUnitAction::None;
    const std::string nextVariant = names != nullptr ? names->nextVariant : std::string();
    RMUnitAction* action = FindAction(type, variant, nextType, nextVariant);
    if (action == nullptr)
        action = &AddAction(type, variant, nextType, nextVariant);
    // Both weights are set because NormaliseAllActionWeights starts again from givenWeight; a
    // value put in weight alone would be overwritten there.
    action->givenWeight = names != nullptr ? names->probabilityWeight : 0.0f;
    action->weight = action->givenWeight;
    action->firststate = first;
    action->laststate = last;
    action->looping = RMUnitAction::LoopingDefault(type);
    action->totalDuration = length;
}

void RMUnitMode::LoadActions(const RMEntityUnitType& unitType, VX5ConfigNode& node)
{
    node.Rewind();
    while (node.NextChild("action"))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        const std::string typeName = entry.GetAttribute("actiontype");
        const std::string variant = entry.GetAttribute("variant");
        const int32_t type = RMUnitAction::ActionTypeFromName(typeName);
        const int32_t nextType = RMUnitAction::ActionTypeFromName(entry.GetAttribute("nextactiontype"));
        const std::string nextVariant = entry.GetAttribute("nextvariant");
        // Only the action's own type must be known. A next type of None is accepted and marks an
        // action that is no transition.
        if (type == RMUnitAction::None)
            VX5_THROW(VX5Exception, VX5FormatString("Unrecognized action type. (Mode: %d, Action: %s)", index,
                                                    typeName.c_str()));
        // An entry whose four values fit an action made from the skeleton loads into that action,
        // so the extraction has to run first; otherwise the entry would add an action of its own.
        RMUnitAction* action = FindAction(type, variant, nextType, nextVariant);
        if (action == nullptr)
            action = &AddAction(type, variant, nextType, nextVariant);
        action->Load(unitType, index, &entry);
    }
}

void RMUnitMode::CheckStateRanges(const RMEntityUnitType& unitType) const
{
    // Without a skeleton the count is -1 and only the order of the two states is checked. With 10
    // states, 8 to 9 passes and 8 to 10 is refused.
    const int32_t stateCount = skeleton != nullptr ? static_cast<int32_t>(skeleton->GetStates().size()) : -1;
    for (const auto& list : actions)
        for (const auto& action : list)
        {
            const bool ordered = action->firststate >= 0 && action->laststate >= action->firststate;
            const bool inSkeleton = stateCount < 0 || action->laststate < stateCount;
            if (!ordered || !inSkeleton)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Invalid action states %d to %d. (Ent: %s, Mode: %d, Action: %s)",
                                          action->firststate, action->laststate,
                                          unitType.GetTypeName().c_str(), index,
                                          RMUnitAction::Describe(action.get()).c_str()));
        }
}

void RMUnitMode::CacheShaderResources(VX5Shader* shader, float lodBias)
{
    // A mesh exactly at the bias is still cached: with a bias of 20, one at distance 20 is taken
    // and one at 10 is skipped.
    for (const auto& record : lod)
        if (record->mesh != nullptr && !(lodBias > record->distance))
            record->mesh->CacheShaderResources(false, shader);
}

RMUnitAction* RMUnitMode::FindAction(int32_t type, std::string_view variant, int32_t nextType,
                                     std::string_view nextVariant) const
{
    // Keeps the index below inside the array; an out-of-range type finds nothing here, whereas
    // AddAction throws for it.
    if (type < 0 || type >= RMUnitAction::ActionTypeCount)
        return nullptr;
    // The first fit in list order wins, so the order in which actions were added decides between
    // several that fit.
    for (const auto& action : actions[static_cast<size_t>(type)])
    {
        if (action->nextactiontype != nextType)
            continue;
        if (!nextVariant.empty() && !VX5StringEqualsNoCase(action->nextvariant, nextVariant))
            continue;
        if (!variant.empty() && !VX5StringEqualsNoCase(action->variant, variant))
            continue;
        return action.get();
    }
    return nullptr;
}

// Sums the weights of the actions without a next type, then replaces each by the running total of
// the shares. Weights 1, 1 and 2 become 0.25, 0.5 and 1; three zeros become about 0.33, 0.67 and
// 1. The results are no longer plain weights, so a second call on them would give different shares
// unless givenWeight is restored first.
void RMUnitMode::NormaliseActionWeights(std::vector<std::unique_ptr<RMUnitAction>>& list)
{
    int32_t count = 0;
    float sum = 0.0f;
    for (const auto& action : list)
        if (action->nextactiontype == RMUnitAction::None)
        {
            ++count;
            sum += action->weight;
        }
    float total = 0.0f;
    for (const auto& action : list)
    {
        if (action->nextactiontype != RMUnitAction::None)
        {
            action->weight = 1.0f;
            continue;
        }
        // The division by count is never by zero, since an action that gets this far was counted
        // in the first loop.
        total += sum != 0.0f ? action->weight / sum : 1.0f / static_cast<float>(count);
        action->weight = total;
    }
}

void RMUnitMode::NormaliseAllActionWeights()
{
    // From the weights as given, so that reading the mode again gives the same shares.
    for (auto& list : actions)
    {
        for (auto& action : list)
            action->weight = action->givenWeight;
        NormaliseActionWeights(list);
    }
}

// Does not look for an existing match, so callers try FindAction first. The list holds pointers,
// so the returned reference stays valid when later actions make the list grow.
RMUnitAction& RMUnitMode::AddAction(int32_t type, std::string variant, int32_t nextType,
                                    std::string nextVariant)
{
    auto& list = actions.at(static_cast<size_t>(type));
    list.push_back(
        std::make_unique<RMUnitAction>(type, std::move(variant), nextType, std::move(nextVariant)));
    return *list.back();
}

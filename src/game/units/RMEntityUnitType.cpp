// RMEntityUnitType: reading the definition and the mode and action look-ups.
#include "game/units/RMEntityUnitType.h"

#include "game/app/RMApp.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitDefinitionText.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameTime.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <cstdlib>
#include <string>

// Fills a unit type from its configuration node and answers the look-ups made in it. The
// constructor and Reload both end in Load, which hands each mode entry to LoadMode and then reads
// the keys of the type as a whole. Load clears none of the type's own fields first, so a key
// missing from a reloaded definition leaves its earlier value standing. The type name is read in
// the constructor alone and does not change with a reload. The action look-ups go through GetMode
// and answer null for a mode the type lacks.
RMEntityUnitType::RMEntityUnitType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("type"))
        m_typeName = RMCurrentChildText(*node);
    Load(*node);
}

RMEntityUnitType::~RMEntityUnitType() = default;

VX5EntityBase* RMEntityUnitType::CreateEntity()
{
    return new RMEntityUnit(this);
}

bool RMEntityUnitType::Reload(VX5ConfigNode* node)
{
    // A null node changes nothing and still counts as success; an exception raised by Load passes
    // through to the caller.
    if (node != nullptr)
        Load(*node);
    return true;
}

bool RMEntityUnitType::CacheResources(uint32_t)
{
    return true;
}

bool RMEntityUnitType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

void RMEntityUnitType::Load(VX5ConfigNode& node)
{
    node.Rewind();
    while (node.NextChild("mode"))
        LoadMode(*node.CurrentChild());
    LoadTypeKeys(node);
    // Filled once: since push_back only appends, reading the entries again at a reload would
    // double the list.
    if (firepos.empty())
    {
        // LoadTypeKeys has moved the node's current child, so the walk over the entries starts
        // again from the front.
        node.Rewind();
        while (node.NextChild("firepos"))
        {
            std::array<float, 3> point = {0.0f, 0.0f, 0.0f};
            node.ReadChildFloats(point.data(), 3);
            firepos.push_back(point);
        }
    }
    if (node.FirstChild("missileent"))
    {
        // The spec starts from the values held so far, and both fields are written back after the
        // read.
        VX5EntitySpec spec{.className = missileClass, .typeName = missileType};
        node.ReadClassAndType(spec);
        missileClass = spec.className;
        missileType = spec.typeName;
    }
    if (node.FirstChild("missilelaunchoffset"))
        node.ReadChildFloats(missilelaunchoffset, 3);
    if (node.FirstChild("missilelaunchframe"))
        node.ReadChildInts(&missilelaunchframe, 1);
    if (linkedunits.empty())
        LoadLinkedUnits(node);
}

void RMEntityUnitType::CheckMissileType() const
{
    // Only a type with both names empty passes unchecked; one name alone is still looked up.
    // Without an application or entity manager, a named missile is refused too.
    if (missileClass.empty() && missileType.empty())
        return;
    const VX5App* application = GetApplication();
    const VX5EntityManager* manager = application != nullptr ? application->GetEntityManager() : nullptr;
    if (manager == nullptr ||
        manager->FindType(VX5EntitySpec{.className = missileClass, .typeName = missileType},
                          RMEntityMissileType::ClassId) == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Unable to create unit missile: %s, %s", missileClass.c_str(), missileType.c_str()));
}

void RMEntityUnitType::LoadMode(VX5ConfigNode& entry)
{
    std::string id;
    if (entry.FirstChild("id"))
        id = RMCurrentChildText(entry);
    // The index goes into the table unchecked, which relies on RMUnitModeFromName raising for an
    // unknown name instead of returning -1 as ModeFromName does.
    const int32_t index = RMUnitModeFromName(id);
    // An existing mode is read into again and not replaced, because units hold pointers to it. Two
    // entries with the same id therefore end up in one mode.
    if (m_modes[static_cast<size_t>(index)] == nullptr)
        m_modes[static_cast<size_t>(index)] = std::make_unique<RMUnitMode>(index);
    RMUnitMode& mode = *m_modes[static_cast<size_t>(index)];
    mode.Load(*this, entry);
    mode.LoadKeys(entry);
    try
    {
        mode.ExtractSkeletonActions();
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, "Error encountered while extracting unit actions from bone files.\n\n" +
                                    std::string(error.what()));
    }
    mode.LoadActions(*this, entry);
    mode.CheckStateRanges(*this);
    // Weights come last, once LoadActions has read the actions: PickRandomAction compares its draw
    // with the weights as running totals.
    mode.NormaliseAllActionWeights();
}

void RMEntityUnitType::LoadTypeKeys(VX5ConfigNode& node)
{
    if (node.FirstChild("faceforward"))
        node.ReadChildBool(faceforward);
    if (node.FirstChild("allowshuffle"))
        node.ReadChildBool(allowshuffle);
    if (node.FirstChild("general"))
        node.ReadChildBool(general);
    // A name that is no mode would start units in no mode at all: refused, defaultmode stays.
    if (node.FirstChild("defaultmode"))
        defaultmode = RMUnitModeFromName(RMCurrentChildText(node));
    // Any other text sets the flag back to false, while a missing key leaves it as it was.
    if (node.FirstChild("destroymethod"))
        burnOnDestroy = VX5StringEqualsNoCase(RMCurrentChildText(node), "burn");
}

void RMEntityUnitType::LoadLinkedUnits(VX5ConfigNode& node)
{
    node.Rewind();
    while (node.NextChild("linkedunit"))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        auto link = std::make_unique<RMUnitLink>();
        if (entry.FirstChild("unitent"))
        {
            VX5EntitySpec spec;
            entry.ReadClassAndType(spec);
            link->unitClass = spec.className;
            link->unitType = spec.typeName;
        }
        if (entry.FirstChild("parentoffset"))
            entry.ReadChildFloats(link->parentoffset, 2);
        if (entry.FirstChild("childoffset"))
            entry.ReadChildFloats(link->childoffset, 2);
        std::string linkType;
        if (entry.FirstChild("linktype"))
            linkType = RMCurrentChildText(entry);
        link->linktype = VX5StringEqualsNoCase(linkType, "hinge") ? 1 : 0;
        // An entry without a unit type is dropped here, and its link is freed with the pointer; a
        // missing class alone does not drop it.
        if (!link->unitType.empty())
            linkedunits.push_back(std::move(link));
    }
}

int32_t RMEntityUnitType::ModeFromName(std::string_view name)
{
    return RMFindUnitMode(name);
}

RMUnitAction* RMEntityUnitType::FindModeAction(int32_t mode, int32_t type, std::string_view variant,
                                               int32_t nextType, std::string_view nextVariant) const
{
    const RMUnitMode* found = GetMode(mode);
    return found != nullptr ? found->FindAction(type, variant, nextType, nextVariant) : nullptr;
}

RMUnitAction* RMEntityUnitType::PickRandomAction(int32_t mode, int32_t type) const
{
    const RMUnitMode* found = GetMode(mode);
    if (found == nullptr || type < 0 || type >= RMUnitAction::ActionTypeCount)
        return nullptr;
    const auto& list = found->actions[static_cast<size_t>(type)];
    if (list.empty())
        return nullptr;
    // The draw runs from 0.000 to 0.999. With running weights 0.25 and 1.0, a draw of 0.250 takes
    // the first action and 0.251 the second.
    const float draw = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    RMUnitAction* candidate = nullptr;
    for (const auto& action : list)
    {
        if (action->nextactiontype != RMUnitAction::None)
            continue;
        // Remembered so that the last plain action is returned when rounding leaves the final
        // weight just below the draw. It stays null if the list holds nothing but transitions.
        candidate = action.get();
        if (action->weight >= draw)
            return candidate;
    }
    return candidate;
}

RMUnitAction* RMEntityUnitType::FindTransitionAction(int32_t mode, const RMUnitAction* from,
                                                   const RMUnitAction* to) const
{
    const RMUnitMode* found = GetMode(mode);
    if (found == nullptr || from == nullptr || to == nullptr || from->type < 0 ||
        from->type >= RMUnitAction::ActionTypeCount)
        return nullptr;
    // List order decides: an action with empty variants that stands earlier wins over a later one
    // that names both variants exactly.
    for (const auto& action : found->actions[static_cast<size_t>(from->type)])
        if (action->nextactiontype != RMUnitAction::None && action->nextactiontype == to->type &&
            (action->variant.empty() || action->variant == from->variant) &&
            (action->nextvariant.empty() || action->nextvariant == to->variant))
            return action.get();
    return nullptr;
}

RMSoundDesigner* RMEntityUnitType::GetSoundDesigner() const
{
    // The cast gives null both for a missing application and for one that is not an RMApp, so one
    // test covers both.
    const auto* application = dynamic_cast<const RMApp*>(GetApplication());
    return application != nullptr ? application->GetSoundDesigner() : nullptr;
}

float RMEntityUnitType::GetMsecInDay() const
{
    const auto* application = dynamic_cast<const RMApp*>(GetApplication());
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    return game != nullptr ? game->GetGameTime().GetMsecInDay() : RMGameTime::DefaultMsecInDay;
}

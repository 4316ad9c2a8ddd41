// RMEntityFormationType: the shared spacing keys, the id lookup, creation through the entity manager and the jitter draw.
#include "game/units/RMEntityFormationType.h"

#include "game/units/RMEntityFormation.h"
#include "game/units/RMUnitDefinitionText.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMKeyLookup.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace
{
// One factor in [-1.0, 0.99] from the game's own sequence.
float JitterFactor()
{
    return static_cast<float>(VX5Rand() % 200) / 100.0f - 1.0f;
}

// The current child's two numbers (across, along): a list of two values, or a text of two numbers
// apart by blanks or a comma. A missing or unreadable number keeps its value.
VX5Vector ReadRange(VX5ConfigNode& node, const VX5Vector& range)
{
    float values[2] = {range.x, range.y};
    if (node.CurrentChild()->GetValueCount() >= 2)
        node.ReadChildFloats(values, 2);
    else
    {
        std::string text = RMCurrentChildText(node);
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        for (float& value : values)
        {
            float read = 0.0f;
            if (!(in >> read))
                break;
            value = read;
        }
    }
    return VX5Vector(values[0], values[1]);
}
} // namespace

RMEntityFormationType::RMEntityFormationType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("formationtype"))
        m_formationType = FormationTypeFromName(RMCurrentChildText(*node));
    if (node->FirstChild("mincolspacing"))
        node->ReadChildFloats(&m_mincolspacing, 1);
    if (node->FirstChild("maxcolspacing"))
        node->ReadChildFloats(&m_maxcolspacing, 1);
    if (node->FirstChild("rowspaceratio"))
        node->ReadChildFloats(&m_rowspaceratio, 1);
    if (node->FirstChild("random"))
        m_jitterRange = ReadRange(*node, m_jitterRange);
}

uint32_t RMEntityFormationType::FormationTypeFromName(std::string_view name)
{
    return static_cast<uint32_t>(std::max(0, RMFindKey(FormationNames, name, RMKeyMatch::Exact)));
}

VX5EntityBase* RMEntityFormationType::CreateEntity()
{
    return nullptr;
}

bool RMEntityFormationType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

RMEntityFormation* RMEntityFormationType::CreateFormation(uint32_t)
{
    return nullptr;
}

void RMEntityFormationType::RandomJitter(VX5Vector& jitter) const
{
    jitter.y = m_jitterRange.y > 0.0f ? JitterFactor() * m_jitterRange.y : 0.0f;
    jitter.x = m_jitterRange.x > 0.0f ? JitterFactor() * m_jitterRange.x : 0.0f;
}

RMEntityFormation* RMEntityFormationType::CreateThroughManager()
{
    VX5EntityManager* manager = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    VX5EntityBase* entity = nullptr;
    if (manager != nullptr)
        entity = manager->CreateFromType(this);
    else
    {
        // A type read without an application still counts its formations.
        IncrementUseCount();
        entity = CreateEntity();
        if (entity == nullptr)
            DecrementUseCount();
    }
    auto* formation = dynamic_cast<RMEntityFormation*>(entity);
    if (formation == nullptr)
        delete entity;
    return formation;
}

// RMEntityFormationWedgeType: the row keys, and wedge formations made and laid out.
#include "game/units/RMEntityFormationWedgeType.h"

#include "game/units/RMEntityFormationWedge.h"
#include "vx5/Entities/VX5ConfigNode.h"

// Reads the row keys over the member defaults, which a null node leaves untouched, and makes wedge
// formations from them. CreateFormation has the base's CreateThroughManager produce the entity by
// way of CreateEntity, then sets its size.
RMEntityFormationWedgeType::RMEntityFormationWedgeType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("startwidth"))
        node->ReadChildUInts(&m_startwidth, 1);
    if (node->FirstChild("staggered"))
        node->ReadChildBool(m_staggered);
    if (node->FirstChild("open"))
        node->ReadChildBool(m_open);
}

VX5EntityBase* RMEntityFormationWedgeType::CreateEntity()
{
    return new RMEntityFormationWedge(this);
}

bool RMEntityFormationWedgeType::IsKindOf(uint32_t classId) const
{
    // Accepts its own id first and then asks the base, so a wedge type also passes as a general
    // formation type.
    return classId == ClassId || RMEntityFormationType::IsKindOf(classId);
}

RMEntityFormation* RMEntityFormationWedgeType::CreateFormation(uint32_t count)
{
    RMEntityFormation* wedge = CreateThroughManager();
    if (wedge != nullptr)
        wedge->SetSize(count);
    return wedge;
}

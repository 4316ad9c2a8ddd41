// RMEntityFormationCircleType: the ring keys, and circle formations made and laid out.
#include "game/units/RMEntityFormationCircleType.h"

#include "game/units/RMEntityFormationCircle.h"
#include "vx5/Entities/VX5ConfigNode.h"

// Reads the ring keys over the member defaults and makes circle formations from them. Each
// FirstChild call selects the child that the following read takes its value from, so the two must
// stay paired. CreateFormation obtains an entity through the base's CreateThroughManager, which
// relies on CreateEntity, and then sets its size.
RMEntityFormationCircleType::RMEntityFormationCircleType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("maxangle"))
        node->ReadChildFloats(&m_maxangle, 1);
    if (node->FirstChild("minradius"))
        node->ReadChildFloats(&m_minradius, 1);
    if (node->FirstChild("minrows"))
        node->ReadChildUInts(&m_minrows, 1);
    if (node->FirstChild("faceoutwards"))
        node->ReadChildBool(m_faceoutwards);
    if (node->FirstChild("faceforwards"))
        node->ReadChildBool(m_faceforwards);
    if (node->FirstChild("centerformation"))
        node->ReadChildBool(m_centerformation);
}

VX5EntityBase* RMEntityFormationCircleType::CreateEntity()
{
    return new RMEntityFormationCircle(this);
}

bool RMEntityFormationCircleType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || RMEntityFormationType::IsKindOf(classId);
}

RMEntityFormation* RMEntityFormationCircleType::CreateFormation(uint32_t count)
{
    // Null when no formation could be made; the size is then left alone and the caller gets the
    // null.
    RMEntityFormation* circle = CreateThroughManager();
    if (circle != nullptr)
        circle->SetSize(count);
    return circle;
}

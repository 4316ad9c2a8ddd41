// RMEntityFormationBoxType: the box keys, and box formations made and laid out by their shape.
#include "game/units/RMEntityFormationBoxType.h"

#include "game/units/RMEntityFormationBox.h"
#include "game/units/RMUnitDefinitionText.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5StringUtils.h"

#include <memory>

// Reads the box keys over the member defaults and makes formations from them. The base constructor
// has already read the shared spacing keys, and a null node leaves the defaults standing.
// CreateFormation goes through the base's CreateThroughManager, which has CreateEntity make the
// box, and then lets the box lay itself out by the stored shape.
RMEntityFormationBoxType::RMEntityFormationBoxType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("minrows"))
        node->ReadChildUInts(&m_minrows, 1);
    if (node->FirstChild("staggered"))
        node->ReadChildBool(m_staggered);
    if (node->FirstChild("shape"))
    {
        const std::string shape = RMCurrentChildText(*node);
        if (VX5StringEqualsNoCase(shape, "column"))
            m_shape = ShapeColumn;
        else if (VX5StringEqualsNoCase(shape, "square"))
            m_shape = ShapeSquare;
        else
            m_shape = ShapeLine;
    }
    if (node->FirstChild("centerformation"))
        node->ReadChildBool(m_centerformation);
}

VX5EntityBase* RMEntityFormationBoxType::CreateEntity()
{
    return new RMEntityFormationBox(this);
}

bool RMEntityFormationBoxType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || RMEntityFormationType::IsKindOf(classId);
}

RMEntityFormation* RMEntityFormationBoxType::CreateFormation(uint32_t count)
{
    // Held until laid out, so that a layout that refuses its size leaves nothing behind.
    std::unique_ptr<RMEntityFormationBox> box(static_cast<RMEntityFormationBox*>(CreateThroughManager()));
    // A null box means creation gave no box formation, and null is returned. Otherwise release
    // gives up the pointer, so the box outlives this call.
    if (box != nullptr)
        box->LayOutByShape(count, m_shape);
    return box.release();
}

// RMEntityCargoPileType: construction and its plain entities.
#include "game/objects/RMEntityCargoPileType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <string>

RMEntityCargoPileType::RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node != nullptr && node->FirstChild("autodestruct"))
        node->ReadChildBool(m_autoDestruct);
    if (node != nullptr && node->FirstChild("cargotype"))
    {
        std::string kind;
        node->ReadChildString(kind);
        if (VX5StringEqualsNoCase(kind, "ore"))
            m_cargoType = 1;
        else if (VX5StringEqualsNoCase(kind, "supplies"))
            m_cargoType = 0;
        else
            VX5_THROW(VX5Exception, VX5FormatString("Unknown cargo type: %s", kind.c_str()));
    }
}

bool RMEntityCargoPileType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

VX5EntityBase* RMEntityCargoPileType::CreateEntity()
{
    return new VX5EntityBase(this);
}

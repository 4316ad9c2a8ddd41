// VX5EntityBaseType: type construction with its "var" definitions, and the base behaviour.
#include "vx5/Entities/VX5EntityBaseType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/types/VX5Expression.h"

// Without a node the type simply has no variables. The walk moves the node's own cursor, so a
// derived constructor that reads the same node afterwards has to set its position itself.
VX5EntityBaseType::VX5EntityBaseType(VX5App* application, VX5ConfigNode* node) : m_application(application)
{
    if (node == nullptr)
        return;
    node->Rewind();
    while (node->NextChild("var"))
    {
        const std::string id = node->CurrentChild()->GetAttribute("id");
        // count is used for the test because operator[] would insert the id. With ids a, b, a the
        // third child is skipped.
        if (id.empty() || m_variables.count(id) != 0)
            continue;
        // The map entry is created empty and filled in place, so the map owns the expression from
        // the start.
        node->ReadOwnedExpressions(&m_variables[id], 1);
    }
}

VX5EntityBaseType::~VX5EntityBaseType()
{
    m_resourcesCached = false;
}

bool VX5EntityBaseType::Reload(VX5ConfigNode*)
{
    return true;
}

bool VX5EntityBaseType::SetIntProperty(uint32_t, int32_t)
{
    return false;
}

bool VX5EntityBaseType::SetBoolProperty(uint32_t, bool)
{
    return false;
}

bool VX5EntityBaseType::SetStringProperty(uint32_t, const std::string&)
{
    return false;
}

bool VX5EntityBaseType::SetProperty(uint32_t, uint32_t)
{
    return false;
}

bool VX5EntityBaseType::GetIntProperty(uint32_t, int32_t&) const
{
    return false;
}

bool VX5EntityBaseType::GetBoolProperty(uint32_t, bool&) const
{
    return false;
}

bool VX5EntityBaseType::GetStringProperty(uint32_t, std::string&) const
{
    return false;
}

bool VX5EntityBaseType::SetFloatProperty(uint32_t, float)
{
    return false;
}

bool VX5EntityBaseType::GetFloatPairProperty(uint32_t, float*, float*) const
{
    return false;
}

bool VX5EntityBaseType::CacheResources(uint32_t)
{
    // The argument is not used at this level; only the flag changes.
    m_resourcesCached = true;
    return true;
}

bool VX5EntityBaseType::ReleaseResources()
{
    m_resourcesCached = false;
    return true;
}

bool VX5EntityBaseType::IsKindOf(uint32_t classId) const
{
    // A derived class tests its own id and passes others down; the chain ends here.
    return classId == ClassId;
}

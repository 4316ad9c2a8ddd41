// RMBrigadeType: construction with the subclass, its plain entities and its class id test.
#include "game/brigades/RMBrigadeType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <array>
#include <string>

namespace
{
// The subclass names in number order, from 1.
constexpr std::array<const char*, 9> SubclassNames = {"general", "worker",  "catapult", "sheep", "migrant",
                                                      "caravan", "trireme", "escort",   "slave"};
// The movement style names in number order, from 1.
constexpr std::array<const char*, 4> MoveStyleNames = {"vehicle", "ship", "phalangite", "cavalry"};
} // namespace

int32_t RMBrigadeType::MoveStyleFromName(std::string_view name)
{
    for (size_t k = 0; k < MoveStyleNames.size(); ++k)
        if (VX5StringEqualsNoCase(name, MoveStyleNames[k]))
            return static_cast<int32_t>(k + 1);
    return 0;
}

RMBrigadeType::RMBrigadeType(VX5App* application, VX5ConfigNode* node) : VX5EntityBaseType(application, node)
{
    std::string subclass;
    if (node == nullptr || node->FirstChild("subclass") == 0 || node->ReadChildString(subclass) == 0)
        return;
    for (size_t k = 0; k < SubclassNames.size(); ++k)
        if (subclass == SubclassNames[k])
        {
            m_subclass = static_cast<uint32_t>(k + 1);
            return;
        }
    VX5_THROW(VX5Exception, VX5FormatString("Unknown brigade subclass: %s", subclass.c_str()));
}

VX5EntityBase* RMBrigadeType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool RMBrigadeType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

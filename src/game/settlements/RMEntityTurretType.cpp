// RMEntityTurretType: reading a turret definition, its turrets and its class id test.
#include "game/settlements/RMEntityTurretType.h"

#include "game/settlements/RMEntityTurret.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"

#include <utility>

// Reads a turret definition into the type's fields through three tables that pair a key with its
// member, one each for floats, entity references and strings. An absent key leaves its member at
// the header's default, and a null node leaves them all so. CreateEntity hands this type to each
// turret it makes.
RMEntityTurretType::RMEntityTurretType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node == nullptr)
        return;
    // The read calls take no key: they rely on the FirstChild just before them having found it.
    for (auto [key, value] : {std::pair{"scale", &scale}, std::pair{"pivotoffset", &pivotoffset},
                              std::pair{"baseheight", &baseheight}})
        if (node->FirstChild(key) != 0)
            node->ReadChildFloats(value, 1);
    for (auto [key, spec] : {std::pair{"missileent", &missileent}, std::pair{"basemeshent", &basemeshent},
                             std::pair{"basemeshlowent", &basemeshlowent}, std::pair{"bowmeshent", &bowmeshent},
                             std::pair{"bowmeshlowent", &bowmeshlowent}, std::pair{"skeletonent", &skeletonent}})
        if (node->FirstChild(key) != 0)
            node->ReadClassAndType(*spec);
    for (auto [key, text] : {std::pair{"firesound", &firesound}, std::pair{"rewindsound", &rewindsound}})
        if (node->FirstChild(key) != 0)
            node->ReadChildString(*text);
}

VX5EntityBase* RMEntityTurretType::CreateEntity()
{
    return new RMEntityTurret(this);
}

bool RMEntityTurretType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

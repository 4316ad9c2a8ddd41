// RMEntityMissileType: reading the definition, the missiles of the type and the mesh it draws.
#include "game/units/RMEntityMissileType.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityMissile.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5StringUtils.h"

#include <new>
#include <string>
#include <utility>

namespace
{
} // namespace

// Without a node the type keeps its empty defaults. The mesh is only noted by name here and looked
// up later by ResolveMeshType.
RMEntityMissileType::RMEntityMissileType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("mesh"))
        node->ReadClassAndType(mesh);
    const auto* game = dynamic_cast<RMApp*>(application);
    RMSoundDesigner* designer = game != nullptr ? game->GetSoundDesigner() : nullptr;
    if (designer == nullptr)
        return;
    // Each key is paired with the address of the link it fills. An absent key leaves the link
    // empty, which Bound later turns into null and so into silence; a name that matches no group
    // makes the construction fail instead.
    for (const auto& [key, link] : {std::pair{"impactgroundsound", &groundSound},
                                    std::pair{"impactbuildingsound", &buildingSound},
                                    std::pair{"deflectunitsound", &deflectSound}})
        if (std::string name; node->FirstChild(key) && node->ReadChildString(name))
        {
            *link = designer->FindSoundGroup(name);
            if (!link->IsValid())
                VX5_THROW(VX5Exception, VX5FormatString("Sound Group not found: %s", name.c_str()));
        }
}

// The missile's constructor calls back into ResolveMeshType, so making the first missile also
// settles the mesh.
VX5EntityBase* RMEntityMissileType::CreateEntity()
{
    return new (std::nothrow) RMEntityMissile(this);
}

bool RMEntityMissileType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

VX5EntityBaseType* RMEntityMissileType::ResolveMeshType()
{
    if (m_meshResolved)
        return meshType;
    // Set before the lookup, so a lookup that finds nothing is not repeated for each new missile;
    // the null result is kept as the answer.
    m_meshResolved = true;
    const VX5App* application = GetApplication();
    VX5EntityManager* manager = application != nullptr ? application->GetEntityManager() : nullptr;
    if (manager != nullptr && !mesh.typeName.empty())
        meshType = manager->FindType(mesh, VX5EntityBaseType::ClassId);
    return meshType;
}

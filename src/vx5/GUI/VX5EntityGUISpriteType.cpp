// VX5EntityGUISpriteType: construction, its class id test and the ratio of its sprite mesh.
#include "vx5/GUI/VX5EntityGUISpriteType.h"

#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/VX5App.h"

// Keeps the class and type name of a sprite mesh, left as default constructed without a node or
// the key. Each sprite made here builds its own mesh from them, while the aspect ratio comes from
// the mesh type, without making an entity.
VX5EntityGUISpriteType::VX5EntityGUISpriteType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
    if (node && node->FirstChild("meshent"))
        node->ReadClassAndType(m_mesh);
}

VX5EntityBase* VX5EntityGUISpriteType::CreateEntity()
{
    return new VX5EntityGUISprite(this);
}

bool VX5EntityGUISpriteType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}

float VX5EntityGUISpriteType::GetAspectRatio() const
{
    const VX5EntityManager* const entities = GetApplication() ? GetApplication()->GetEntityManager() : nullptr;
    if (!entities || m_mesh.typeName.empty())
        return 0.0f;
    const auto* const mesh =
        dynamic_cast<const VX5EntitySpriteMeshType*>(entities->FindType(m_mesh, VX5EntitySpriteMeshType::ClassId));
    // The cast gives null both for a type that was not found and for one of another class, so
    // either yields 0.
    return mesh ? mesh->GetAspectRatio() : 0.0f;
}

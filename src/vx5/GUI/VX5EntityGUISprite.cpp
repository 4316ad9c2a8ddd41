// VX5EntityGUISprite: its mesh, caching it each Think and drawing it over the window.
#include "vx5/GUI/VX5EntityGUISprite.h"

#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"

VX5EntityGUISprite::VX5EntityGUISprite(VX5EntityGUISpriteType* type) : VX5EntityGUIElement(type), m_spriteType(type)
{
    VX5EntityManager* const entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    const VX5EntitySpec& spec = type->GetMeshSpec();
    if (entities != nullptr && !(spec.className.empty() && spec.typeName.empty()))
        // AddEntity checks that the entity is a sprite mesh.
        m_mesh.reset(static_cast<VX5EntitySpriteMesh*>(
            entities->AddEntityFromSpec(spec, VX5EntitySpriteMeshType::ClassId)));
}

VX5EntityGUISprite::~VX5EntityGUISprite()
{
    // The mesh goes through its own destructor, which never raises: the refusal to destroy while
    // the tree draws belongs to the operation that destroys the window, before any destructor runs.
    delete m_mesh.release();
}

bool VX5EntityGUISprite::SetBoolProperty(uint32_t propertyId, bool value)
{
    if (propertyId == PropertyIgnored)
        return true;
    return VX5EntityGUIElement::SetBoolProperty(propertyId, value);
}

void VX5EntityGUISprite::Think(float frameTime)
{
    if (!m_mesh || !m_mesh->GetMeshType()->CacheShaderResources(false, m_spriteType->GetShader()))
        VX5_THROW(VX5Exception, "Couldn't create sprite mesh.");
    if (IsVisible())
        m_mesh->Think(frameTime);
    VX5EntityGUIElement::Think(frameTime);
}

bool VX5EntityGUISprite::Draw()
{
    if (IsVisible() && m_mesh && GetAlpha() > 0.0f)
        DrawMesh(*m_mesh);
    return true;
}

void VX5EntityGUISprite::SetMeshOffset(const VX5Vector& offset)
{
    if (m_mesh)
        m_mesh->SetOffset(offset.x, offset.y);
}

const float* VX5EntityGUISprite::GetMeshOffset() const
{
    return m_mesh ? m_mesh->GetSpriteType()->AccessOffset() : nullptr;
}

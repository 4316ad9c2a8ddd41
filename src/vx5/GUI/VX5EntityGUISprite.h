// VX5EntityGUISprite: a GUI element drawn as one sprite mesh entity.
#pragma once

#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"

#include <memory>

/*
 The sprite owns one sprite mesh made from its type's "meshent" when it is made (none for an
 empty specification). Each Think the mesh's type caches its shader resources for the element
 type's shader; a sprite without a mesh, or whose mesh cannot be cached, raises "Couldn't create
 sprite mesh.". While visible the mesh thinks; Draw places the mesh over the window and draws it
 with the element's parameters, Alpha and Tint through the type's or the default GUI shader.

 The mesh offset belongs to the mesh's type, which is shared: moving it moves every sprite of
 that mesh type. Main thread only.
*/
class VX5EntityGUISprite : public VX5EntityGUIElement
{
public:
    // Property id that the boolean setter accepts without storing anything.
    static constexpr uint32_t PropertyIgnored = 771;

    // Raises the entity manager's errors for a specification that names no sprite mesh.
    explicit VX5EntityGUISprite(VX5EntityGUISpriteType* type);
    ~VX5EntityGUISprite() override;

    VX5EntityGUISpriteType* GetType() const override { return m_spriteType; }
    bool SetBoolProperty(uint32_t propertyId, bool value) override;
    void Think(float frameTime) override;
    // Draws the mesh while visible with an alpha above 0; true.
    bool Draw() override;

    // Writes the offset of the mesh's type (the quad spans offset +- 0.5 in mesh space).
    virtual void SetMeshOffset(const VX5Vector& offset);
    // The offset of the mesh's type; null without a mesh.
    virtual const float* GetMeshOffset() const;

    VX5EntitySpriteMesh* GetMesh() const { return m_mesh.get(); }

private:
    struct MeshDeleter
    {
        void operator()(VX5EntityMesh* mesh) const { VX5EntityMesh::Destroy(mesh); }
    };

    VX5EntityGUISpriteType* m_spriteType;
    std::unique_ptr<VX5EntitySpriteMesh, MeshDeleter> m_mesh;
};

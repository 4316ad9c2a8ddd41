// VX5EntitySpriteMesh: one placed sprite: its world matrix sizes and places the type's unit quad.
#pragma once

#include "vx5/3d/VX5EntityMesh.h"

class VX5EntitySpriteMeshType;

/*
 The quad is 1 x 1 in its own space, so the world matrix's x scale is the sprite's width, its y
 scale its height and its translation where the quad's centre goes. Draw sets the world matrix,
 the shader's and the type's parameters (not the sprite's own), the quad's vertex format and
 chunk, and draws two triangles as a strip in each pass (or the one asked for). The type must be
 cached first (CacheShaderResources); before that Draw answers false.

 HitTest takes the GUI's window transform, whose y scale is negative (screen y grows downward):
 with a positive y scale nothing is inside. Main thread only.
*/
class VX5EntitySpriteMesh : public VX5EntityMesh
{
public:
    explicit VX5EntitySpriteMesh(VX5EntitySpriteMeshType* type);

    VX5EntitySpriteMeshType* GetSpriteType() const;

    // The type's aspect ratio.
    float GetScale() const override;
    bool Draw(VX5Shader* shader, int32_t pass) override;
    // point[0], point[1] inside the placed quad (edges included, the offset not counted); a NaN
    // anywhere misses. The flags are not looked at.
    bool HitTest(const float* point, uint32_t flags) override;
    // Writes the texture width into record[1] and its height into record[3]; the others stay.
    virtual bool GetTextureSize(float* record) const;
    // Sets the type's offset, shown at the next build of the quad; answers the type's offset.
    virtual float* SetOffset(float x, float y);
};

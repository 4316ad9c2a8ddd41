// VX5ShaderTextureParam: a shader's texture parameter, as far as expressions read it.
#pragma once

#include <cstdint>

#include "vx5/types/VX5ExpressionVarResolver.h"

// A texture parameter answers expression variables about its texture. This is the part of the
// parameter that expressions need: whether it has a texture and the texture's size in texels.
// The shader layer gives it its name, file name and texture resource.
class VX5ShaderTextureParam : public VX5ExpressionVarResolver
{
public:
    // Gives the parameter a texture of the given size in texels.
    void SetTexture(uint32_t width, uint32_t height);
    // Leaves the parameter without a texture.
    void ClearTexture();
    bool HasTexture() const { return m_hasTexture; }

    // In read mode with a texture: Aspect gives width / height (computed in double precision,
    // 0 when the width is 0), Width and Height the texel counts, each converted to the kind
    // asked for. Everything else, and any request without a variable, a slot or a texture,
    // answers 0.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;

private:
    bool m_hasTexture = false;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
};

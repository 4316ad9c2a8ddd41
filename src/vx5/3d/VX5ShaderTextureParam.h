// VX5ShaderTextureParam: a shader parameter naming a texture, and the texture size variables it answers.
#pragma once

#include <cstdint>
#include <string>

#include "vx5/3d/VX5ShaderParam.h"

// A texture parameter names its texture file and answers expression variables about its
// texture: whether it has one and the texture's size in texels. The texture itself (a counted
// device resource) comes with the resource layer; until then the parameter keeps the size only.
class VX5ShaderTextureParam final : public VX5ShaderParam
{
public:
    explicit VX5ShaderTextureParam(const std::string& name = std::string())
        : VX5ShaderParam(name, VX5ShaderParamType::Texture)
    {
    }

    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }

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
    std::string m_fileName;
    bool m_hasTexture = false;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
};

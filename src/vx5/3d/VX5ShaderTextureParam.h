// VX5ShaderTextureParam: a shader parameter naming a texture, holding a counted reference to it, and the
// texture size variables it answers.
#pragma once

#include <cstdint>
#include <string>

#include "vx5/3d/VX5ShaderParam.h"

class VX5App;
class VX5TextureResource;

// A texture parameter names its texture file (which may be empty) and holds one counted
// reference to a texture resource (or none); setting another texture releases the old one, and
// so does the destructor. It answers expression variables about its texture's size in texels.
class VX5ShaderTextureParam final : public VX5ShaderParam
{
public:
    static constexpr VX5ShaderParamType ParamType = VX5ShaderParamType::Texture;
    explicit VX5ShaderTextureParam(const std::string& name = std::string())
        : VX5ShaderParam(name, VX5ShaderParamType::Texture)
    {
    }
    ~VX5ShaderTextureParam() override;

    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }

    // Releases the old texture and takes a reference on the new one (none allowed).
    void SetTexture(VX5TextureResource* texture);
    // Takes over a reference the caller already holds (as the resource manager hands them out),
    // releasing the old texture.
    void AdoptTexture(VX5TextureResource* texture);
    VX5TextureResource* GetTexture() const { return m_texture; }
    bool HasTexture() const { return m_texture != nullptr; }
    // The texture made on the device: without one, the texture of the file name is got from the
    // application's resource manager first. Null when there is none or it cannot be made.
    VX5TextureResource* CacheTexture(VX5App* application);

    // In read mode with a texture on the device: Aspect gives width / height (computed in double
    // precision, 0 when the width is 0), Width and Height the texel counts, each converted to
    // the kind asked for. Everything else, and any request without a variable, a slot or a
    // texture, answers 0.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;

private:
    std::string m_fileName;
    VX5TextureResource* m_texture = nullptr;
};

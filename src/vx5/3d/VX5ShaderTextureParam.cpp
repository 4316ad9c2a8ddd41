// VX5ShaderTextureParam: the texture reference and the texture size variables.
#include "vx5/3d/VX5ShaderTextureParam.h"

#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

// Holds one counted reference to a texture, given directly or fetched by file name on first use,
// and answers expression variables about its size. Every change of the pointer goes through
// AdoptTexture, which releases the old reference; adopting null here gives up the last one.
VX5ShaderTextureParam::~VX5ShaderTextureParam()
{
    AdoptTexture(nullptr);
}

void VX5ShaderTextureParam::SetTexture(VX5TextureResource* texture)
{
    // Taken before AdoptTexture releases the old one, so setting the texture already held cannot
    // drop its count to zero.
    if (texture != nullptr)
        texture->AddRef();
    AdoptTexture(texture);
}

void VX5ShaderTextureParam::AdoptTexture(VX5TextureResource* texture)
{
    if (m_texture != nullptr)
        m_texture->Release();
    m_texture = texture;
}

VX5TextureResource* VX5ShaderTextureParam::CacheTexture(VX5App* application)
{
    VX5ResourceManager* resources = application != nullptr ? application->GetResourceManager() : nullptr;
    // Adopted without AddRef: the reference from GetTexture becomes this object's own. A null
    // result is asked for again next time.
    if (m_texture == nullptr && !m_fileName.empty() && resources != nullptr)
        AdoptTexture(resources->GetTexture(m_fileName, 0));
    if (m_texture == nullptr || !m_texture->Cache())
        return nullptr;
    return m_texture;
}

uint32_t VX5ShaderTextureParam::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                                uint32_t mode)
{
    // Sizes can only be read, and asking does not load the texture.
    if (variable == nullptr || value == nullptr || m_texture == nullptr ||
        m_texture->GetTexture() == nullptr || mode != ModeRead)
        return 0;
    const uint32_t width = m_texture->GetTexture()->GetWidth();
    const uint32_t height = m_texture->GetTexture()->GetHeight();
    switch (variable->GetBuiltInId())
    {
    case VX5ExpressionVar::Aspect:
    {
        // Divided as doubles, since 256 by 512 in integers would give 0 and not 0.5.
        const double aspect = width == 0 ? 0.0 : static_cast<double>(width) / static_cast<double>(height);
        const float result = static_cast<float>(aspect);
        return ConvertValue(value, kind, &result, VX5ValueKindFloat) != 0 ? 1 : 0;
    }
    case VX5ExpressionVar::Width:
        return ConvertValue(value, kind, &width, VX5ValueKindUInt) != 0 ? 1 : 0;
    case VX5ExpressionVar::Height:
        return ConvertValue(value, kind, &height, VX5ValueKindUInt) != 0 ? 1 : 0;
    default:
        return 0;
    }
}

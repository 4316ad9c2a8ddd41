// VX5VBResource: the description of vertex buffers and their cached stream binding.
#include "vx5/Resources/VX5VBResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <vector>

std::string VX5VBResource::GetDescription() const
{
    return VX5FormatString(", Bytes: %d", static_cast<int32_t>(m_size));
}

bool VX5VBResource::BindStream(const std::shared_ptr<PlatformGraphicsVertexBuffer>& buffer, uint32_t offset,
                               uint32_t fvf, uint32_t id, uint32_t stream, uint32_t stride)
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (stride == 0 && fvf != 0)
        stride = VX5ResourceManager::GetFVFVertexSize(fvf);
    VX5ShaderManager* shaders = VX5ResourceManager::GetShaderManager();
    std::vector<uint32_t>* ids = shaders != nullptr ? &shaders->AccessStreamSourceIds() : nullptr;
    // Only the id is compared, not offset or stride, so an id has to stand for one buffer, range
    // and stride for as long as it is in the cache.
    if (ids != nullptr && stream < ids->size() && (*ids)[stream] == id)
        return true;
    if (!PlatformSucceeded(device->SetStreamSource(stream, buffer, offset, stride)))
        return false;
    if (ids != nullptr)
    {
        // Streams above this one were bound for the previous layout: forgotten.
        ids->resize(size_t{stream} + 1, 0);
        (*ids)[stream] = id;
    }
    return true;
}

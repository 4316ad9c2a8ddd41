// VX5IBResource: the description of index buffers and their cached binding.
#include "vx5/Resources/VX5IBResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

// Describes index buffers by their count and binds them to the device, leaving out the device call
// when the shader manager already records the same id.
std::string VX5IBResource::GetDescription() const
{
    return VX5FormatString(", Indices: %d", static_cast<int32_t>(m_count));
}

bool VX5IBResource::BindIndices(const std::shared_ptr<PlatformGraphicsIndexBuffer>& buffer, uint32_t id)
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    VX5ShaderManager* shaders = VX5ResourceManager::GetShaderManager();
    // Without a shader manager nothing is remembered, and the buffer is set at every call.
    if (shaders != nullptr && shaders->GetCurrentIndexBufferId() == id)
        return true;
    if (!PlatformSucceeded(device->SetIndices(buffer)))
        return false;
    // Recorded only once the device has accepted the buffer; recording it earlier would make the
    // next call skip a binding that never took place.
    if (shaders != nullptr)
        shaders->SetCurrentIndexBufferId(id);
    return true;
}

// VX5ShaderManager: the device-state caches (render, sampler and texture-stage states, textures,
// programs) and the constant uploads of passes.
#include "vx5/3d/VX5ShaderManager.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5ShaderConstant.h"
#include "vx5/3d/VX5ShaderFloatParam.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"

#include <algorithm>
#include <array>

// Changes device state through caches of what the device last accepted, and uploads pass constants
// from the registry's parameters. A state setter skips the device when the cache already holds the
// value and stores a new value only after the device took it, so a failed call is tried again next
// time. Constants look their parameter up by name and keep the pointer; uploads through a constant
// table also compare change counts to skip values already sent. The caches match the device only
// as long as device state is not changed behind their back.
bool VX5ShaderManager::SetRenderState(uint32_t state, uint32_t value)
{
    if (state >= RenderStateCount)
        return false;
    if (m_renderStates.Holds(state, value))
        return true;
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr ||
        !PlatformSucceeded(device->SetRenderState(static_cast<PlatformRenderState>(state), value)))
        return false;
    m_renderStates.Store(state, value);
    return true;
}

bool VX5ShaderManager::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value)
{
    // Both numbers are checked before they index the caches. Each sampler has its own cache, so
    // the same type and value on sampler 0 and sampler 1 take two device calls.
    if (sampler >= SamplerCount || type >= SamplerStateCount)
        return false;
    if (m_samplerStates[sampler].Holds(type, value))
        return true;
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr ||
        !PlatformSucceeded(device->SetSamplerState(sampler, static_cast<PlatformSamplerState>(type), value)))
        return false;
    m_samplerStates[sampler].Store(type, value);
    return true;
}

bool VX5ShaderManager::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value)
{
    if (stage >= StageCount || type >= StageStateCount)
        return false;
    if (m_stageStates[stage].Holds(type, value))
        return true;
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr || !PlatformSucceeded(device->SetTextureStageState(
                                 stage, static_cast<PlatformTextureStageState>(type), value)))
        return false;
    m_stageStates[stage].Store(type, value);
    return true;
}

bool VX5ShaderManager::SetTexture(uint32_t stage, const std::shared_ptr<PlatformGraphicsTexture>& texture)
{
    if (stage >= TextureStageCount)
        return false;
    // Compares which texture it is, not its contents. Clearing a stage that is already empty also
    // ends here, without a device.
    if (m_textures[stage] == texture)
        return true;
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr || !PlatformSucceeded(device->SetTexture(stage, texture)))
        return false;
    // The cache shares ownership, so a bound texture stays alive until it is replaced or unbound.
    m_textures[stage] = texture;
    return true;
}

// Clears the texture from the stages that hold it, since one texture may sit on several. If the
// device refuses, the stages before that one are already cleared and the rest keep it.
bool VX5ShaderManager::UnbindTexture(const std::shared_ptr<PlatformGraphicsTexture>& texture)
{
    // Null would otherwise match the empty stages below and cause needless device calls.
    if (texture == nullptr)
        return true;
    for (uint32_t stage = 0; stage < TextureStageCount; ++stage)
    {
        if (m_textures[stage] != texture)
            continue;
        PlatformGraphicsDevice* device = GetDevice();
        if (device == nullptr || !PlatformSucceeded(device->SetTexture(stage, nullptr)))
            return false;
        m_textures[stage].reset();
    }
    return true;
}

// Answers true only when the program really changed: false means either that it was already
// current or that the device refused it. SetPixelShader answers the same way.
bool VX5ShaderManager::SetVertexShader(const std::shared_ptr<PlatformGraphicsShader>& shader)
{
    if (shader == m_currentVertexShader)
        return false;
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr || !PlatformSucceeded(device->SetVertexShader(shader)))
        return false;
    m_currentVertexShader = shader;
    ResetParamCounters();
    return true;
}

bool VX5ShaderManager::SetPixelShader(const std::shared_ptr<PlatformGraphicsShader>& shader)
{
    if (shader == m_currentPixelShader)
        return false;
    PlatformGraphicsDevice* device = GetDevice();
    if (device == nullptr || !PlatformSucceeded(device->SetPixelShader(shader)))
        return false;
    m_currentPixelShader = shader;
    ResetParamCounters();
    return true;
}

bool VX5ShaderManager::SetVertexShaderConstant(VX5ShaderConstant& constant)
{
    return UploadRegisters(constant, true);
}

bool VX5ShaderManager::SetPixelShaderConstant(VX5ShaderConstant& constant)
{
    return UploadRegisters(constant, false);
}

namespace
{
// The count is in registers of four floats, so values must hold four times as many: a count of 3
// reads 12 floats.
PlatformResult UploadFloats(PlatformGraphicsDevice& device, bool vertex, uint32_t start, const float* values,
                            uint32_t count)
{
    return vertex ? device.SetVertexShaderConstantF(start, values, count)
                  : device.SetPixelShaderConstantF(start, values, count);
}
} // namespace

// Sends the value on each call without looking at change counts, to the register named by the
// constant itself. Only vectors with a count of 1 and matrices with a count of up to 4 are
// handled; other parameters answer false.
bool VX5ShaderManager::UploadRegisters(VX5ShaderConstant& constant, bool vertex)
{
    // A parameter not found stays null and is looked up again next time, so one registered later
    // is still picked up.
    if (constant.param == nullptr)
        constant.param = m_params.Find(constant.name);
    PlatformGraphicsDevice* device = GetDevice();
    if (constant.param == nullptr || device == nullptr)
        return false;
    if (auto* vector = dynamic_cast<VX5ShaderVectorParam*>(constant.param);
        vector != nullptr && constant.count == 1)
        return PlatformSucceeded(
            UploadFloats(*device, vertex, constant.registerIndex, vector->GetValue().data(), 1));
    // The limit keeps the read inside the sixteen floats; a count of 3 sends the first three rows.
    if (auto* matrix = dynamic_cast<VX5ShaderMatrixParam*>(constant.param);
        matrix != nullptr && constant.count <= 4)
        return PlatformSucceeded(
            UploadFloats(*device, vertex, constant.registerIndex, matrix->GetValue().data(), constant.count));
    return false;
}

bool VX5ShaderManager::SetShaderConstantFromTable(VX5ShaderConstant& constant,
                                                  const PlatformShaderConstantTable& table, bool vertex)
{
    if (constant.param == nullptr)
        constant.param = m_params.Find(constant.name);
    if (constant.param == nullptr)
        return false;
    // An unchanged value counts as success and skips both the table search and the device.
    if (constant.lastUploadedCount == constant.param->GetChangeCount())
        return true;
    const std::vector<PlatformShaderConstant>& entries = table.GetConstants();
    // The handle is the table position plus one, with 0 meaning not found yet: an entry at
    // position 2 gets handle 3 and is read back as entries[2].
    if (constant.handle == 0)
    {
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [&](const PlatformShaderConstant& entry) { return entry.name == constant.name; });
        if (found != entries.end())
            constant.handle = static_cast<uint32_t>(found - entries.begin()) + 1;
    }
    PlatformGraphicsDevice* device = GetDevice();
    // The handle outlives the call, so it is checked against the size of the table passed this
    // time.
    if (constant.handle == 0 || constant.handle > entries.size() || device == nullptr)
        return false;
    const PlatformShaderConstant& entry = entries[constant.handle - 1];
    if (entry.registerSet != PlatformShaderRegisterSet::Float4 || entry.registerCount == 0)
        return false;

    // A matrix goes up transposed: the program's column-major matrix then holds the stored rows in
    // its registers, one row a register, as many as the program declares.
    std::array<float, 16> values{};
    // Floats and vectors fill one register; a single float goes into its first component and the
    // other three stay zero.
    uint32_t registers = 1;
    if (auto* single = dynamic_cast<VX5ShaderFloatParam*>(constant.param))
        values[0] = single->GetValue();
    else if (auto* vector = dynamic_cast<VX5ShaderVectorParam*>(constant.param))
        std::copy(vector->GetValue().begin(), vector->GetValue().end(), values.begin());
    else if (auto* matrix = dynamic_cast<VX5ShaderMatrixParam*>(constant.param);
             matrix != nullptr && constant.count <= 4)
    {
        values = matrix->GetValue();
        // The entry has at least one register by now, so this gives 1 to 4: a program that
        // declares three receives the first 12 floats.
        registers = std::min<uint32_t>(4, entry.registerCount);
    }
    else
        return false;
    if (!PlatformSucceeded(UploadFloats(*device, vertex, entry.registerIndex, values.data(), registers)))
        return false;
    // Recorded only after the device accepted the values, so a failed upload is repeated on the
    // next call.
    constant.lastUploadedCount = constant.param->GetChangeCount();
    return true;
}

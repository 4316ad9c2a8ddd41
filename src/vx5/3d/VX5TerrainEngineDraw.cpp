// VX5TerrainEngine: the layered draw of the visible patches and the plain draw through a caller's shader.
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderConstant.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainTextureSlot.h"
#include "vx5/Resources/VX5IBResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "platform/PlatformGraphicsDevice.h"

// The pass's constants of the terrain parameters, each null when the pass has none; a parameter
// may feed the vertex program, the pixel program or both.
struct VX5TerrainPassConstants
{
    struct Pair
    {
        VX5ShaderConstant* vertex = nullptr;
        VX5ShaderConstant* pixel = nullptr;
    };
    Pair offsets1;
    Pair offsets2;
    Pair scale;
    Pair slots;
    Pair patchOffsets;

    // A parameter the pass lacks gives null on that side, which Commit skips. Draw does these
    // lookups once per pass, ahead of the patch and layer loops.
    static Pair Find(VX5ShaderPass& pass, uint32_t id)
    {
        return Pair{pass.FindConstantForParam(id), pass.FindPixelConstantForParam(id)};
    }
    // Hands the shader manager's current value to the pass, so it has to follow the manager's
    // SetVectorParam and come before the draw call that relies on it.
    static void Commit(VX5ShaderPass& pass, const Pair& pair)
    {
        if (pair.vertex != nullptr)
            pass.SetConstants(*pair.vertex);
        if (pair.pixel != nullptr)
            pass.SetPixelConstants(*pair.pixel);
    }
};

namespace
{
// Null without an owner, a display or a device. Both draws test this first, which lets them use
// m_owner afterwards and lets DrawLayer use the device without asking again.
PlatformGraphicsDevice* DeviceOf(VX5App* owner)
{
    if (owner == nullptr || owner->GetDisplay() == nullptr)
        return nullptr;
    return owner->GetDisplay()->GetDevice();
}
} // namespace

// Both draws ask this before BindDeviceObjects, so a patch with nothing to draw is not bound. With
// DrawSlotZeroOnly set, patches whose type has no layer 0 are dropped as well.
bool VX5TerrainEngine::SkipPatch(const VX5EntityTerrainPatch& patch, uint32_t flags)
{
    if (patch.GetVertexCount() == 0 || patch.GetIndexCount() == 0)
        return true;
    return (flags & DrawSlotZeroOnly) != 0 && !patch.GetType()->HasLayer(0);
}

void VX5TerrainEngine::DrawLayer(VX5EntityTerrainPatch& patch, uint32_t layer, VX5ShaderPass& pass,
                                 const VX5TerrainPassConstants& constants)
{
    // The range test below adds in 64 bits so that large counts can't wrap and pass. A layer
    // starting at index 90 with 4 triangles ends at 102, so a patch of 96 indices skips it.
    const VX5TerrainPatchLayer& record = patch.GetLayers()[layer];
    // Init refused layers that run past the patch's indices; a later edit may not add one.
    if (record.primitiveCount == 0 ||
        static_cast<uint64_t>(record.startIndex) + 3ull * record.primitiveCount > patch.GetIndexCount())
        return;
    // The arrays below have room for four slots, so this test has to stand before the loop that
    // fills them.
    if (m_grid.slotsPerLayer > 4)
        VX5_THROW(VX5Exception, L"Terrain engine does not currently support more than 4 texture slots.");
    VX5ShaderManager* manager = m_owner->GetShaderManager();
    float offsets[8] = {};
    // Places the loop leaves out keep -1, which no slot number can equal, since the numbers are
    // unsigned bytes.
    float slots[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    float scale[4] = {};
    for (uint32_t k = 0; k < m_grid.slotsPerLayer && k < record.slots.size(); ++k)
    {
        const uint8_t number = record.slots[k];
        // Zero in the first place means texture slot 0; in the later places it marks an unused
        // entry.
        if (k != 0 && number == 0)
            continue;
        // Init refused maps whose layers name slots beyond the list; editing keeps to 4-bit
        // splat values, so a number beyond it is left out rather than read.
        const VX5TerrainTextureSlot* slot = GetTextureSlot(number);
        if (slot == nullptr)
            continue;
        slots[k] = static_cast<float>(number);
        const VX5Vector offset = slot->GetAtlasOffset();
        // Two floats per slot: k = 0 and 1 fill the first offsets vector, k = 2 and 3 the second,
        // which starts at offsets + 4.
        offsets[k * 2] = offset.x;
        offsets[k * 2 + 1] = offset.y;
        scale[k] = slot->scale;
        // Stage 0 holds the colour map set by Draw, so place k goes to stage k + 1.
        if (slot->texture && slot->texture->IsCached())
            manager->SetTexture(k + 1, slot->texture->GetTexture());
    }
    manager->SetVectorParam(VX5ShaderParamTerrainTextureOffsets1, offsets);
    manager->SetVectorParam(VX5ShaderParamTerrainTextureOffsets2, offsets + 4);
    manager->SetVectorParam(VX5ShaderParamTerrainTextureScale, scale);
    manager->SetVectorParam(VX5ShaderParamTerrainTextureSlots, slots);
    VX5TerrainPassConstants::Commit(pass, constants.offsets1);
    VX5TerrainPassConstants::Commit(pass, constants.offsets2);
    VX5TerrainPassConstants::Commit(pass, constants.scale);
    VX5TerrainPassConstants::Commit(pass, constants.slots);
    // The layer's start counts from the patch's own first index, so the patch's base offset in the
    // index buffer is added: base 600 and start 90 begin at 690.
    DeviceOf(m_owner)->DrawIndexedPrimitive(PlatformPrimitiveType::TriangleList, 0, 0, patch.GetVertexCount(),
                                            patch.GetIndexBuffer()->GetBaseOffset() + record.startIndex,
                                            record.primitiveCount);
}

// Goes through the whole visible list once per pass, layer by layer within a patch. False means
// the device or shader setup failed; true is returned even when no patch was drawn.
bool VX5TerrainEngine::Draw(VX5Shader* shader, uint32_t flags)
{
    if (DeviceOf(m_owner) == nullptr || m_owner->GetShaderManager() == nullptr)
        return false;
    VX5Shader* used = shader != nullptr ? shader : m_defaultShader;
    if (used == nullptr || !used->SelectMethod())
        return false;
    VX5ShaderManager* manager = m_owner->GetShaderManager();
    manager->SetParams(used->GetParams());
    if (!used->ApplyVertexDeclaration())
        return false;
    for (size_t index = 0; index < used->GetPassCount(); ++index)
    {
        VX5ShaderPass* pass = used->GetPass(index);
        // A pass whose states can't be applied is left out without calling End, and the remaining
        // passes still run.
        if (pass == nullptr || !pass->ApplyRenderStates())
            continue;
        VX5TerrainPassConstants constants;
        constants.offsets1 = VX5TerrainPassConstants::Find(*pass, VX5ShaderParamTerrainTextureOffsets1);
        constants.offsets2 = VX5TerrainPassConstants::Find(*pass, VX5ShaderParamTerrainTextureOffsets2);
        constants.scale = VX5TerrainPassConstants::Find(*pass, VX5ShaderParamTerrainTextureScale);
        constants.slots = VX5TerrainPassConstants::Find(*pass, VX5ShaderParamTerrainTextureSlots);
        constants.patchOffsets = VX5TerrainPassConstants::Find(*pass, VX5ShaderParamTerrainPatchOffsets);
        manager->SetTexture(0, m_colourMap ? m_colourMap->GetTexture() : nullptr);
        for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
        {
            VX5EntityTerrainPatch& patch = *m_visible[slot];
            if (SkipPatch(patch, flags) || !patch.BindDeviceObjects(*used))
                continue;
            // Patch 3 with a U size of 32 gives 96. The offsets hold for the whole patch, so they
            // are committed once, before its layers.
            const float patchOffsets[4] = {static_cast<float>(patch.GetPatchX()) * GetPatchSizeU(),
                                           static_cast<float>(patch.GetPatchY()) * GetPatchSizeV(), 0.0f, 0.0f};
            manager->SetVectorParam(VX5ShaderParamTerrainPatchOffsets, patchOffsets);
            VX5TerrainPassConstants::Commit(*pass, constants.patchOffsets);
            for (int32_t layer = 0; layer < patch.GetLayerCount(); ++layer)
                DrawLayer(patch, static_cast<uint32_t>(layer), *pass, constants);
        }
        pass->End();
    }
    return true;
}

// Sets no terrain parameters or textures and ignores the layers: each visible patch goes out as
// one draw per pass, with a third of its index count as the triangle count.
bool VX5TerrainEngine::DrawWithShader(VX5Shader* shader, uint32_t flags)
{
    PlatformGraphicsDevice* device = DeviceOf(m_owner);
    if (device == nullptr || m_owner->GetShaderManager() == nullptr)
        return false;
    VX5Shader* used = shader != nullptr ? shader : m_defaultShader;
    if (used == nullptr || !used->SelectMethod() || !used->ApplyVertexDeclaration())
        return false;
    for (size_t index = 0; index < used->GetPassCount(); ++index)
    {
        VX5ShaderPass* pass = used->GetPass(index);
        if (pass == nullptr || !pass->ApplyRenderStates())
            continue;
        for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
        {
            VX5EntityTerrainPatch& patch = *m_visible[slot];
            if (SkipPatch(patch, flags) || !patch.BindDeviceObjects(*used))
                continue;
            device->DrawIndexedPrimitive(PlatformPrimitiveType::TriangleList, 0, 0, patch.GetVertexCount(),
                                         patch.GetIndexBuffer()->GetBaseOffset(), patch.GetIndexCount() / 3);
        }
        pass->End();
    }
    return true;
}

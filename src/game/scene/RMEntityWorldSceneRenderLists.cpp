// RMEntityWorldScene: filing render objects into the fifty per-shader render lists.
#include "game/scene/RMEntityWorldScene.h"

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"

// Picks out the unit lists, slots 0 to 3 and 5, whose objects are filed through InsertUnit with
// the pose reader while the others use the plain Insert.
bool RMEntityWorldScene::IsUnitSlot(uint32_t slot)
{
    return slot <= 3 || slot == 5;
}

void RMEntityWorldScene::AddRenderObject(uint32_t slot, uintptr_t key1, uintptr_t key2, RenderCallback callback,
                                         void* a, VX5EntityMesh* b, const RenderRecord& c, uint32_t passMask)
{
    // An object without a mesh or with a slot out of range is dropped silently. A slot without a
    // shader still files its object; only the vertex stream request is left out.
    if (b == nullptr || slot >= ShaderSlotCount)
        return;
    VX5Shader* shader = shaders[slot];
    if (VX5EntityMeshType* type = b->GetMeshType(); type != nullptr && shader != nullptr)
        type->RequestVertexStream(false, shader);
    const RenderObject object{shader, key1, key2, callback, a, b, c, passMask};
    if (IsUnitSlot(slot))
        renderLists[slot].InsertUnit(object, unitPoseReader);
    else
        renderLists[slot].Insert(object);
}

void RMEntityWorldScene::ClearRenderLists()
{
    for (RenderList& list : renderLists)
        list.Clear();
    markerRecords.Clear();
}

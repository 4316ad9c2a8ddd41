// RMGroundCoverListing: the frame's visible ground cover, per type, in the world scene's two buffers.
#include "game/scene/RMGroundCoverListing.h"

#include "game/scene/RMGroundCoverType.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

// Tracks which placed patches are visible, using two sets of lists that swap roles each frame. A
// frame calls Begin, then ListPatch for its terrain patches, then End; the visible flags set in
// between tell End which of last frame's instances may keep their bones. The lists hold plain
// pointers and own nothing.
void RMGroundCoverListing::Clear(Lists& lists)
{
    for (std::vector<RMGroundCoverInstance*>& list : lists)
        list.clear();
}

void RMGroundCoverListing::Begin()
{
    // m_buffer still names last frame's lists here, so the flags must be cleared before the flip.
    for (uint32_t type = 0; type < TypeLimit; ++type)
        for (RMGroundCoverInstance* instance : List(m_lists, type, m_buffer))
            instance->visible = false;
    m_buffer ^= 1;
}

void RMGroundCoverListing::ListPatch(RMWorldPatch& patch, const VX5Vector3D& camera, const Types& types,
                                     float bias)
{
    const float dx = (static_cast<float>(patch.GetColumn()) + 0.5f) * PatchSide - camera.x;
    const float dz = (static_cast<float>(patch.GetRow()) + 0.5f) * PatchSide - camera.z;
    // Height counts from ground level 0, and one distance serves all instances of the terrain
    // patch.
    const float distanceSquared = dx * dx + camera.y * camera.y + dz * dz;
    for (RMWorldPatch::GroundCoverBlock& block : patch.GetGroundCover())
        for (RMGroundCoverInstance& instance : block.instances)
        {
            const uint32_t index = instance.typeIndex;
            if (index >= types.size())
                VX5_THROW(VX5Exception,
                          VX5FormatString("Groundcover layer index exceeds ground cover type array. (Index: %d)",
                                          static_cast<int>(index)));
            // Without this limit, type 32 in buffer 0 would land in the list of type 0 in buffer
            // 1.
            if (index >= TypeLimit)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Groundcover layer index exceeds max ground cover types. (Index: %d)",
                                          static_cast<int>(index)));
            const RMGroundCoverType& type = *types[index];
            if (!type.enabled)
                continue;
            float reach = type.maxFadeEnd + RMGroundCoverType::ReachMargin + bias;
            // A strongly negative bias can push the reach below 0, and squaring would make it
            // positive again: -20 would pass distances up to 20.
            if (reach <= 0.0f)
                reach = 0.0f;
            if (reach * reach < distanceSquared)
                continue;
            instance.visible = true;
            List(m_lists, index, m_buffer).push_back(&instance);
        }
}

void RMGroundCoverListing::End()
{
    for (uint32_t type = 0; type < TypeLimit; ++type)
    {
        // The lists filled by the previous frame; an instance listed again has its flag set and
        // keeps its bones.
        std::vector<RMGroundCoverInstance*>& previous = List(m_lists, type, m_buffer ^ 1);
        for (RMGroundCoverInstance* instance : previous)
            if (!instance->visible)
            {
                instance->bones.clear();
                // clear alone keeps the capacity; this asks for the memory back. Resetting
                // bonesComputed marks the bones as due for computing again.
                instance->bones.shrink_to_fit();
                instance->bonesComputed = false;
            }
        // Leaves this buffer empty for the next Begin, which makes it current.
        previous.clear();
    }
}

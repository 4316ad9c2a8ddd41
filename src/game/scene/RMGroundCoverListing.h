// RMGroundCoverListing: the frame's visible ground cover, per type, in the world scene's two buffers.
#pragma once

#include "game/scene/RMGroundCoverInstance.h"
#include "vx5/types/VX5Vector3D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class RMGroundCoverType;
class RMWorldPatch;

/*
 Each ground-cover type has two lists of placed patches: the one being filled this frame and last
 frame's. A frame begins by clearing the visible flags of last frame's instances and flipping the
 buffers, lists the ground cover of each visible terrain patch within its type's reach of the
 camera, and ends by letting go of the bones of every instance that last frame drew and this frame
 did not, one frame after it left, then emptying last frame's lists. The lists point into the
 world patches: they must be emptied (Clear) whenever the game's patches go.
*/
class RMGroundCoverListing
{
public:
    static constexpr uint32_t TypeLimit = 32;
    // The side of a terrain patch, in world units.
    static constexpr float PatchSide = 11.52f;
    using Lists = std::array<std::vector<RMGroundCoverInstance*>, 2 * TypeLimit>;
    using Types = std::vector<std::unique_ptr<RMGroundCoverType>>;

    // Works on the scene's lists and buffer index, which it flips.
    RMGroundCoverListing(Lists& lists, uint32_t& buffer) : m_lists(lists), m_buffer(buffer) {}

    static std::vector<RMGroundCoverInstance*>& List(Lists& lists, uint32_t type, uint32_t buffer)
    {
        return lists[(buffer & 1) * TypeLimit + type];
    }
    // Empties both buffers without touching the instances, which may be gone.
    static void Clear(Lists& lists);

    // Clears the visible flag of last frame's instances and makes the other (empty) buffer current.
    void Begin();
    // Lists the patch's instances of enabled types whose reach (the type's farthest fade end, a
    // patch, 2 and the level-of-detail bias; none when that is not above 0) holds the camera's
    // distance to the patch centre. Raises for a type index past the loaded types or past 31.
    void ListPatch(RMWorldPatch& patch, const VX5Vector3D& camera, const Types& types, float bias);
    // Lets go of the bones of last frame's instances not listed again, and empties last frame's lists.
    void End();

private:
    Lists& m_lists;
    uint32_t& m_buffer;
};

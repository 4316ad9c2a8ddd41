// VX5ObjectMeshLayer: one layer of an object mesh: a run of its normal faces and a run of its shadow
// faces that an entity can draw on their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

/*
 A plain record owned by its object mesh type. The positions count indices (three a face) into
 the type's index array; the loader checks that both runs lie inside it. The fifth and sixth
 values are carried through reading and writing and used by nothing. The bounds cache (minimum x,
 maximum x, minimum y, maximum y, minimum z, maximum z) is made on the first cached request.
*/
struct VX5ObjectMeshLayer
{
    int32_t firstIndex = 0;
    int32_t faceCount = 0;
    int32_t firstShadowIndex = 0;
    int32_t shadowFaceCount = 0;
    int32_t extra[2] = {0, 0};
    std::unique_ptr<std::array<float, 6>> bounds;
};

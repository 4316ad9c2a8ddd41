// VX5MeshNormals: face and vertex normals of an indexed triangle mesh, the utilities the mesh family offers.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <span>
#include <vector>

/*
 Positions are three floats a vertex, indices three a face (i0, i1, i2). Both routines check
 every index against what they were given: a face or index past the lists answers false and
 leaves the output as it was.
*/

// normals = one vector a face, normalise((p[i2] - p[i1]) x (p[i0] - p[i1])), a degenerate face
// giving zero. Null positions or indices answer false; a face count of 0 answers true without
// touching normals.
bool VX5ComputeFaceNormals(std::vector<VX5Vector3D>& normals, std::span<const float> positions,
                           std::span<const uint32_t> indices, uint32_t faceCount);

// normals = one vector a vertex: the normalised sum of the normals of the faces that use it, each
// distinct normal value counted once (in index order); zero for a vertex no face uses. A vertex or
// face count of 0 answers true at once; null face normals or indices answer false.
bool VX5ComputeVertexNormals(std::vector<VX5Vector3D>& normals, std::span<const VX5Vector3D> faceNormals,
                             std::span<const uint32_t> indices, uint32_t vertexCount, uint32_t faceCount);

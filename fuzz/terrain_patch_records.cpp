// Fuzz target: any bytes read as a terrain patch type record and a patch record of a small grid either
// are refused with VX5Exception or give samples and a mesh that draw-prepare, pick, rebuild and write
// back to the bytes they came from.
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/VX5Exception.h"
#include "FuzzBuffer.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
// The bytes a buffer holds up to its position.
bool SameBytes(VX5Buffer& a, VX5Buffer& b)
{
    return a.Tell() == b.Tell() && (a.Tell() == 0 || std::memcmp(a.GetData(), b.GetData(), a.Tell()) == 0);
}
} // namespace

// Byte 0 picks the grid (bits 0-1 W, bits 2-3 H from 2, 3, 5, 9; bit 4 8-bit samples) and the
// format version (bits 5-7); byte 1 bit 0 skips the normals; the records follow.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1 << 20)
        return 0;
    static const uint32_t sides[4] = {2, 3, 5, 9};
    static const uint32_t versions[8] = {13, 16, 34, 35, 36, 37, 50, 60};
    VX5TerrainPatchGrid grid;
    grid.width = sides[data[0] & 3];
    grid.height = sides[(data[0] >> 2) & 3];
    grid.bitsPerSample = (data[0] & 0x10) != 0 ? 8 : 16;
    const uint32_t version = versions[data[0] >> 5];
    const bool skipNormals = (data[1] & 1) != 0;

    VX5EntityTerrainPatchType type(nullptr, nullptr);
    type.SetGrid(grid);
    VX5EntityTerrainPatch patch(&type);
    const std::unique_ptr<VX5Buffer> in = BufferOf(data + 2, size - 2);
    try
    {
        type.Read(*in, skipNormals, version);
        patch.Read(*in, version);
    }
    catch (const VX5Exception&)
    {
        return 0; // refused as damaged
    }

    // What the game and the editor do with a patch must not fault or hang.
    patch.BuildVertexStreams();
    VX5Vector3D hit;
    patch.IntersectRay(VX5Vector3D(5.0f, 100.0f, 5.0f), VX5Vector3D(0.1f, -1.0f, 0.2f), hit);
    const auto patchRecord = std::make_unique<VX5Buffer>(nullptr);
    patch.Write(*patchRecord);
    VX5EntityTerrainPatch copy(&type);
    const std::unique_ptr<VX5Buffer> again = BufferOf(patchRecord->GetData(), patchRecord->Tell());
    copy.Read(*again, version);
    VX5Buffer rewritten(nullptr);
    copy.Write(rewritten);
    if (!SameBytes(*patchRecord, rewritten))
        __builtin_trap();

    // A type record written out reads back to the same record (the first write may differ from
    // the input in bits the reader does not keep, such as a spare splat nibble).
    VX5Buffer typeRecord(nullptr);
    if (type.Write(typeRecord, skipNormals))
    {
        VX5EntityTerrainPatchType typeCopy(nullptr, nullptr);
        typeCopy.SetGrid(grid);
        const std::unique_ptr<VX5Buffer> typeAgain = BufferOf(typeRecord.GetData(), typeRecord.Tell());
        typeCopy.Read(*typeAgain, skipNormals, 60);
        VX5Buffer typeRewritten(nullptr);
        if (!typeCopy.Write(typeRewritten, skipNormals) || !SameBytes(typeRecord, typeRewritten))
            __builtin_trap();
    }

    patch.ResetTrees(false);
    patch.Tessellate();
    patch.BuildMesh();
    patch.IntersectRay(VX5Vector3D(5.0f, 100.0f, 5.0f), VX5Vector3D(0.0f, -1.0f, 0.0f), hit);
    return 0;
}

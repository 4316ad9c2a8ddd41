// Fuzz target: any bytes read as a small map's terrain (grid, texture slots, texture rules, lighting,
// patch type and patch records) are refused with VX5Exception or give an engine whose queries (the
// season's light, heights, the visible-patch choice and both ray picks, with a camera and rays from the
// same bytes) neither fault nor hang.
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"
#include "FuzzBuffer.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// A float of the input, or 0 past its end.
float NextFloat(VX5File& in)
{
    const float value = in.ReadFloat();
    return in.GetState() == VX5File::StateOk ? value : 0.0f;
}

// Reads the map into the engine; the types are kept in types, which outlive the engine's patches.
void ReadMap(VX5File& in, VX5TerrainEngine& engine, std::vector<std::unique_ptr<VX5EntityTerrainPatchType>>& types)
{
    const uint32_t samples = 2 + in.ReadUInt8() % 16;
    engine.SetBitsPerSample((in.ReadUInt8() & 1) != 0 ? 8 : 16);
    engine.SetGrid(samples, samples, 1.0f + static_cast<float>(in.ReadUInt8()));
    engine.ResetExtents();
    const uint32_t version = 40 + in.ReadUInt8() % 20;
    for (uint32_t slots = in.ReadUInt8() % 5; slots > 0; --slots)
        engine.ReadTextureSlot(in, version, nullptr);
    for (uint32_t rules = in.ReadUInt8() % 3; rules > 0; --rules)
        engine.ReadTextureRule(in, version);
    engine.ReadLighting(in, in.ReadUInt8() % 6);
    for (uint32_t patches = in.ReadUInt8() % 5; patches > 0; --patches)
    {
        const uint32_t px = in.ReadUInt8() % 3;
        const uint32_t py = in.ReadUInt8() % 3;
        auto type = std::make_unique<VX5EntityTerrainPatchType>(nullptr, nullptr);
        type->SetEngine(&engine);
        type->SetGrid(engine.GetGrid());
        type->Read(in, false, version);
        std::unique_ptr<VX5EntityTerrainPatch> patch(static_cast<VX5EntityTerrainPatch*>(type->CreateEntity()));
        patch->Read(in, version);
        types.push_back(std::move(type));
        engine.AddPatch(px, py, patch.get(), false);
        patch.release();
    }
    // Init is left out: it fills the process-wide pool of 200000 tree nodes, which would slow
    // every run a hundredfold, and its layer check guards the draw, which needs a device.
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::unique_ptr<VX5Buffer> in = BufferOf(data, size);
    std::vector<std::unique_ptr<VX5EntityTerrainPatchType>> types;
    VX5TerrainEngine engine;
    try
    {
        ReadMap(*in, engine, types);
        engine.SetSeasonTime(NextFloat(*in));
    }
    catch (const VX5Exception&)
    {
        return 0; // refused as damaged
    }
    for (uint32_t kind = 0; kind <= 5; ++kind)
        engine.GetLightVector(kind);
    for (const auto& [key, patch] : engine.GetPatches())
        patch->BuildVertexStreams();
    VX5Camera camera;
    camera.SetPosition(VX5Vector3D(NextFloat(*in), NextFloat(*in), NextFloat(*in)));
    camera.LookAt(NextFloat(*in), NextFloat(*in), NextFloat(*in));
    camera.Update();
    engine.SetCamera(&camera);
    try
    {
        engine.UpdateVisibility(false);
    }
    catch (const VX5Exception&)
    {
        // Only a patch found visible before the check may be refused, which cannot happen here.
        __builtin_trap();
    }
    const VX5Vector3D origin(NextFloat(*in), NextFloat(*in), NextFloat(*in));
    const VX5Vector3D direction(NextFloat(*in), NextFloat(*in), NextFloat(*in));
    VX5Vector3D hit;
    engine.IntersectRay(origin, direction, hit);
    float u = 0.0f;
    float v = 0.0f;
    engine.IntersectRayCoarse(origin, direction, u, v);
    engine.GetHeightAt(origin.z, origin.x);
    return 0;
}

// Fuzz target of the environment sound region records: the first byte is the map version, the rest records read by RMEnvSoundRegion::Read until the bytes end, each inserted into an environment sound, which then searches its regions.
#include "FuzzBuffer.h"
#include "game/sound/RMEnvSoundLayer.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint32_t version = data[0];
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data + 1, size - 1);
    VX5TerrainRecordReader in(*buffer, "sound region");
    RMEnvSound sound(nullptr);
    std::vector<std::unique_ptr<RMEnvSoundRegion>> regions;
    try
    {
        while (in.BytesLeft() > 0)
        {
            auto region = std::make_unique<RMEnvSoundRegion>();
            region->Read(in, version);
            sound.AddRegion(region.get(), static_cast<uint32_t>(regions.size()));
            regions.push_back(std::move(region));
        }
    }
    catch (const VX5Exception&)
    {
    }
    for (const std::unique_ptr<RMEnvSoundRegion>& region : regions)
    {
        const VX5Vector& centre = region->GetCentre();
        Check(centre.x > 0.0f && centre.x < RMEnvSound::MapSize && centre.y > 0.0f && centre.y < RMEnvSound::MapSize,
              "only regions inside the map are kept");
        sound.UpdatePosition(centre, VX5Vector(1.0f, 0.0f), -1.0f, 16.0f);
        Check(sound.GetDistance() >= 0.0f, "the distance is never negative");
    }
    for (const std::unique_ptr<RMEnvSoundRegion>& region : regions)
        Check(sound.GetRegions().Remove(region.get()), "every inserted region is in the tree");
    return 0;
}

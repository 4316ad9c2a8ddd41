// Benchmarks of loading textures: 256 x 256 DDS (A8R8G8B8 with its mip chain, and DXT1) and PNG files in
// memory made into textures of the headless device, as many a second as they go.
#include "support/DDSSamples.h"
#include "support/HeadlessApplication.h"
#include "support/TextureTestApplication.h"
#include "vx5/Resources/VX5MemoryTextureResource.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
constexpr uint32_t Side = 256;
constexpr uint32_t DXT1 = 0x31545844;

// The application the textures reach their device through, made once.
HeadlessApplication& Application()
{
    static const std::unique_ptr<HeadlessApplication> application = []
    {
        auto made = std::make_unique<HeadlessApplication>(64, 64);
        if (made->Init() != 1)
            throw std::runtime_error("The headless application did not start.");
        return made;
    }();
    return *application;
}

std::vector<uint32_t> Texels()
{
    std::vector<uint32_t> texels(Side * Side);
    for (uint32_t index = 0; index < texels.size(); ++index)
        texels[index] = 0xFF000000u | (index * 2654435761u >> 8);
    return texels;
}

// Loads the file into a texture and lets it go again, once per iteration.
void Load(benchmark::State& state, const std::vector<uint8_t>& file, bool mipMaps)
{
    Application();
    VX5MemoryTextureResource texture;
    texture.SetData(&file);
    if (mipMaps)
        texture.SetHint(VX5TextureHint());
    for (auto _ : state)
    {
        if (!texture.Cache() || !texture.IsCached())
            state.SkipWithError("The texture was not made.");
        texture.Flush();
    }
    state.SetItemsProcessed(state.iterations());
}

void LoadUncompressedDDS(benchmark::State& state)
{
    static const std::vector<uint8_t> file = MakeDDS(Side, Side, Texels());
    Load(state, file, false);
}
BENCHMARK(LoadUncompressedDDS)->Unit(benchmark::kMicrosecond);

void LoadUncompressedDDSWithMipChain(benchmark::State& state)
{
    static const std::vector<uint8_t> file = MakeDDS(Side, Side, Texels());
    Load(state, file, true);
}
BENCHMARK(LoadUncompressedDDSWithMipChain)->Unit(benchmark::kMicrosecond);

void LoadCompressedDDS(benchmark::State& state)
{
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> bytes = MakeDDS(Side, Side, 1, DXT1, Side / 4 * Side / 4 * 8);
        for (size_t offset = 128; offset < bytes.size(); ++offset)
            bytes[offset] = static_cast<uint8_t>(offset * 31);
        return bytes;
    }();
    Load(state, file, false);
}
BENCHMARK(LoadCompressedDDS)->Unit(benchmark::kMicrosecond);

void LoadPNG(benchmark::State& state)
{
    static const std::vector<uint8_t> file = MakePNG(Side, Side, Texels());
    Load(state, file, false);
}
BENCHMARK(LoadPNG)->Unit(benchmark::kMicrosecond);
} // namespace

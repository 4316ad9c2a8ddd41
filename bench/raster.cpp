// Benchmarks of the software raster routines and the noise that fills terrain maps: a polygon
// fill and an alpha blit into a padded 256 × 256 region, and one 2-D fractal sum of 4 octaves.
#include "vx5/2d/VX5DynamicPoly.h"
#include "vx5/3d/VX5PerlinNoise.h"
#include "vx5/3d/VX5Raster.h"
#include "vx5/3d/VX5RasterBlit.h"
#include "vx5/types/VX5Colour.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
struct Image
{
    std::vector<uint8_t> bytes;
    VX5RasterRegion region;

    Image(int32_t width, int32_t height) : bytes(static_cast<size_t>(height) * (width * 4 + 64), 0x40)
    {
        region.width = width;
        region.height = height;
        region.pitch = width * 4 + 64;
        region.format = VX5Colour::FormatA8R8G8B8;
        region.bits = bytes.data();
    }
};

void FillPolygon(benchmark::State& state)
{
    const Image target(256, 256);
    VX5DynamicPoly polygon;
    for (const VX5Vector& p : {VX5Vector(10, 5), VX5Vector(250, 40), VX5Vector(200, 250), VX5Vector(20, 180)})
        polygon.AddPoint(p);
    for (auto _ : state)
        benchmark::DoNotOptimize(VX5FillPolygon(target.region, polygon, VX5ByteColour{1, 2, 3, 4}));
}
BENCHMARK(FillPolygon);

void BlitAlpha(benchmark::State& state)
{
    const Image target(256, 256);
    const Image source(128, 128);
    for (auto _ : state)
        benchmark::DoNotOptimize(VX5BlitAlpha(target.region, source.region, 64, 64));
}
BENCHMARK(BlitAlpha);

void FractalSum2D(benchmark::State& state)
{
    double x = 0.1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(VX5PerlinNoise::FractalSum2D(x, 0.37, 2.0, 2.0, 4));
        x += 0.013;
    }
}
BENCHMARK(FractalSum2D);
} // namespace

// Benchmark of the particle kinds' update rules: 10,000 live particles spread evenly over the nine
// kinds, each advanced by one 16 ms frame; the figure is per particle (the target is 40 ns).
#include "game/scene/RMEntityBloodParticlesType.h"
#include "game/scene/RMEntityDustParticlesType.h"
#include "game/scene/RMEntityFireParticlesType.h"
#include "game/scene/RMEntityHarvestParticlesType.h"
#include "game/scene/RMEntitySmokeParticlesType.h"
#include "game/scene/RMEntitySplashParticlesType.h"
#include "game/scene/RMEntitySplinterParticlesType.h"
#include "game/scene/RMEntityStoneImpactParticlesType.h"
#include "game/scene/RMEntityWaveParticlesType.h"
#include "vx5/3d/VX5Particle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Times one update step of particles that differ only in where they stand, dealt in turn to one
// object of each kind through their common base class. Each round works on a fresh copy of the
// same starting set, made while the clock is paused, so the particles do not age from round to
// round.
constexpr size_t ParticleCount = 10000;
constexpr float FrameMs = 16.0f;

// A particle that no kind ends in one frame: high up, rising, opaque, young.
VX5Particle Live(size_t k)
{
    VX5Particle p;
    // A 100 x 100 grid in x and z: k = 250 gives x 50, z 2.
    p.x = static_cast<float>(k % 100);
    p.y = 5.0f;
    p.z = static_cast<float>(k / 100);
    p.vx = 0.1f;
    p.vy = 0.5f;
    p.vz = -0.1f;
    p.size = 0.1f;
    p.a = 1.0f;
    p.frame = 0.2f;
    return p;
}

void BM_UpdateParticlesOverTheKinds(benchmark::State& state)
{
    // The kinds are built with null arguments, so the benchmark sets up no application. Their
    // order here decides which particles each one gets.
    std::vector<std::unique_ptr<VX5EntityParticleSystemType>> kinds;
    kinds.push_back(std::make_unique<RMEntityDustParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntityFireParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntityHarvestParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntitySmokeParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntityBloodParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntitySplashParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntitySplinterParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntityStoneImpactParticlesType>(nullptr, nullptr));
    kinds.push_back(std::make_unique<RMEntityWaveParticlesType>(nullptr, nullptr));
    std::vector<VX5Particle> start;
    for (size_t k = 0; k < ParticleCount; ++k)
        start.push_back(Live(k));
    std::vector<VX5Particle> particles = start;
    for (auto _ : state)
    {
        // Restoring the particles is kept out of the timing. Both vectors have the same size, so
        // the assignment can reuse the storage.
        state.PauseTiming();
        particles = start;
        state.ResumeTiming();
        size_t alive = 0;
        // Neighbouring particles go to different kinds: k = 10 goes to kinds[1], the fire. As
        // 10,000 is 9 x 1,111 + 1, the first kind gets 1,112 particles and the others 1,111.
        for (size_t k = 0; k < particles.size(); ++k)
            alive += kinds[k % kinds.size()]->UpdateParticle(particles[k], FrameMs) ? 1u : 0u;
        // Using the count keeps the compiler from dropping the updates as dead code.
        benchmark::DoNotOptimize(alive);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * ParticleCount));
    // The rate is particles per second, and inverting it gives seconds per particle: rounds of 400
    // us over 10,000 particles give 4e-8, which the console reporter prints as 40n.
    state.counters["ns_per_particle"] = benchmark::Counter(static_cast<double>(state.iterations() * ParticleCount),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateParticlesOverTheKinds)->Unit(benchmark::kMicrosecond);
} // namespace

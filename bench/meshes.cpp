// Benchmark: a frame of the scene's meshes on the headless device: 10,000 particles of one type aged,
// built into camera-facing quads, copied into the type's vertex buffer and drawn in one call; and
// 1,000 placed object meshes of the sample signboard drawn through the sample vertex-colour shader.
#include "support/MeshTestApplication.h"
#include "support/TestParticleEmitter.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
// Sets up a scene on the headless device for each benchmark, then times complete frames of it and
// checks the result once the timing is over. Both keep the same shape: a test application and its
// shader, one shared type, the particles or meshes placed in a grid, and a loop that draws between
// BeginScene and EndScene. The type and everything made from it are built before the loop, so
// their cost stays out of the figure.
constexpr int32_t ParticleCount = 10000;
constexpr int32_t MeshCount = 1000;

void ParticlesPerFrame(benchmark::State& state)
{
    MeshTestApplication app;
    app.Init();
    VX5Shader* shader = app.Shader("particles.shd", "<method><pass><culling>none</culling></pass></method>");
    // Up along y and right along x, so the camera-facing quads lie in the x-y plane.
    const float up[4] = {0, 1, 0, 0};
    const float right[4] = {1, 0, 0, 0};
    app.Shaders().SetVectorParam(VX5ShaderParamCamUp, up);
    app.Shaders().SetVectorParam(VX5ShaderParamCamRight, right);
    // A build writes one particle fewer than the limit.
    auto node = app.Definition("<particleshader>particles.shd</particleshader><usecolour>true</usecolour>"
                               "<maxparticles>" + std::to_string(ParticleCount + 1) + "</maxparticles>");
    TestParticleType type(&app, node.get());
    TestParticleEmitter emitter(&type);
    for (int32_t k = 0; k < ParticleCount; ++k)
    {
        // The emitter moves before each emission, which spreads the particles over a 100 x 100
        // grid: k = 250 is emitted at x 50, z 2.
        VX5Matrix place;
        place.m[3][0] = static_cast<float>(k % 100);
        place.m[3][2] = static_cast<float>(k / 100);
        emitter.SetWorldMatrix(place);
        emitter.EmitParticle();
    }
    type.CacheShaderResources(false, shader);
    PlatformHeadlessGraphicsDevice& device = app.Device();
    for (auto _ : state)
    {
        type.UpdateParticles(16.0f);
        device.BeginScene();
        benchmark::DoNotOptimize(type.Draw(nullptr, -1));
        device.EndScene();
        // Clearing the log in each frame keeps its entries from piling up over the iterations.
        device.GetCallLog().Clear();
    }
    // Two triangles a quad make six vertices, so a full build holds 60,000. Fewer would mean that
    // the time covers less work than the item count claims.
    if (type.GetVertexCount() != 6u * ParticleCount)
        state.SkipWithError("not every particle was built");
    state.SetItemsProcessed(state.iterations() * ParticleCount);
}
BENCHMARK(ParticlesPerFrame)->Unit(benchmark::kMicrosecond);

void ObjectMeshesPerFrame(benchmark::State& state)
{
    MeshTestApplication app(true);
    app.Init();
    app.GetResourceManager()->CreateSharedIB(4096);
    VX5Shader* shader = app.Shaders().LoadShader("Sample Glow.shd");
    std::ifstream file(SampleGameDir() / "Resources/Entities/meshes/signboard.xnt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    auto definition = app.Definition(text.str());
    // FirstChild makes the entity element the current child, which the type's constructor is then
    // given, so it has to come first.
    definition->FirstChild("entity");
    VX5EntityObjectMeshType type(&app, definition->CurrentChild());
    // The null test comes first, so a shader that failed to load is never passed on.
    if (shader == nullptr || !type.CacheShaderResources(false, shader))
    {
        state.SkipWithError("the signboard does not cache");
        return;
    }
    // Declared after the type whose address each mesh is given, so the meshes are destroyed before
    // it.
    std::vector<std::unique_ptr<VX5EntityObjectMesh>> meshes;
    for (int32_t k = 0; k < MeshCount; ++k)
    {
        meshes.push_back(std::make_unique<VX5EntityObjectMesh>(&type));
        VX5Matrix place;
        // Rows of 40 along x, 25 of them along z: k = 999 stands at x 39, z 24.
        place.m[3][0] = static_cast<float>(k % 40);
        place.m[3][2] = static_cast<float>(k / 40);
        meshes.back()->SetWorldMatrix(place);
    }
    PlatformHeadlessGraphicsDevice& device = app.Device();
    uint32_t drawn = 0;
    for (auto _ : state)
    {
        // Restarted in each frame, so after the loop it holds the last frame's count alone.
        drawn = 0;
        device.BeginScene();
        for (const auto& mesh : meshes)
            drawn += type.CacheShaderResources(false, shader) && mesh->Draw(shader, -1) ? 1 : 0;
        device.EndScene();
        device.GetCallLog().Clear();
    }
    if (drawn != MeshCount)
        state.SkipWithError("not every mesh was drawn");
    state.SetItemsProcessed(state.iterations() * MeshCount);
}
BENCHMARK(ObjectMeshesPerFrame)->Unit(benchmark::kMicrosecond);
} // namespace

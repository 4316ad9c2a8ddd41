// RMEntityBuilding: the particle systems of its stages, and how the building follows the world scene's view.
#include "game/settlements/RMEntityBuilding.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMBuildingStage.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keeps the building's particle systems and meshes in step with how the world scene sees it.
// ReleaseResources picks by view state and level between caching the meshes, with an update of the
// emitters, and flushing both. UpdateParticleEmitters first drops emitters that no longer fit the
// stage or its activity, then makes the missing ones. View states 1 and 2 count as seen
// throughout.
bool IsSeen(uint32_t state)
{
    return state == 1 || state == 2;
}

// Compares addresses, not contents, so the stage's particle records must stay where they are while
// emitters point to them.
bool HasParticle(const std::vector<RMBuildingParticleEmitter>& emitters, const RMBuildingStageParticle& particle)
{
    return std::any_of(emitters.begin(), emitters.end(),
                       [&particle](const RMBuildingParticleEmitter& emitter) { return emitter.particle == &particle; });
}
} // namespace

bool RMEntityBuilding::IsWorkedOnRecently(uint32_t command) const
{
    return pendingCommand != nullptr && static_cast<uint32_t>(pendingCommand->GetCommand()) == command &&
           pendingCommand->IsProgressRecent();
}

bool RMEntityBuilding::IsParticleRunning(const RMBuildingStageParticle& particle) const
{
    switch (particle.kind)
    {
    case ParticleConstruction:
        return IsWorkedOnRecently(RMEntityCommandType::CommandConstruct);
    case ParticleDestruction:
        return IsWorkedOnRecently(RMEntityCommandType::CommandDestruct);
    case ParticleSiege:
        // The burn level must exceed the threshold; an equal level does not start the particles.
        return activeburnlevel > particle.burnThreshold;
    case ParticleActive:
        // Runs at whole stages only: 2.0 passes, 2.5 does not.
        return std::fmod(stage, 1.0f) == 0.0f;
    }
    return false;
}

std::unique_ptr<VX5EntityParticleSystem> RMEntityBuilding::MakeParticleSystem(
    const RMBuildingStageParticle& particle) const
{
    std::unique_ptr<VX5EntityParticleSystem> system = RMMakeBuildingEntity<VX5EntityParticleSystem>(
        GetApplication(), particle.system, VX5EntityParticleSystemType::ClassId);
    if (system == nullptr)
        return nullptr;
    const VX5Vector3D place = RMMapPointTo3D(position, height);
    const VX5Matrix offset = VX5Matrix::Translation(particle.offset[0], particle.offset[1], particle.offset[2]);
    // The offset is applied before the turn, so it rotates with the building. The matrix is set
    // once, when the system is made.
    system->SetWorldMatrix(VX5Matrix::Multiply(VX5Matrix::Multiply(offset, VX5Matrix::RotationY(angle)),
                                               VX5Matrix::Translation(place.x, place.y, place.z)));
    return system;
}

void RMEntityBuilding::UpdateParticleEmitters()
{
    const bool seen = IsSeen(viewState);
    // Stage 2.7 gives 2; a negative stage is raised to 0 before the unsigned cast.
    const auto wholeStage = static_cast<uint32_t>(std::max(std::floor(stage), 0.0f));
    // Runs before the early return below, so a building out of view loses its emitters. The null
    // test must stay ahead of the dereference.
    std::erase_if(particleEmitters,
                  [&](const RMBuildingParticleEmitter& emitter)
                  {
                      return !seen || emitter.stageFloor != wholeStage || emitter.particle == nullptr ||
                             !IsParticleRunning(*emitter.particle);
                  });
    const RMBuildingStage* record = GetCurrentStage();
    if (!seen || record == nullptr)
        return;
    for (const RMBuildingStageParticle& particle : record->particles)
    {
        if (!IsParticleRunning(particle) || HasParticle(particleEmitters, particle))
            continue;
        // A system that could not be made leaves no entry, so the next update tries again.
        if (std::unique_ptr<VX5EntityParticleSystem> system = MakeParticleSystem(particle))
            particleEmitters.push_back(RMBuildingParticleEmitter{&particle, wholeStage, std::move(system)});
    }
}

bool RMEntityBuilding::ShowsParticles() const
{
    return IsSeen(viewState) && viewLevel == 1 && discovered != 0 && fogHidden == 0;
}

void RMEntityBuilding::ReleaseResources()
{
    RMCmdObjectNeutralAnswers<RMHabitation>::ReleaseResources();
    const RMGame* game = GetGame();
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    // A building in a container, or without a scene, keeps its meshes as they are.
    if (containerLink.IsValid() || scene == nullptr)
        return;
    if (IsSeen(viewState) && viewLevel == 1)
    {
        CacheMeshes(scene->GetShader(RMHoldingSlot::Building));
        UpdateParticleEmitters();
    }
    else
        FlushMeshes();
    if (IsSeen(viewState) && viewLevel == 2 && miniatureMesh != nullptr)
        RMPrepareForShader(miniatureMesh->GetType(), scene->GetShader(RMHoldingSlot::Miniature));
}

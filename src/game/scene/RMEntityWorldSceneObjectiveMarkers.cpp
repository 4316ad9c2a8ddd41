// RMEntityWorldScene: the objectives' marker pillars: which are in view, their queueing, and the one under the cursor.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestMarker.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"

#include <array>
#include <cstddef>
#include <memory>

namespace
{
// A pillar is listed while its foot (or its shadow's) is within this of the view.
constexpr float PillarViewMargin = 2.0f;
// The game's marker slots of the pillar's base, top and segment and of the first quest star, which
// crowns it, in the order of the marker's meshes.
constexpr std::array<size_t, RMQuestMarker::MeshCount> PillarSpecSlots = {1, 2, 3, 4};

// The task a pillar under the cursor speaks for (its tooltip, the wheel held back, the click):
// the objective's first discovered task still open, else its first discovered one; none while
// the player knows none of its tasks.
RMQuestTask* HoveredTaskOf(const RMQuestObjective& objective)
{
    RMQuestTask* known = nullptr;
    for (const std::unique_ptr<RMQuestTask>& task : objective.GetTasks())
    {
        if (task->GetRecord() == nullptr || !task->GetRecord()->discovered)
            continue;
        if (!task->IsComplete())
            return task.get();
        if (known == nullptr)
            known = task.get();
    }
    return known;
}

bool PillarsShown(RMGame& game, float blend)
{
    return blend > RMEntityWorldScene::StrategyListingBlend &&
           game.GetStrategyCamera().GetZoom() < RMEntityWorldScene::StrategyListingZoomLimit &&
           game.GetGamePhase() >= RMGame::GamePhase::FirstLeader;
}
} // namespace

void RMEntityWorldScene::ListObjectiveMarkers(const VX5Vector& shadowOffset)
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const RMQuestManager::ObjectiveList& objectives = game->GetQuestManager().GetObjectives();
    const bool shown = PillarsShown(*game, strategyMapBlend);
    RMQuestMarker::View view;
    if (shown)
    {
        const VX5ProfilerScope section("RMEntityWorldScene::ListObjectiveMarkers", __LINE__);
        view.blend = strategyMapBlend;
        // The pillars pulse in with the strategy map and fade as its miniatures do; their fires
        // burn while the map shows.
        view.pulse = miniatureFactor;
        view.fireLevel = strategyMapBlend;
        view.frameTime = game->GetGameTime().GetFrameTime();
        view.highlighted = highlightedObjective;
        MakeMarkerMeshes();
        for (size_t i = 0; i < view.meshes.size(); ++i)
            view.meshes[i] = dynamic_cast<VX5EntityMesh*>(game->GetMarkerMesh(PillarSpecSlots[i]));
        view.entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
        view.shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    }
    // Without its three required meshes no pillar stands.
    const bool drawable = view.meshes[0] != nullptr && view.meshes[1] != nullptr && view.meshes[2] != nullptr;
    for (const std::unique_ptr<RMQuestObjective>& objective : objectives)
    {
        const VX5Vector& position = objective->GetPos();
        const bool visible = shown && drawable &&
                             (IsPointInView(position, PillarViewMargin) ||
                              IsPointInView(position - shadowOffset, PillarViewMargin));
        objective->SetMarkerVisible(visible);
        if (visible)
            objective->DrawMarker(*this, view);
    }
}

void RMEntityWorldScene::MakeMarkerMeshes()
{
    RMGame* game = GetGame();
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (markerMeshesMade || game == nullptr || entities == nullptr)
        return;
    markerMeshesMade = true;
    for (size_t slot = 0; slot < game->GetMarkerSpecs().size(); ++slot)
    {
        if (game->GetMarkerMesh(slot) != nullptr)
            continue;
        const VX5EntitySpec& spec = game->GetMarkerSpecs()[slot];
        VX5EntityBaseType* type = entities->FindType(spec, VX5EntityMeshType::ClassId);
        std::unique_ptr<VX5EntityBase> made(type != nullptr ? entities->CreateFromType(type) : nullptr);
        if (dynamic_cast<VX5EntityMesh*>(made.get()) == nullptr)
        {
            VX5WriteLog(VX5FormatString("World scene: marker mesh not found: %s, %s.", spec.className.c_str(),
                                        spec.typeName.c_str()));
            continue;
        }
        game->SetMarkerMesh(slot, std::move(made));
    }
}

void RMEntityWorldScene::HighlightObjectiveMarker(const VX5Vector& cursor, const VX5Vector& forward,
                                                  const VX5Vector& side, float& depth)
{
    RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr || !PillarsShown(*game, strategyMapBlend))
        return;
    for (const std::unique_ptr<RMQuestObjective>& objective : game->GetQuestManager().GetObjectives())
    {
        float hitDepth = 0.0f;
        if (!objective->IsMarkerVisible() ||
            !objective->HitTestMarker(cursor, forward, side, camera->GetViewProjectionMatrix(), hitDepth) ||
            !(hitDepth < depth))
            continue;
        depth = hitDepth;
        highlightedObjective = objective.get();
        hoveredQuestTask = objective->IsDiscovered() ? HoveredTaskOf(*objective) : nullptr;
        // The pillar stands in front of whatever was found under it.
        game->ClearHoverOfKind(RMWorldObject::KindWorldObject);
    }
}

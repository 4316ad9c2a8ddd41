// RMEntityGameScene: the selection overlays on the terrain: the brigades' path ribbons, the selected routes and the outlines of the wheel's command.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePreviewRules.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMTradeRoutePlot.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/types/VX5Matrix.h"

namespace
{
constexpr uint32_t GroupLayer = 0;
// The world scene's shader slot of "PathLine.shd".
constexpr uint32_t PathLineSlot = 48;
// The 3-D pass shows the overlays until the strategy map is a quarter in, the strategy pass once
// it is three quarters in; a camera this high shows neither.
constexpr float ThreeDOverlayBlend = 0.25f;
constexpr float StrategyOverlayBlend = 0.75f;
constexpr float OverlayCameraDistance = 200.0f;
// The path line shader's tint: yellow.
constexpr float PathLineTint[4] = {1.0f, 1.0f, 0.0f, 1.0f};
} // namespace

bool RMEntityGameScene::ShowsSelectionOverlays(bool strategy, float blend, float cameraDistance)
{
    if (!(cameraDistance < OverlayCameraDistance))
        return false;
    return strategy ? blend > StrategyOverlayBlend : blend < ThreeDOverlayBlend;
}

void RMEntityGameScene::CollectPathRibbonBrigades(std::vector<RMBrigade*>& out) const
{
    const RMGame* game = Game();
    if (game == nullptr)
        return;
    const RMApp* application = GetApp();
    const bool debugMode = application != nullptr && application->IsDebugMode();
    if (IsShowingTargets())
    {
        if (const RMEntityFaction* player = game->GetFaction(game->GetPlayerFaction()))
            for (const RMEntityFaction::BrigadeEntry& entry : player->GetBrigades())
                if (RMBrigade* brigade = entry.brigade.Get(); brigade != nullptr &&
                                                              !brigade->containerLink.IsValid() &&
                                                              !brigade->IsInGroup(GroupLayer))
                    out.push_back(brigade);
        return;
    }
    for (const RMCmdObject::Link& link : game->GetSelection())
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        if (brigade == nullptr)
            return;
        if (!IsPlayerControlled(*brigade) || brigade->path == nullptr)
            continue;
        // A group that does not besiege moves as one: its members show no paths of their own.
        if (!debugMode && brigade->IsInGroup(GroupLayer) &&
            brigade->GetGroupLeader(GroupLayer)->frontLine == nullptr)
            continue;
        if (brigade->TestGroupFlags(GroupLayer, 1, 0, true, false))
            out.push_back(brigade);
    }
}

void RMEntityGameScene::DrawSelectionOverlays()
{
    RMGame* game = Game();
    VX5Shader* shader = GetShader(PathLineSlot);
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    if (game == nullptr || manager == nullptr || shader == nullptr || !shader->SelectMethod())
        return;
    const VX5Matrix identity = VX5Matrix::Identity();
    manager->SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
    manager->SetVectorParam(RMShaderParamLineColour, PathLineTint);
    manager->SetParams(shader->GetParams());
    const VX5Camera* camera = game->GetCamera();
    const float width =
        RMBrigadePreviewRules::RibbonWidth(camera != nullptr ? camera->GetPosition().y : 0.0f);
    std::vector<RMBrigade*> brigades;
    CollectPathRibbonBrigades(brigades);
    for (RMBrigade* brigade : brigades)
        brigade->DrawPathRibbon(shader, width);
    DrawTradeRoutePlot(shader, width);
    DrawSelectedRouteRibbons();
    if (IsMouseOverWorld())
        DrawAimedCommandOutlines();
}

namespace
{
bool IsTradeRoutePlot(const RMEntityCommand* command)
{
    return command != nullptr && command->GetCommand() == RMEntityCommandType::CommandCreateTradeRoute;
}

// One leg's ribbon in a single colour along its whole path.
void DrawLeg(RMPathRequest& leg, VX5Shader* shader, float width, const VX5Colour& colour)
{
    if (leg.BuildPathMesh(width, {RMPathMesh::ColourKey{0.0f, colour}}))
        leg.DrawPath(shader);
}
} // namespace

void RMEntityGameScene::DrawTradeRoutePlot(VX5Shader* shader, float width)
{
    RMEntityCommand* aimed = m_contextWheel.GetCurrentCommand();
    RMGame* game = Game();
    if (!IsTradeRoutePlot(aimed) || game == nullptr || game->GetSelection().empty())
        return;
    const RMCmdObject* front = game->GetSelection().front().Get();
    if (front == nullptr)
        return;
    const auto key = static_cast<int32_t>(front->GetID());
    // The legs the object has plotted already, held by its own route command.
    RMEntityCommand* own = front->currentCommand;
    RMEntityCommand::PathRequestList noLegs;
    const bool plotting = IsTradeRoutePlot(own) && !own->HasError();
    RMEntityCommand::PathRequestList& plotted = plotting ? own->GetPathRequests(key) : noLegs;
    RMEntityCommand::PathRequestList& legs = aimed->GetPathRequests(key);
    RMEntityCommand::VariableData endNode;
    const size_t shown = RMTradeRoutePlot::LegsShown(
        legs.size(), aimed->FindVariable(RMEntityCommandType::VariableEndNodeId, endNode));
    VX5Colour colour = RMTradeRoutePlot::ColourOf(RMTradeRoutePlot::PlottedLength(plotted) +
                                                  RMTradeRoutePlot::PlottedLength(legs));
    for (RMPathRequest* leg : plotted)
    {
        if (!RMTradeRoutePlot::Counts(leg))
            break;
        DrawLeg(*leg, shader, width, colour);
    }
    for (size_t i = 0; i < shown && RMTradeRoutePlot::Counts(legs[i]); ++i)
    {
        // A leg just found fades in, as the preview ribbons do.
        colour.a = RMBrigadePreviewRules::RibbonFade(legs[i]->GetDoneTime() * 1000.0f);
        DrawLeg(*legs[i], shader, width, colour);
    }
}

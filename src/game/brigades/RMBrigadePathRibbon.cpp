// RMBrigade: the green ribbons along a brigade's own path and along the preview paths of a command being aimed.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePreviewRules.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMPathMesh.h"
#include "game/units/RMPathRequest.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

namespace
{
// The ribbon's texture bands for a path that starts at the brigade and ends at its goal.
constexpr uint32_t RibbonStyle = 2;
constexpr float SelectedAlpha = 1.0f;
constexpr float UnselectedAlpha = 0.6f;
constexpr const char* PreviewRibbonShader = "PathLine.shd";

RMPathMesh::ColourGradient GreenKey(float alpha)
{
    return {RMPathMesh::ColourKey{0.0f, VX5Colour(0.0f, 1.0f, 0.0f, alpha)}};
}
} // namespace

void RMBrigade::DrawPathRibbon(VX5Shader* shader, float width)
{
    if (path == nullptr)
        return;
    if (pathMesh == nullptr)
        pathMesh = std::make_unique<RMPathMesh>(GetApplication());
    const RMApp* application = GetApplication();
    const bool debugMode = application != nullptr && application->IsDebugMode();
    if (!RMBrigadePreviewRules::ShowsPathRibbon(pathDistance, width, GetPathLength(), debugMode))
        return;
    const float start = debugMode ? 0.0f : pathDistance;
    pathMesh->Build(path.get(), start, width, RibbonStyle, GreenKey(IsSelected() ? SelectedAlpha : UnselectedAlpha));
    pathMesh->Draw(shader);
}

void RMBrigade::DrawPreviewRibbons(RMEntityWorldScene& scene, RMEntityCommand& command, float width)
{
    const RMApp* application = GetApplication();
    VX5ShaderManager* manager = application != nullptr ? application->GetShaderManager() : nullptr;
    VX5Shader* shader = manager != nullptr ? manager->LoadShader(PreviewRibbonShader) : nullptr;
    // The ribbons draw through the shader's own method, whatever the caller selected before.
    if (shader == nullptr || !shader->SelectMethod())
        return;
    // The ribbon texture and the shader's other parameters, which the ribbon does not set itself.
    manager->SetParams(shader->GetParams());
    RMPathMesh& ribbon = scene.GetPathRibbon();
    for (const RMPathRequest* request : command.GetPathRequests(static_cast<int32_t>(GetID())))
    {
        // A request still searching hides the ones after it: they continue its way.
        if (request == nullptr || request->GetState() != RMPathRequest::StateDone || request->IsFailed())
            return;
        if (request->GetSegments() == nullptr)
            continue;
        const float alpha = RMBrigadePreviewRules::RibbonFade(request->GetDoneTime() * 1000.0f);
        ribbon.Build(request->GetSegments(), 0.0f, width, RibbonStyle, GreenKey(alpha));
        ribbon.Draw(shader);
    }
}

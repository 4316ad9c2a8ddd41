// RMEntityWorldScene: the particle types' draw and the batch of buff icons.
#include "game/scene/RMEntityWorldScene.h"

#include "game/camera/CameraLogic.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMEntityParticleBaseType.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/ShaderSlot.h"
#include "game/units/RMEntityBuff.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t IconVerticesPerQuad = 4;
constexpr uint32_t IconVertexStride = sizeof(RMQuadVertex);
constexpr uint32_t IconQuadBytes = IconVerticesPerQuad * IconVertexStride;
static_assert(IconQuadBytes == 176);
// Below this blend the icons fade out; above the other they show, enlarged, on the strategy map.
constexpr float CloseBlend = 0.25f;
constexpr float MapBlend = 0.75f;
constexpr float MapEnlargement = 5.0f;
// The zoom distance that gives icons their natural size, and the bounds of the size factor.
constexpr float NaturalZoom = 35.0f;
constexpr float SmallestScale = 0.6f;
constexpr float LargestScale = 1.5f;
// An icon's slot moves it this part of its size along R.
constexpr float SlotSpacing = 0.4f;
} // namespace

// Draws only the particle types whose ShowsOnStrategyMap answer equals the argument, so one call
// covers one of the two groups. The lights need both a shader manager and a terrain. Without them
// that step is skipped, but the particles are still drawn.
void RMEntityWorldScene::DrawParticles(bool strategy)
{
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (manager != nullptr && terrain != nullptr)
    {
        // The particles' shaders take the two lights the other way round from the rest of the pass.
        RMSceneParams params(*manager);
        params.SetVector(VX5ShaderParamDiffuse, terrain->GetLightVector(VX5TerrainEngine::LightAmbient));
        params.SetVector(VX5ShaderParamAmbient, terrain->GetLightVector(VX5TerrainEngine::LightDiffuse));
    }
    for (VX5EntityBaseType* type : particleTypes)
        if (auto* particles = dynamic_cast<RMEntityParticleBaseType*>(type);
            particles != nullptr && particles->ShowsOnStrategyMap() == strategy)
            particles->Draw(nullptr, -1);
}

RMEntityWorldScene::BuffIconFrame RMEntityWorldScene::ChooseBuffIconFrame(const VX5Vector& heading, float blend,
                                                                          float miniature, float zoom)
{
    // The heading (u, v) looks along (v, 0, u) in the world; R = -(v, 0, u) x (0, 1, 0).
    BuffIconFrame frame;
    frame.right = VX5Vector3D(heading.x, 0.0f, -heading.y);
    frame.up = VX5Vector3D(0.0f, 1.0f, 0.0f);
    // At blend 0 alpha is 1, at 0.1 it is 0.6, and it reaches 0 at 0.25. From 0.25 to 0.75
    // inclusive neither branch runs, and alpha keeps the value a new BuffIconFrame starts with.
    if (blend < CloseBlend)
        frame.alpha = 1.0f - 4.0f * blend;
    else if (blend > MapBlend)
    {
        // Alpha grows from 0 at blend 0.75 to the miniature factor at blend 1; at 0.875 it is half
        // that factor.
        frame.alpha = 4.0f * (blend - MapBlend) * miniature;
        frame.right = frame.right * MapEnlargement;
        frame.up = VX5Vector3D(0.0f, MapEnlargement, 0.0f);
    }
    // A zoom of 35 gives 1. The clamp takes over below 21 and above 52.5, so a zoom of 70 gives
    // 1.5, not 2.
    frame.scale = std::clamp(zoom / NaturalZoom, SmallestScale, LargestScale);
    return frame;
}

// A request either holds its buff directly or names an object and a kind. The second form is
// looked up again at drawing time, so an object that has gone, or a buff it no longer has, yields
// null and the icon is skipped.
RMEntityBuff* RMEntityWorldScene::CurrentBuffOf(const BuffIconRequest& request)
{
    if (!request.ofObject)
        return request.buff;
    const RMCmdObject* object = request.object.Get();
    if (object == nullptr)
        return nullptr;
    const auto found = object->buffs.find(request.kind);
    return found != object->buffs.end() ? found->second : nullptr;
}

// Writes the quads to the shared staging array and returns how many there are. AddBillboard moves
// the cursor and lowers the remaining count, so the limit less what remains is the number written.
// Nothing else may use the staging array until DrawBuffs has copied it.
uint32_t RMEntityWorldScene::FillBuffIcons(const BuffIconFrame& frame) const
{
    static_assert(BuffIconLimit * IconVerticesPerQuad <= std::tuple_size_v<decltype(g_quadVertexStaging)>);
    RMQuadVertex* cursor = g_quadVertexStaging.data();
    int32_t remaining = static_cast<int32_t>(BuffIconLimit);
    for (const BuffIconRequest& entry : buffIcons)
    {
        if (remaining <= 0)
            break;
        RMEntityBuff* buff = CurrentBuffOf(entry);
        if (buff == nullptr || !(buff->GetAlpha() > 0.0f))
            continue;
        const float size = entry.spacing * frame.scale;
        // With spacing 2, scale 1 and slot 1 the centre moves 0.8 times the right vector. That
        // vector already carries the map enlargement, so the gaps between icons grow with the
        // icons.
        const VX5Vector3D centre = entry.position + frame.right * (size * SlotSpacing * entry.slot);
        buff->AddBillboard(centre, frame.right, frame.up, frame.alpha, size, cursor, remaining);
    }
    return BuffIconLimit - static_cast<uint32_t>(std::max(remaining, 0));
}

void RMEntityWorldScene::DrawBuffs()
{
    RMGame* game = GetGame();
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    VX5Shader* shader = shaders[ShaderSlot::Buffs];
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (device == nullptr || manager == nullptr || camera == nullptr || !buffIconBuffer || !spriteIndices ||
        shader == nullptr)
        return;
    // The game needs no check of its own here, because a camera that is not null was obtained from
    // it.
    const CameraLogic& controller = game->GetStrategyCamera();
    const uint32_t quads = FillBuffIcons(
        ChooseBuffIconFrame(controller.GetHeading(), strategyMapBlend, miniatureFactor, controller.GetZoom()));
    // The size check keeps the copy below inside the buffer: each quad takes 176 bytes, so 10
    // quads need 1760.
    if (quads == 0 || buffIconBuffer->GetSize() < size_t{quads} * IconQuadBytes || !shader->SelectMethod())
        return;
    RMSceneParams(*manager).SetTransposed(VX5ShaderParamWorldViewProjMat, camera->GetViewProjectionMatrix());
    manager->SetParams(shader->GetParams());
    void* locked = nullptr;
    // A frame whose icons cannot be uploaded draws none rather than last frame's in their places.
    if (!buffIconBuffer->Lock(locked) || locked == nullptr)
        return;
    std::memcpy(locked, g_quadVertexStaging.data(), size_t{quads} * IconQuadBytes);
    buffIconBuffer->Unlock();
    shader->ApplyVertexDeclaration();
    spriteIndices->SetIndices();
    buffIconBuffer->SetStreamSource(0, IconVertexStride);
    PlatformIndexedDraw draw;
    draw.numVertices = quads * IconVerticesPerQuad;
    // The indices lie in a shared chunk, so the draw starts at the chunk's own offset and not at
    // 0. Ten quads use 40 vertices and 20 triangles.
    draw.startIndex = spriteIndices->GetBaseOffset();
    draw.primCount = 2 * quads;
    RMDrawIndexedEachPass(*shader, *device, draw);
}

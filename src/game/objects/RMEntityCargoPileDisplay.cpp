// RMEntityCargoPile: the mesh while in view, the flames and smoke, the draw records of the item stack, the shader callback and the screen anchor.
#include "game/objects/RMEntityCargoPile.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMScreenBox.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMRenderList.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr uint32_t MeshClassId = VX5FourCC("OBJM");
constexpr uint32_t ParticleClassId = VX5FourCC("PSYS");
// Rounded up in UpdateFireEffects, so even the smallest fire has a flame: level 0.3 gives 1.5 and
// therefore 2 flames, level 1 gives all 5.
constexpr float FlamesPerFire = 5.0f;
// Smoke rises above half a blaze; it stands this high over the pile and this far about it.
constexpr float SmokeLevel = 0.5f;
constexpr float SmokeRaise = 0.5f;
constexpr float SmokeSpread = 0.2f;
// The anchor: how far along the view and how high over the pile it stands.
constexpr float AnchorStep = 0.5f * 0.75f;
constexpr float AnchorRaise = 1.0f;
// A projected depth past this lies behind the camera.
constexpr float BehindDepth = 1.02f;

// An offset in [-1, 1) in thousandths.
float Jitter()
{
    // The cast comes before the division so that the fraction survives: a remainder of 0 gives -1,
    // 1000 gives 0 and 1999 gives 0.999.
    return static_cast<float>(VX5Rand() % 2000 - 1000) / 1000.0f;
}

// Null without a game or a game scene, so callers must be ready to pass on a missing shader.
VX5Shader* ObjectShader(const RMGame* game)
{
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    return scene != nullptr ? scene->GetShader(RMEntityCargoPile::ObjectPass) : nullptr;
}

// The window point of a world point in the view units the brigades' anchors use (the projected
// point over its depth); a point behind the camera is mirrored across, one in the camera's plane
// stands at the view's centre.
VX5Vector ProjectToWindow(const VX5Vector3D& point, const VX5Matrix& viewProjection, VX5EntityGUIWindow& window)
{
    VX5Vector3D projected = VX5Matrix::TransformCoord(point, viewProjection);
    if (projected.z > BehindDepth)
        projected.x = -projected.x;
    // The absolute depth keeps the signs of x and y, which is why a point behind the camera needs
    // its x flipped separately. A point at (0.4, 0.2) with depth 0.8 lands at (0.5, 0.25).
    const float depth = std::fabs(projected.z);
    const VX5Vector view = depth != 0.0f ? VX5Vector(projected.x / depth, projected.y / depth) : VX5Vector();
    return window.ScreenToLocal(view);
}
} // namespace

bool RMEntityCargoPile::IsInView() const
{
    return (viewState == 1 || viewState == 2) && viewLevel == 1;
}

void RMEntityCargoPile::DestroyEffects()
{
    // The vectors own their systems, so clearing them destroys the effects.
    fireSystems.clear();
    smokeSystems.clear();
}

void RMEntityCargoPile::FlushDisplay()
{
    mesh.reset();
    DestroyEffects();
}

void RMEntityCargoPile::ReleaseResources()
{
    RMCmdObject::ReleaseResources();
    // A carried pile stops here, so a view change makes no mesh for it.
    if (IsHeld())
        return;
    const RMGame* game = GetGame();
    if (game == nullptr || game->GetGameScene() == nullptr)
        return;
    if (!IsInView())
    {
        mesh.reset();
        DestroyEffects();
        return;
    }
    MakeMesh();
}

void RMEntityCargoPile::MakeMesh()
{
    // An existing mesh is kept, so repeated view changes do not build it again. A pile without a
    // type has no mesh spec to build from.
    if (mesh != nullptr || m_type == nullptr)
        return;
    mesh = RMMakeBuildingEntity<VX5EntityObjectMesh>(GetApplication(), m_type->GetMeshSpec(), MeshClassId);
    if (mesh != nullptr)
        RMPrepareForShader(mesh->GetType(), ObjectShader(GetGame()));
}

// Takes world coordinates, so callers pass the pile's map y as x and its map x as z. The result is
// null when the effect cannot be made, and the callers must check it.
std::unique_ptr<VX5EntityParticleSystem> RMEntityCargoPile::MakeEffect(const char* className, const char* typeName,
                                                                       float x, float y, float z) const
{
    std::unique_ptr<VX5EntityParticleSystem> effect = RMMakeBuildingEntity<VX5EntityParticleSystem>(
        GetApplication(), VX5EntitySpec{.className = className, .typeName = typeName}, ParticleClassId);
    if (effect != nullptr)
        effect->SetWorldMatrix(VX5Matrix::Translation(x, y, z));
    return effect;
}

void RMEntityCargoPile::AddFlames(uint32_t wanted)
{
    // The spread is measured on the mesh, so without one no flame can be placed.
    if (mesh == nullptr || fireSystems.size() >= wanted)
        return;
    // The spread below is the mean size of the first and third corners' coordinates. Corners of
    // (-1, -2) and (1, 2) give (1 + 2 + 1 + 2) / 4 = 1.5, and a flame then stands up to 1.5 from
    // the pile's point along either axis.
    float bounds[6] = {};
    mesh->GetBounds(bounds, true);
    // The three corners as 2-D vectors: (bounds[0], bounds[1]), (bounds[2], bounds[3]), (bounds[4], bounds[5]).
    const float spread = (std::fabs(bounds[0]) + std::fabs(bounds[1]) + std::fabs(bounds[4]) + std::fabs(bounds[5])) * 0.25f;
    while (fireSystems.size() < wanted)
    {
        const float across = Jitter();
        const float along = Jitter();
        std::unique_ptr<VX5EntityParticleSystem> flame = MakeEffect(
            "fireparticles", "brazierfireparticles", m_position.y + across * spread, height, m_position.x + along * spread);
        // One that cannot be made is asked for again at the next update.
        if (flame == nullptr)
            return;
        fireSystems.push_back(std::move(flame));
    }
}

void RMEntityCargoPile::UpdateFireEffects()
{
    if (!IsInView())
        DestroyEffects();
    else
    {
        // With fireLevel held within 0 and 1 this stays at five or fewer. A level of 0 asks for
        // none, so the loop below removes them all.
        const auto wanted = static_cast<uint32_t>(std::ceil(fireLevel * FlamesPerFire));
        // The newest flames go first, and those that remain keep their random places instead of
        // jumping about as the fire sinks.
        while (fireSystems.size() > wanted)
            fireSystems.pop_back();
        AddFlames(wanted);
        // Exactly 0.5 neither starts nor ends the smoke, so a fire resting on the threshold leaves
        // it as it is. The empty test keeps it to a single system.
        if (fireLevel < SmokeLevel)
            smokeSystems.clear();
        else if (fireLevel > SmokeLevel && smokeSystems.empty())
        {
            const float across = Jitter();
            const float along = Jitter();
            if (std::unique_ptr<VX5EntityParticleSystem> smoke =
                    MakeEffect("smokeparticles", "smokeparticles", m_position.y + across * SmokeSpread,
                               height + SmokeRaise, m_position.x + along * SmokeSpread))
                smokeSystems.push_back(std::move(smoke));
        }
    }
    const RMGame* game = GetGame();
    // Without a game the effects are still stepped, but by zero time.
    const float frame = game != nullptr ? game->GetGameTime().GetFrameTime() : 0.0f;
    for (const auto& flame : fireSystems)
        flame->Think(frame);
    for (const auto& smoke : smokeSystems)
        smoke->Think(frame);
}

RenderRecord RMEntityCargoPile::ToRenderRecord(const DrawRecord& record)
{
    RenderRecord out;
    // The opacity travels as its raw bits, since the slots are integers and a numeric conversion
    // would cut 0.5 to 0. FromRenderRecord must read the slots in this same order.
    out.values = {std::bit_cast<uint32_t>(record.opacity), record.first, record.last, 0};
    return out;
}

RMEntityCargoPile::DrawRecord RMEntityCargoPile::FromRenderRecord(const RenderRecord& record)
{
    return DrawRecord{std::bit_cast<float>(record.values[0]), record.values[1], record.values[2]};
}

// An item in motion gets a record of its own because its opacity differs from the rest. In the
// other living states one record covers the stack at the common fade, which lets FadingOut dim all
// items together.
uint32_t RMEntityCargoPile::GetDrawRecords(DrawRecord* out, bool* shadowed) const
{
    if (displayState == Destroyed)
        return 0;
    uint32_t count = 0;
    const auto add = [&](float opacity, uint32_t first, uint32_t last, bool shadow) {
        out[count] = DrawRecord{opacity, first, last};
        shadowed[count] = shadow;
        ++count;
    };
    if (displayState == ItemAppearing)
    {
        // The newest item is already counted: with shownItems at 3, items 0 to 1 are solid and
        // item 2 fades in. The test also keeps the unsigned shownItems - 2 from wrapping when
        // there is just one item.
        if (shownItems > 1)
            add(1.0f, 0, shownItems - 2, true);
        if (shownItems > 0)
            add(fade, shownItems - 1, shownItems - 1, false);
    }
    else if (displayState == ItemVanishing)
    {
        // The leaving item is no longer counted: with shownItems at 2, items 0 to 1 are solid and
        // item 2 fades out. When the last item goes, the fading record stands alone.
        if (shownItems > 0)
            add(1.0f, 0, shownItems - 1, true);
        // Passed without a shadow, as in the appearing case, so a half-faded item casts none.
        add(fade, shownItems, shownItems, false);
    }
    else if (shownItems > 0)
        add(fade, 0, shownItems - 1, true);
    return count;
}

void RMEntityCargoPile::GetRenderObjects(RMEntityWorldScene& scene)
{
    if (mesh == nullptr)
        return;
    DrawRecord records[MaxDrawRecords];
    bool shadowed[MaxDrawRecords] = {false, false};
    const uint32_t count = GetDrawRecords(records, shadowed);
    const bool shadows = m_type != nullptr && m_type->DrawsShadowVolume();
    // Piles of one mesh type share its texture and geometry, so they group by it.
    const auto key = reinterpret_cast<uintptr_t>(mesh->GetType());
    for (uint32_t i = 0; i < count; ++i)
    {
        const RenderRecord record = ToRenderRecord(records[i]);
        // The callback gets the pile and its mesh back as plain pointers, so both must still exist
        // when the scene draws the record.
        scene.AddRenderObject(ObjectPass, key, key, &DrawRenderObject, this, mesh.get(), record, 0);
        if (shadows && shadowed[i])
        {
            scene.AddRenderObject(ShadowPassA, key, key, &DrawRenderObject, this, mesh.get(), record, 0);
            scene.AddRenderObject(ShadowPassB, key, key, &DrawRenderObject, this, mesh.get(), record, 0);
        }
    }
}

void RMEntityCargoPile::DrawRenderObject(void* a, VX5EntityMesh* b, VX5Shader* shader, const RenderRecord& c)
{
    auto* pile = static_cast<RMEntityCargoPile*>(a);
    auto* model = dynamic_cast<VX5EntityObjectMesh*>(b);
    if (pile == nullptr || model == nullptr || shader == nullptr)
        return;
    VX5ShaderManager* manager = pile->GetApplication() != nullptr ? pile->GetApplication()->GetShaderManager() : nullptr;
    if (manager != nullptr)
    {
        float* light = nullptr;
        // The passes, and so the names the shader reads, are known once its method is chosen.
        if (shader->SelectMethod() && shader->UsesName("ObjLightDir") &&
            manager->AccessVectorParam(VX5ShaderParamLightDir, light) &&
            light != nullptr)
        {
            // Turning the light back by the pile's angle expresses it in the mesh's own frame, so
            // the lit side stays right however the pile lies. The fourth component is handed over
            // unturned.
            const VX5Vector3D turned = VX5Matrix::TransformCoord(VX5Vector3D(light[0], light[1], light[2]),
                                                                 VX5Matrix::RotationY(-pile->angle));
            const float objectLight[4] = {turned.x, turned.y, turned.z, light[3]};
            manager->SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
        }
        // The engine's matrix keeps its translation in the last row; the shader parameter is given
        // the transposed form, with it in the last column.
        const VX5Matrix transposed = VX5Matrix::Transpose(model->GetWorldMatrix());
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
        const RMCmdObject* container = pile->GetLiveContainer();
        // A carried pile takes its container's hover fade, so both light up together when the
        // carrier is pointed at.
        const float tint[4] = {container != nullptr ? container->hoverFade : pile->hoverFade, 0.0f, 0.0f, 0.0f};
        manager->SetVectorParam(VX5ShaderParamTint, tint);
        const DrawRecord record = FromRenderRecord(c);
        const float opacity[4] = {0.0f, 0.0f, 0.0f, record.opacity};
        manager->SetVectorParam(VX5ShaderParamAlpha, opacity);
    }
    // Decoded outside the block above because the item range is needed even when there is no
    // shader manager.
    const DrawRecord record = FromRenderRecord(c);
    const auto layers = static_cast<uint32_t>(model->GetObjectType()->GetLayers().size());
    // A mesh without layers draws its one range; the records never reach past the stack.
    const uint32_t top = layers > 0 ? layers - 1 : 0;
    // Items beyond the mesh's layers fall on the top one: with three layers, a record of 0 to 4
    // draws 0 to 2 and a record of 4 to 4 draws layer 2.
    const uint32_t last = std::min(record.last, top);
    // Both records of a pile share one mesh, so the range has to be set again before every draw.
    model->SetLayerRange(std::min(record.first, last), last);
    model->Draw(shader, -1);
}

void RMEntityCargoPile::GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                                        const VX5Vector& boxSize, VX5Vector* ownPoint) const
{
    // Without a view the answer stays at the origin and ownPoint is left untouched.
    out = VX5Vector();
    RMAnchorView view;
    if (!RMGetAnchorView(GetGame(), view))
        return;
    // Along the ground in map terms: the first component goes with the pile's first coordinate.
    const VX5Vector& along = view.ahead;
    const VX5Matrix& viewProjection = view.viewProjection;
    auto& converter = const_cast<VX5EntityGUIWindow&>(window);
    // The pile's own point is projected without the step or the raise, so the caller can relate
    // the box to where the pile really stands.
    if (ownPoint != nullptr)
        *ownPoint = ProjectToWindow(VX5Vector3D(m_position.y, height, m_position.x), viewProjection, converter);
    // Below steps back against the view direction at ground height; above steps along it and one
    // unit up. With ahead at (1, 0) and a box above, the anchor moves 0.375 along world z and 1
    // up.
    const float side = below ? -1.0f : 1.0f;
    const VX5Vector3D anchor(m_position.y + side * along.y * AnchorStep, below ? height : height + AnchorRaise,
                             m_position.x + side * along.x * AnchorStep);
    out = RMBoxCornerAt(ProjectToWindow(anchor, viewProjection, converter), below, clamp, boxSize, window);
}

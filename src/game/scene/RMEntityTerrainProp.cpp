// RMEntityTerrainProp: the prop's update, its resources by the register's listing, its render objects and draw, and its map record.
#include "game/scene/RMEntityTerrainProp.h"

#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMRenderList.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/sound/RMSoundPlacement.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <bit>

namespace
{
// The class ids asked of the entity manager for the two kinds of part; MakePart also checks the
// C++ class of what comes back.
constexpr uint32_t MeshClassId = VX5FourCC("OBJM");
constexpr uint32_t ParticleClassId = VX5FourCC("PSYS");
constexpr float FadeSeconds = 0.2f;
constexpr float HalfSize = 0.5f;
constexpr float PlaneMargin = 1.0f;
// The ambient is sampled again after this many days; the id, divided, spreads the props out.
constexpr float AmbientSampleDays = 6.0f;
constexpr float AmbientIdSpread = 20000.0f;

// Carries the alpha as raw float bits in an integer slot, and DrawRenderObject reverses it. A
// plain conversion would turn 0.5 into 0.
RenderRecord AlphaRecord(float alpha)
{
    RenderRecord record;
    record.values = {std::bit_cast<uint32_t>(alpha), 0, 0, 0};
    return record;
}
} // namespace

RMEntityTerrainProp::RMEntityTerrainProp(RMApp* application) : RMWorldObject(application), VX5EntityBase(nullptr)
{
}

// RMWorldObject is a virtual base, so a class derived from this one has to initialise it itself.
// The application is null without a type or when the type's application is no RMApp; the methods
// that use it check for that.
RMEntityTerrainProp::RMEntityTerrainProp(RMEntityTerrainPropType* type)
    : RMWorldObject(type != nullptr ? dynamic_cast<RMApp*>(type->GetApplication()) : nullptr), VX5EntityBase(type)
{
}

// Defined here because the header only forward-declares the classes that the unique pointers
// delete.
RMEntityTerrainProp::~RMEntityTerrainProp() = default;

// The cast is unchecked and relies on the constructor having taken only a RMEntityTerrainPropType;
// a null type stays null.
RMEntityTerrainPropType* RMEntityTerrainProp::GetPropType() const
{
    return static_cast<RMEntityTerrainPropType*>(GetType());
}

void RMEntityTerrainProp::ResetUpdateState()
{
    RMWorldObject::ResetUpdateState();
    m_lastAmbientSample = 0.0f;
}

VX5LooseQuadTree::Rect RMEntityTerrainProp::GetBoundingRect() const
{
    return {m_position.x - HalfSize, m_position.y - HalfSize, m_position.x + HalfSize, m_position.y + HalfSize};
}

bool RMEntityTerrainProp::IsOutsidePlanes(const Plane2D* planes, uint32_t count) const
{
    // Only the prop's point is tested, not its extent, hence the margin. For the plane x - 10, a
    // prop at x = 9.5 gives -0.5 and is kept, one at 8.5 gives -1.5 and is outside. No planes
    // means not outside.
    for (uint32_t k = 0; k < count; ++k)
        if (planes[k].a * m_position.x + planes[k].b * m_position.y + planes[k].c < -PlaneMargin)
            return true;
    return false;
}

VX5Vector3D& RMEntityTerrainProp::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    // The translation sits in the fourth row. It dates from the last UpdateTransform, so a prop
    // just moved still reports its old point until then.
    out = VX5Vector3D(m_worldMatrix.m[3][0], m_worldMatrix.m[3][1], m_worldMatrix.m[3][2]);
    return out;
}

bool RMEntityTerrainProp::PositionSound(VX5SoundHandleBase& sound)
{
    VX5Vector3D point;
    return RMPlaceSound(sound, GetPosition3D(point, 0));
}

void RMEntityTerrainProp::Update()
{
    const RMGame* game = GetGame();
    // Emitters stand still during a fade. StepFade can free the mesh and the emitters, so what
    // follows must not assume that they exist.
    if (m_fadeState == FadeSteady)
    {
        const float frame = game != nullptr ? game->GetGameTime().GetFrameTime() : 0.0f;
        for (const Emitter& emitter : m_emitters)
            emitter.system->Think(frame);
    }
    else
        StepFade(GetSecondsSinceUpdate());
    // Sampling comes before blending, so a new target starts to take effect in the same update;
    // the flag drops once the blend reports that it is done.
    SampleAmbient();
    if (m_ambientChanging)
        m_ambientChanging = BlendTerrainLight(m_currentAmbient, m_targetAmbient, false);
    UpdateTransform();
    // The mesh takes the scaled frame time divided by 1000, while the emitters above take the
    // unscaled one undivided.
    if (m_mesh != nullptr)
        m_mesh->Think(game != nullptr ? game->GetGameTime().GetScaledFrameTime() / 1000.0f : 0.0f);
}

void RMEntityTerrainProp::StepFade(float seconds)
{
    // An update of 0.05 s moves the alpha by 0.25. A fade starts from the present alpha: one
    // turned round at 0.5 needs only 0.1 s, and a fade in that starts at 1 ends on its first step.
    const float step = seconds / FadeSeconds;
    if (m_fadeState == FadeIn)
    {
        m_alpha = std::min(m_alpha + step, 1.0f);
        if (m_alpha >= 1.0f)
            m_fadeState = FadeSteady;
    }
    else if (m_fadeState == FadeOutThenSteady || m_fadeState == FadeOutThenFinish)
    {
        m_alpha = std::max(m_alpha - step, 0.0f);
        if (m_alpha <= 0.0f)
        {
            // A fade that ends steady stays at alpha 0 and keeps its mesh and emitters.
            m_fadeState = m_fadeState == FadeOutThenSteady ? FadeSteady : FadeFinished;
            // A finished prop is never drawn again: what it held for the view goes now.
            if (m_fadeState == FadeFinished)
                FreeMeshAndEmitters();
        }
    }
}

void RMEntityTerrainProp::SampleAmbient()
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const float day = game->GetGameTime().GetDay();
    // The id's share shortens the wait by the same amount each time: id 10000 adds 0.5, so that
    // prop samples again after 5.5 days. Props loaded together thus don't all sample in one
    // update.
    if (static_cast<float>(GetID()) / AmbientIdSpread + day - m_lastAmbientSample <= AmbientSampleDays)
        return;
    GetTerrainLight(m_targetAmbient, m_position, game->GetCellAt(m_position));
    m_ambientChanging = true;
    m_lastAmbientSample = day;
}

void RMEntityTerrainProp::UpdateTransform()
{
    if (!m_transformDirty)
        return;
    const RMEntityTerrainPropType* type = GetPropType();
    const size_t entries = type != nullptr ? type->GetParticleEntries().size() : 0;
    // This also protects the loop below: without a type the entry count is 0, so a prop that gets
    // past here has no emitters and the null type is never used. When it raises, the dirty flag
    // stays set and the next call raises again.
    if (m_emitters.size() > entries)
        VX5_THROW(VX5Exception, VX5FormatString("Prop particle list is greater than defined particle list. (%s)",
                                                type != nullptr ? type->GetSpec().typeName.c_str() : ""));
    m_worldMatrix = VX5Matrix::Multiply(VX5Matrix::Scaling(m_scale[0], m_scale[1], m_scale[2]),
                                        VX5Matrix::RotationY(m_heading));
    // The map's axes swap on the way to 3-D: map position (12, 34) at height 5 becomes (34, 5,
    // 12).
    m_worldMatrix.m[3][0] = m_position.y;
    m_worldMatrix.m[3][1] = m_height;
    m_worldMatrix.m[3][2] = m_position.x;
    if (m_mesh != nullptr)
        m_mesh->SetWorldMatrix(m_worldMatrix);
    for (const Emitter& emitter : m_emitters)
    {
        const std::array<float, 3>& offset = type->GetParticleEntries()[emitter.entry].offset;
        // Each emitter starts from a fresh copy, otherwise the offsets would add up from one
        // emitter to the next.
        VX5Matrix placed = m_worldMatrix;
        placed.m[3][0] += offset[0];
        placed.m[3][1] += offset[1];
        placed.m[3][2] += offset[2];
        emitter.system->SetWorldMatrix(placed);
    }
    m_transformDirty = false;
}

// Makes the parts as well as freeing them, depending on how the prop is listed now.
void RMEntityTerrainProp::ReleaseResources()
{
    if ((viewState == 1 || viewState == 2) && viewLevel == 1)
    {
        const RMGame* game = GetGame();
        const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
        // Without a game or a scene the shader is null, and the mesh and emitters are still made.
        CacheResources(scene != nullptr ? scene->GetShader(ResourceShaderSlot) : nullptr);
    }
    else
        FreeMeshAndEmitters();
}

template <class T> std::unique_ptr<T> RMEntityTerrainProp::MakePart(const VX5EntitySpec& reference, uint32_t classId)
{
    RMEntityTerrainPropType* type = GetPropType();
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    // A reference with both names empty is a normal way to ask for no part, so it is not reported.
    if (type == nullptr || entities == nullptr || (reference.className.empty() && reference.typeName.empty()))
        return nullptr;
    std::unique_ptr<VX5EntityBase> made;
    try
    {
        made.reset(entities->AddEntityFromSpec(reference, classId));
    }
    catch (const VX5Exception& error)
    {
        // A typo in the content must not stop the frame: the prop stands without the part.
        type->ReportBadReference(reference, error.what());
        return nullptr;
    }
    // A part of the wrong class is deleted on return, as made still owns it. A null from the
    // entity manager passes through unreported.
    if (made != nullptr && dynamic_cast<T*>(made.get()) == nullptr)
    {
        type->ReportBadReference(reference, "its entities are of another kind");
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

bool RMEntityTerrainProp::CacheResources(VX5Shader* shader)
{
    const RMEntityTerrainPropType* type = GetPropType();
    if (type == nullptr)
        return true;
    // Only a missing mesh is made, so repeated calls are cheap. The dirty flag has to be set with
    // it, or UpdateTransform would return early and the new mesh would never get the prop's
    // matrix.
    if (m_mesh == nullptr)
    {
        m_mesh = MakePart<VX5EntityObjectMesh>(type->GetMeshSpec(), MeshClassId);
        m_transformDirty = true;
    }
    if (m_mesh != nullptr)
        RMPrepareForShader(m_mesh->GetType(), shader);
    // Entries are tried only while there are no emitters at all. If one of several fails it is not
    // tried again until the list has been cleared; if all fail, the next call tries them all.
    if (m_emitters.empty())
    {
        const std::vector<RMEntityTerrainPropType::ParticleEntry>& entries = type->GetParticleEntries();
        m_emitters.reserve(entries.size());
        for (size_t k = 0; k < entries.size(); ++k)
            if (std::unique_ptr<VX5EntityParticleSystem> system =
                    MakePart<VX5EntityParticleSystem>(entries[k].system, ParticleClassId))
                AddEmitter(std::move(system), k);
    }
    UpdateTransform();
    return true;
}

void RMEntityTerrainProp::AddEmitter(std::unique_ptr<VX5EntityParticleSystem> system, size_t entry)
{
    // The entry index is kept because list positions can differ from it: when the second of three
    // entries fails, the second emitter belongs to entry 2 and needs that entry's offset.
    m_emitters.push_back(Emitter{std::move(system), entry});
    m_transformDirty = true;
}

bool RMEntityTerrainProp::FreeMeshAndEmitters()
{
    m_mesh.reset();
    m_emitters.clear();
    return true;
}

void RMEntityTerrainProp::GetRenderObjects(RMEntityWorldScene& scene)
{
    // The render objects carry bare pointers to the prop and its mesh, so neither may go before
    // the scene has finished with them.
    if (m_fadeState == FadeFinished || m_mesh == nullptr)
        return;
    const uintptr_t texture = RMHoldingKeys::ColourTexture(m_mesh.get());
    const uintptr_t key = RMHoldingKeys::RenderData(m_mesh.get());
    // Both flags together give the mask 3.
    const uint32_t passes = (m_reflect ? ReflectPass : 0) | (m_refract ? RefractPass : 0);
    scene.AddRenderObject(PropSlot, texture, key, &DrawRenderObject, this, m_mesh.get(), AlphaRecord(m_alpha), passes);
    // The shadow entries take alpha 1 whatever the fade, no colour texture and no special pass.
    scene.AddRenderObject(ShadowSlotA, 0, key, &DrawRenderObject, this, m_mesh.get(), AlphaRecord(1.0f), 0);
    scene.AddRenderObject(ShadowSlotB, 0, key, &DrawRenderObject, this, m_mesh.get(), AlphaRecord(1.0f), 0);
}

void RMEntityTerrainProp::DrawRenderObject(void* a, VX5EntityMesh* b, VX5Shader* shader, const RenderRecord& c)
{
    // The pointer must have been passed as a RMEntityTerrainProp, as GetRenderObjects does. A
    // pointer to one of its bases could have another address, and a void pointer cannot correct
    // for that.
    if (const auto* prop = static_cast<const RMEntityTerrainProp*>(a))
        prop->DrawMesh(b, shader, std::bit_cast<float>(c.values[0]));
}

bool RMEntityTerrainProp::DrawWithShader(VX5Shader* shader)
{
    // A prop without a mesh is fine here: DrawMesh returns without drawing and the result is still
    // true.
    DrawMesh(m_mesh.get(), shader, 1.0f);
    return true;
}

void RMEntityTerrainProp::DrawMesh(VX5EntityMesh* mesh, VX5Shader* shader, float alpha) const
{
    // The cast gives null for a missing mesh as well as for a mesh of another class, so one test
    // covers both.
    auto* model = dynamic_cast<VX5EntityObjectMesh*>(mesh);
    if (model == nullptr || shader == nullptr)
        return;
    VX5ShaderManager* manager = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (manager != nullptr)
    {
        float* light = nullptr;
        // The light in the prop's own frame, for a shader that reads it.
        if (shader->SelectMethod() && shader->UsesName("ObjLightDir") &&
            manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr)
        {
            // Turning the light back by the heading has the same effect as turning the mesh
            // forward; the scale is left out. The fourth component passes through unchanged.
            const VX5Vector3D turned = VX5Matrix::TransformCoord(VX5Vector3D(light[0], light[1], light[2]),
                                                                 VX5Matrix::RotationY(-m_heading));
            const float objectLight[4] = {turned.x, turned.y, turned.z, light[3]};
            manager->SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
        }
        // The world matrix keeps its translation in the last row; the shader parameter takes it
        // transposed, in the last column.
        const VX5Matrix transposed = VX5Matrix::Transpose(model->GetWorldMatrix());
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
        // The parameters belong to the shared manager, not to the prop, so a tint left by another
        // draw would show here if it were not cleared.
        const float tint[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        manager->SetVectorParam(VX5ShaderParamTint, tint);
        const float opacity[4] = {0.0f, 0.0f, 0.0f, alpha};
        manager->SetVectorParam(VX5ShaderParamAlpha, opacity);
        // Passes the colour as a vector through the address of its first member, so the colour's
        // members must stay adjacent floats, beginning with r.
        manager->SetVectorParam(RMShaderParamObjAmbient, &m_currentAmbient.r);
    }
    model->Draw(shader, -1);
}

// Writes the newest layout, 34 bytes: the id, seven floats and two flags. The record holds no
// version of its own, so any change in order or size needs the same change in ReadMapRecord and a
// new version there.
void RMEntityTerrainProp::WriteMapRecord(VX5File& out) const
{
    out.WriteUInt32(GetID());
    for (const float value : {m_position.x, m_position.y, m_scale[0], m_scale[1], m_scale[2], m_heading, m_height})
        out.WriteFloat(value);
    out.WriteUInt8(m_reflect ? 1 : 0);
    out.WriteUInt8(m_refract ? 1 : 0);
}

void RMEntityTerrainProp::ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    // A version 45 record is 28 bytes and starts at the position, a version 46 one is 32 with the
    // id in front. What a record lacks keeps the value that the prop already has.
    if (version >= IdVersion)
    {
        const uint32_t id = in.UInt32();
        CheckIDConflict(id);
    }
    m_position.x = in.Float32();
    m_position.y = in.Float32();
    // Every value has its own read, in the order of writing, since each read moves the reader on.
    for (float& scale : m_scale)
        scale = in.Float32();
    m_heading = in.Float32();
    m_height = in.Float32();
    if (version >= FlagsVersion)
    {
        m_reflect = in.UInt8() != 0;
        m_refract = in.UInt8() != 0;
    }
    // The matrix still describes the old placement, so the next UpdateTransform must rebuild it.
    m_transformDirty = true;
}

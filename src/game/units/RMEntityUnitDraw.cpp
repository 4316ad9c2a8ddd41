// RMEntityUnit: how a unit is drawn: its world matrix, its level-of-detail meshes, its shader values and its skinned draw.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/scene/RMRenderList.h"
#include "game/units/RMUnitDrawState.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Places a unit in the world, keeps meshes that suit its distance and draws it with its skeleton.
// UpdateWorldMatrix rebuilds the matrices only while poseDirty is set, and the drawing methods
// call it before they read them. Draw sends the shader values and ends in UpdateBoneTransforms,
// which uploads bones and issues the draw calls. Both compare the unit with the one g_unitIterator
// names and with g_unitDrawState, and leave out values the shader already holds, so the result
// depends on the order in which units are drawn.
constexpr float Pi = std::numbers::pi_v<float>;
// Bone matrices of the previous unit are reused within this blend difference; a skeleton keeps
// its blend within the wider one.
constexpr float BoneReuseTolerance = 0.01f;
constexpr float SkeletonHoldTolerance = 0.03f;
constexpr float DirtTolerance = 0.05f;
constexpr float AlphaTolerance = 0.01f;
// For facings of unit length this is an angle of about 8 degrees.
constexpr float FarFacingDot = 0.99f;
// The animation variables of a skeleton (VX5EntitySkeleton).
constexpr uint32_t SkeletonCurrentState = 514;
constexpr uint32_t SkeletonNextState = 515;
constexpr uint32_t SkeletonBlend = 516;

// (x, y, z, w) x m for a row vector.
VX5Vector4 Transform(const VX5Vector4& v, const VX5Matrix& m)
{
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Row 3 of the matrix is weighted by w, so a w of 0 leaves out the translation and a w of 1
    // adds it.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            out[column] += in[row] * m.m[row][column];
    return VX5Vector4{out[0], out[1], out[2], out[3]};
}

void SetVector(VX5ShaderManager& manager, uint32_t id, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    manager.SetVectorParam(id, value);
}

// The previous unit when it is still there.
const RMEntityUnit* LastUnit()
{
    return g_unitIterator.IsValid() ? g_unitIterator.Get() : nullptr;
}

// Makes or keeps a level-of-detail mesh of the type: a mesh of another type is destroyed first.
void KeepMeshOfType(std::unique_ptr<VX5EntityBase>& mesh, VX5EntityObjectMeshType* type, VX5App* application)
{
    // Types are compared by address. A null type also destroys the old mesh, and nothing is made
    // in its place.
    if (mesh != nullptr && mesh->GetType() != type)
        mesh.reset();
    if (mesh == nullptr && type != nullptr && application != nullptr && application->GetEntityManager() != nullptr)
        mesh.reset(application->GetEntityManager()->CreateFromType(type));
}

void Prepare(const VX5EntityBase* mesh, VX5Shader* prepared)
{
    if (mesh == nullptr || prepared == nullptr)
        return;
    if (auto* type = dynamic_cast<VX5EntityMeshType*>(mesh->GetType()); type != nullptr)
        type->CacheShaderResources(false, prepared);
}
} // namespace

// In modes 5 to 7, variant 3 becomes face 11, and variant 11 stays 11 because the remainder is
// taken first. Other modes return the variant unchanged.
int32_t RMEntityUnit::FaceIndex(int32_t mode, int32_t variant)
{
    // Slaves, slave porters and rebels show the faces of the atlas's second row.
    return mode >= 5 && mode <= 7 ? variant % 8 + 8 : variant;
}

void RMEntityUnit::UpdateWorldMatrix()
{
    // Code that changes the position, facing, tilt or decay has to set poseDirty, or the old
    // matrices stay in use.
    if (poseDirty == 0)
        return;
    const RMUnitMode* mode = GetCurrentMode();
    const float low = mode != nullptr ? mode->heightrange[0] : 1.0f;
    const float high = mode != nullptr ? mode->heightrange[1] : 1.0f;
    // randomFactor picks a size within the mode's height range: a range of 0.9 to 1.1 with a
    // factor of 0.5 gives 1.0, so the scale is 0.075. Without a mode both ends are 1.
    const float scale = (low + randomFactor * (high - low)) * 0.075f;
    // Units on water sit at a fixed height and ignore the terrain. With no game to ask, the height
    // keeps its earlier value.
    if (IsWaterborne())
        height = 0.03f;
    else if (const RMGame* game = GetGame(); game != nullptr)
        height = game->GetTerrainHeight(position.x, position.y, false);

    const float heading = std::atan2(facing.y, facing.x) + Pi;
    const VX5Matrix rotation = tiltPitch == 0.0f && tiltRoll == 0.0f
                                   ? VX5Matrix::RotationY(heading)
                                   : VX5Matrix::RotationYawPitchRoll(heading, tiltPitch, tiltRoll);
    worldMatrix = VX5Matrix::Multiply(VX5Matrix::Scaling(scale, scale, scale), rotation);
    // The map's x goes to world z and its y to world x, since world y is the height. The
    // translation is written after the product, so neither scale nor rotation touches it.
    worldMatrix.m[3][0] = position.y;
    // Decay sinks the drawn body only: at 0.5 it lies 0.2 below height, while height itself is
    // unchanged.
    worldMatrix.m[3][1] = height - 0.4f * decay;
    worldMatrix.m[3][2] = position.x;
    // This is the inverse of the heading alone, without tilt or scale. Draw uses it to turn the
    // light and camera vectors the opposite way to the unit.
    rotationMatrix = VX5Matrix::RotationY(-heading);

    const RMEntityUnitType* type = GetType();
    size_t index = 0;
    for (const std::unique_ptr<VX5EntityBase>& emitter : particleEmitters)
    {
        auto* mesh = dynamic_cast<VX5EntityMesh*>(emitter.get());
        if (mesh != nullptr && type != nullptr && index < type->firepos.size())
        {
            const std::array<float, 3>& at = type->firepos[index];
            // The fire position is translated before the rotation, so it swings round with the
            // heading and tilt. It is not multiplied by the unit's scale. The unit's own
            // translation is added afterwards.
            VX5Matrix matrix = VX5Matrix::Multiply(VX5Matrix::Translation(at[0], at[1], at[2]), rotation);
            for (int k = 0; k < 3; ++k)
                matrix.m[3][k] += worldMatrix.m[3][k];
            mesh->SetWorldMatrix(matrix);
        }
        // The index advances for null emitters too, so each emitter keeps the fire position with
        // its own number.
        ++index;
    }
    if (auto* smoke = dynamic_cast<VX5EntityMesh*>(attachment.get()); smoke != nullptr)
    {
        VX5Matrix matrix = worldMatrix;
        // Smoke starts above the undecayed height, so it does not sink with the body.
        matrix.m[3][1] = height + 0.5f;
        smoke->SetWorldMatrix(matrix);
    }
    poseDirty = 0;
}

// Returns false only when the mode has no levels. After true either mesh can still be null, for
// example when there is no engine to create it.
bool RMEntityUnit::SelectLodMeshes(float distanceSquared, VX5Shader* prepared)
{
    const RMUnitMode* mode = GetCurrentMode();
    if (mode == nullptr || mode->lod.empty())
        return false;
    const RMApp* application = GetApplication();
    // The bias is added to the true distance, so a positive one brings in the later levels sooner.
    const float reach = std::sqrt(distanceSquared) + (application != nullptr ? application->GetSettings().unitLODBias : 0.0f);
    size_t chosen = 0;
    // The levels must be sorted by rising distance, as the search stops at the first one out of
    // reach. With distances 0, 20 and 50, a squared distance of 625 and no bias, reach is 25 and
    // level 1 is chosen. Level 0 is the fallback and its distance is not tested.
    for (size_t index = 1; index < mode->lod.size() && mode->lod[index]->distance <= reach; ++index)
        chosen = index;
    VX5App* engine = GetType() != nullptr ? GetType()->GetApplication() : nullptr;
    KeepMeshOfType(lodMesh, mode->lod[chosen]->mesh, engine);
    KeepMeshOfType(lowLodMesh, mode->lod.back()->mesh, engine);
    Prepare(lodMesh.get(), prepared);
    // When both levels share a type, its resources were already cached by the call above.
    if (lowLodMesh != nullptr && (lodMesh == nullptr || lowLodMesh->GetType() != lodMesh->GetType()))
        Prepare(lowLodMesh.get(), prepared);
    return true;
}

void RMEntityUnit::Draw(const RenderRecord& record, VX5EntityMesh* mesh, VX5Shader* shader)
{
    RMUnitDrawState& state = g_unitDrawState;
    const float d2 = record.GetDistance();
    const bool mainPass = record.values[1] == 0;
    const RMUnitMode* mode = GetCurrentMode();
    const RMApp* application = GetApplication();
    VX5ShaderManager* manager = application != nullptr ? application->GetShaderManager() : nullptr;
    if (mode == nullptr || manager == nullptr)
    {
        state.lastDistance = d2;
        return;
    }
    const float lodDistance = application->GetSettings().unitShaderLODDist;
    // The record's distance is squared, so the setting is squared too before they are compared.
    const float limit = lodDistance * lodDistance;
    const RMEntityUnit* last = LastUnit();
    const bool sameMode = last != nullptr && last->GetCurrentMode() == mode;

    if (!sameMode)
        manager->SetTextureParam(VX5ShaderParamTexClr, mode->skinTexture.Get());
    manager->SetVectorParam(RMShaderParamUnitColour, &tint.r);

    const bool sail = mode->shieldtype == RMUnitMode::ShieldSail;
    if (sail)
    {
        if (!sameMode)
            manager->SetTextureParam(RMShaderParamShieldTexture, state.sceneTextures[RMUnitDrawState::SailTexture]);
        const bool sameSail = last != nullptr && last->skinIndex == skinIndex &&
                              last->GetCurrentMode() != nullptr && last->GetCurrentMode()->shieldtype == mode->shieldtype;
        // Sails lie on a sheet of three by three: skin 5 is column 2, row 1, giving offsets 0.667
        // and 0.333. The integer division must come before the conversion to float.
        if (!sameSail)
            SetVector(*manager, RMShaderParamShieldOffset, static_cast<float>(skinIndex % 3) / 3.0f,
                      static_cast<float>(skinIndex / 3) / 3.0f, 0.0f, 0.0f);
    }
    else
    {
        const int32_t face = FaceIndex(modeIndex, variantIndex);
        if (!sameMode)
            manager->SetTextureParam(RMShaderParamShieldTexture, state.sceneTextures[RMUnitDrawState::ShieldTexture]);
        if (last == nullptr || last->skinIndex != skinIndex || face != state.lastFace)
        {
            // The first pair picks a shield from 8 columns and 8 rows, the second a face from 8
            // columns and 4 rows. Skin 10 gives 0.25 and 0.125, and face 11 gives 0.375 and 0.25.
            SetVector(*manager, RMShaderParamShieldOffset, static_cast<float>(skinIndex % 8) * 0.125f,
                      static_cast<float>(skinIndex / 8) * 0.125f, static_cast<float>(face % 8) * 0.125f,
                      static_cast<float>(face / 8) * 0.25f);
            state.lastFace = face;
        }
    }
    SetVector(*manager, RMShaderParamShieldUVScale, mode->widetexture ? 2.0f : 1.0f, 1.0f, sail ? 3.0f : 8.0f, 0.0f);

    if (mainPass)
    {
        // The random factor is compared only when exertion is above zero.
        const bool sameDirt = last != nullptr && std::fabs(last->exertion - exertion) <= DirtTolerance &&
                              (exertion <= 0.0f || std::fabs(last->randomFactor - randomFactor) <= DirtTolerance);
        if (!sameDirt)
            SetVector(*manager, RMShaderParamUnitDirt, 1.0f - exertion, 8.0f * randomFactor, 8.0f * randomFactor,
                      exertion);
        if (exertion > 0.0f && !sameMode)
            manager->SetTextureParam(VX5ShaderParamTexClr2, mode->bloodTexture.Get());
    }
    // The near and far ranges overlap, so values for both are ready around the switch. With a
    // shader distance of 10 the limit is 100: near values are set below 110 and far values above
    // 90, both in squared units.
    const float nearLimit = 1.1f * limit;
    if (mainPass && d2 < nearLimit && !(sameMode && state.lastDistance < nearLimit))
    {
        manager->SetTextureParam(VX5ShaderParamTexBump2, mode->bumpTexture.Get());
        manager->SetTextureParam(RMShaderParamShieldBumpTexture,
                                 state.sceneTextures[sail ? RMUnitDrawState::SailBumpTexture
                                                          : RMUnitDrawState::ShieldBumpTexture]);
    }
    const float farLimit = 0.9f * limit;
    // A far unit keeps the previous far unit's turned light and camera vectors if both face nearly
    // the same way.
    if (d2 > farLimit && !(last != nullptr && state.lastDistance > farLimit && last->facing.Dot(facing) >= FarFacingDot))
    {
        // rotationMatrix is made here, so this has to come before the two transforms.
        UpdateWorldMatrix();
        float* light = nullptr;
        if (manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr)
        {
            const VX5Vector4 turned = Transform(VX5Vector4{light[0], light[1], light[2], 0.0f}, rotationMatrix);
            SetVector(*manager, VX5ShaderParamObjLightDir, turned.x, turned.y, turned.z, turned.w);
        }
        const RMGame* game = GetGame();
        if (const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr; camera != nullptr)
        {
            const VX5Vector3D& at = camera->GetPosition();
            const VX5Vector4 turned = Transform(VX5Vector4{at.x, at.y, at.z, 1.0f}, rotationMatrix);
            SetVector(*manager, VX5ShaderParamCamRight, turned.x, turned.y, turned.z, turned.w);
        }
    }
    manager->SetVectorParam(RMShaderParamObjAmbient, &terrainLight.r);

    // Fades over the last two squared units before the limit: with a limit of 100 it is 1 up to
    // 98, 0.5 at 99 and 0 from 100 on.
    const float fade = std::clamp((limit - d2) * 0.5f, 0.0f, 1.0f);
    const float shown = (1.0f - 2.0f * state.sceneBlend) * opacity;
    // Brigades keep no display value of their own yet; 0 stands for it.
    const float brigadeValue = 0.0f;
    // The three values share one shader vector, so a change in one sends them all. The stored
    // values move only when something is sent, so slow drift adds up until it passes the
    // tolerance.
    if (std::fabs(fade - state.lastFade) > AlphaTolerance || std::fabs(shown - state.lastOpacity) > AlphaTolerance ||
        std::fabs(brigadeValue - state.lastBrigadeValue) > AlphaTolerance)
    {
        SetVector(*manager, VX5ShaderParamAlpha, shown, brigadeValue, fade, 0.0f);
        state.lastFade = fade;
        state.lastOpacity = shown;
        state.lastBrigadeValue = brigadeValue;
    }
    // This call issues the draw, so the shader values above must be set before it.
    UpdateBoneTransforms(mesh, shader);
    state.lastDistance = d2;
}

float RMEntityUnit::GetLoadFraction() const
{
    const RMBrigade* brigade = nullptr;
    // A carried unit shows the load of its carrier's brigade, not of its own.
    if (carrierLink.IsValid() && carrierLink.Get() != nullptr)
        brigade = carrierLink.Get()->GetBrigade();
    else
        brigade = GetBrigade();
    if (brigade == nullptr || brigade->GetSubclass() != static_cast<uint32_t>(RMBrigadeType::SubclassCaravan))
        return 1.0f;
    // With 50 per unit and 4 units the capacity is 200, so cargo of 60 and 40 gives 0.5.
    // Overloading is capped at 1.
    const float capacity =
        brigade->GetType()->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit) * static_cast<float>(brigade->GetUnitCount());
    if (capacity == 0.0f)
        return 0.0f;
    return std::min(1.0f, (brigade->cargo[0].amount + brigade->cargo[1].amount) / capacity);
}

void RMEntityUnit::UpdateBoneTransforms(VX5EntityMesh* mesh, VX5Shader* shader)
{
    RMUnitDrawState& state = g_unitDrawState;
    UpdateWorldMatrix();
    const RMApp* application = GetApplication();
    if (VX5ShaderManager* manager = application != nullptr ? application->GetShaderManager() : nullptr; manager != nullptr)
    {
        // The world matrix is built for row vectors and is sent to the shader transposed.
        const VX5Matrix transposed = VX5Matrix::Transpose(worldMatrix);
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
    }
    auto* bones = dynamic_cast<VX5EntitySkeleton*>(skeleton.get());
    if (bones == nullptr || mesh == nullptr)
        return;
    try
    {
        auto* objectMesh = dynamic_cast<VX5EntityObjectMesh*>(mesh);
        const VX5EntityObjectMeshType* objectType = objectMesh != nullptr ? objectMesh->GetObjectType() : nullptr;
        const size_t parts = objectType != nullptr ? objectType->GetLayers().size() : 0;

        const RMEntityUnit* last = LastUnit();
        // A mesh of several parts leaves just its last run of bones in the registers, so it does
        // not qualify for reuse.
        const bool reuse = last != nullptr && last->GetType() == GetType() && parts <= 1 &&
                           last->currentState == currentState && last->nextState == nextState &&
                           std::fabs(last->stateBlend - stateBlend) <= BoneReuseTolerance;
        if (!reuse)
        {
            // Small blend changes within the same two states leave the skeleton as it is, which
            // spares setting its variables again.
            const bool held = bones->GetCurrentState() == currentState && bones->GetNextState() == nextState &&
                              std::fabs(bones->GetBlend() - stateBlend) <= SkeletonHoldTolerance;
            if (!held)
            {
                bones->SetIntProperty(SkeletonCurrentState, static_cast<int32_t>(currentState));
                bones->SetIntProperty(SkeletonNextState, static_cast<int32_t>(nextState));
                bones->SetFloatProperty(SkeletonBlend, stateBlend);
            }
            if (bones->IsDirty())
            {
                bones->UpdateBoneTransforms();
                ++state.skeletonsUpdated;
            }
        }
        mesh->SetWorldMatrix(worldMatrix);
        if (parts == 0)
        {
            if (!reuse)
            {
                bones->UploadBoneMatrices(BoneRegister, 0, bones->GetSkeletonType()->GetNumBones());
                ++state.skeletonsUploaded;
            }
            mesh->Draw(shader, -1);
            ++state.unitsDrawn;
        }
        else
        {
            const float load = GetLoadFraction();
            // The load decides how many parts are shown: 6 parts at 0.4 give 2.4, rounded up to 3.
            // An empty caravan still shows one part.
            const size_t drawn = std::max<size_t>(
                1, std::min(parts, static_cast<size_t>(std::ceil(static_cast<float>(parts) * load))));
            const std::vector<VX5ObjectMeshLayer>& layers = objectType->GetLayers();
            // Each run narrows the mesh's layer range, so the range is saved here and put back
            // after the last run.
            const uint32_t firstLayer = objectMesh->GetFirstLayer();
            const uint32_t lastLayer = objectMesh->GetLastLayer();
            size_t runStart = 0;
            // Draws one run of layers with the bone range of its first layer. Both ends are
            // inclusive: bones 10 to 14 are 5 matrices. Each run is uploaded to the same
            // registers, so it must be drawn before the next upload. A negative or reversed range
            // uploads nothing, but the run is still drawn.
            const auto flush = [&](size_t runEnd) {
                const VX5ObjectMeshLayer& head = layers[runStart];
                const int32_t firstBone = head.extra[0];
                const int32_t lastBone = head.extra[1];
                if (firstBone >= 0 && lastBone >= firstBone)
                {
                    bones->UploadBoneMatrices(BoneRegister, static_cast<uint32_t>(firstBone),
                                              static_cast<uint32_t>(lastBone - firstBone + 1));
                    ++state.skeletonsUploaded;
                }
                objectMesh->SetLayerRange(static_cast<uint32_t>(runStart), static_cast<uint32_t>(runEnd));
                mesh->Draw(shader, -1);
                ++state.unitsDrawn;
            };
            // Layers with the same first bone form a run. First bones 0, 0 and 8 give one draw for
            // layers 0 to 1 and one for layer 2, which the call after the loop makes.
            for (size_t index = 1; index < drawn; ++index)
                if (layers[index].extra[0] != layers[runStart].extra[0])
                {
                    flush(index - 1);
                    runStart = index;
                }
            flush(drawn - 1);
            objectMesh->SetLayerRange(firstLayer, lastLayer);
        }
        // Moved only after the draw, because the comparisons above need the previous unit.
        g_unitIterator = unitListLink;
    }
    catch (const VX5Exception& error)
    {
        // Adds the names of the current and next action to the engine's message; other exception
        // types pass through unchanged.
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error updating bone transforms. (Action: %s, NextAction: %s)\n%s",
                                  currentAction != nullptr ? RMUnitAction::ActionTypeName(currentAction->type) : "None",
                                  nextAction != nullptr ? RMUnitAction::ActionTypeName(nextAction->type) : "None",
                                  error.what()));
    }
}

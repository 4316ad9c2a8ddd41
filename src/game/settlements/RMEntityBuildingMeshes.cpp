// RMEntityBuilding: making and releasing the meshes, the transforms, the stage's mesh layer, the
// terrain decals and the footprint and model measures.
#include "game/objects/RMEntityCargoPile.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/scene/RMPathMesh.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/2d/VX5Poly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Bounds as the meshes report them: minimum and maximum per axis, x first.
enum Bound : uint32_t
{
    MinX,
    MaxX,
    MinY,
    MaxY,
    MinZ,
    MaxZ,
    // Comes to six, the length of the arrays handed to GetBounds.
    BoundCount,
};

// Gives the distance from the model's origin to the farther of two bounds: -3 and 2 give 3.
float LargerMagnitude(float a, float b)
{
    return std::max(std::fabs(a), std::fabs(b));
}

// Makes the entity's mesh type ready for the shader.
void PrepareType(const VX5EntityBase* entity, VX5Shader* shader)
{
    if (entity != nullptr)
        RMPrepareForShader(entity->GetType(), shader);
}

// Writes one vertex and moves the cursor past it. The caller must have room for DecalVertexBytes
// more bytes; the copy by memcpy needs no alignment.
void WriteDecalVertex(uint8_t*& cursor, float x, float z, float u, float v)
{
    const float values[6] = {x, 0.0f, z, 0.0f, u, v};
    std::memcpy(cursor, values, sizeof(values));
    // The fourth word is a zero bit pattern, not only a zero float.
    std::memset(cursor + 3 * sizeof(float), 0, sizeof(float));
    cursor += RMEntityBuilding::DecalVertexBytes;
}
} // namespace

// WriteDecalVertex fills six floats but steps by DecalVertexBytes, so a difference would leave
// gaps or overlaps between vertices.
static_assert(RMEntityBuilding::DecalVertexBytes == 6 * sizeof(float));

// Makes only the meshes that are still missing, so repeated calls are cheap in new entities. The
// preparation for the shader, however, runs at each call, since the shader passed may be another
// one.
bool RMEntityBuilding::CacheMeshes(VX5Shader* shader)
{
    RMEntityBuildingType* type = GetBuildingType();
    type->CreateMeshes(shader);
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    for (uint32_t detail = RMEntityBuildingType::HighDetail; detail < RMEntityBuildingType::MeshDetailCount;
         ++detail)
    {
        VX5EntityBaseType* meshType =
            type->GetMeshType(static_cast<RMEntityBuildingType::MeshDetail>(detail));
        if (meshes[detail] != nullptr || meshType == nullptr || entities == nullptr)
            continue;
        std::unique_ptr<VX5EntityBase> made(entities->CreateFromType(meshType));
        // The slot takes ownership only if the entity is of the expected class. Otherwise the
        // temporary owner destroys it and the slot stays empty.
        if (auto* mesh = dynamic_cast<VX5EntityObjectMesh*>(made.get()))
        {
            made.release();
            meshes[detail].reset(mesh);
        }
    }
    float bounds[BoundCount];
    // The extents are measured from the origin, not the centre of the box. Without a high detail
    // mesh or its bounds the former values stay.
    if (meshes[RMEntityBuildingType::HighDetail] != nullptr &&
        meshes[RMEntityBuildingType::HighDetail]->GetBounds(bounds, true))
        extents = VX5Vector3D(LargerMagnitude(bounds[MinX], bounds[MaxX]),
                              LargerMagnitude(bounds[MinY], bounds[MaxY]),
                              LargerMagnitude(bounds[MinZ], bounds[MaxZ]));

    if (ruinsMesh == nullptr)
        ruinsMesh = RMMakeBuildingEntity<VX5EntityObjectMesh>(GetApplication(), type->ruinsmesh,
                                                              VX5EntityObjectMeshType::ClassId);
    PrepareType(ruinsMesh.get(), shader);
    if (scaffoldMesh == nullptr)
        scaffoldMesh = RMMakeBuildingEntity<VX5EntityObjectMesh>(GetApplication(), type->scaffoldmesh,
                                                                 VX5EntityObjectMeshType::ClassId);
    PrepareType(scaffoldMesh.get(), shader);
    if (flagMesh == nullptr)
        flagMesh =
            RMMakeBuildingEntity<VX5EntityMesh>(GetApplication(), type->flagent, VX5EntityMeshType::ClassId);
    PrepareType(flagMesh.get(), shader);
    if (flagSkeleton == nullptr)
        flagSkeleton = RMMakeBuildingEntity<VX5EntitySkeleton>(GetApplication(), type->flagskelent,
                                                               VX5EntitySkeletonType::ClassId);
    if (flagSkeleton != nullptr)
        flagSkeleton->SetPlayMode(FlagSkeletonMode);

    // The cargo piles that the building holds stand at the building.
    for (const Link& object : contents)
        if (object.IsValid() && object->IsKindOf(KindCargoPile))
            if (auto* pile = dynamic_cast<RMEntityCargoPile*>(object.Get()))
                pile->SetPosition(position);
    return true;
}

// The lock is tested before anything is released, so a refused call leaves the meshes whole.
bool RMEntityBuilding::FlushMeshes()
{
    if (VX5RenderObjectsLocked)
        VX5_THROW(VX5Exception, "Not allowed to flush meshes while render objects are locked.");
    ReleaseMeshes();
    return true;
}

// The ruins and scaffold meshes are not released here; CacheMeshes finds them still in place and
// makes the others anew.
void RMEntityBuilding::ReleaseMeshes()
{
    for (std::unique_ptr<VX5EntityObjectMesh>& mesh : meshes)
        mesh.reset();
    flagMesh.reset();
    flagSkeleton.reset();
    outline.reset();
    particleEmitters.clear();
}

// Rebuilds the matrices only after transformsChanged was set. Code that changes position, height
// or angle must set it, or the building is drawn at its old place.
void RMEntityBuilding::RefreshTransforms()
{
    if (!transformsChanged)
        return;
    const VX5Vector3D place = RMMapPointTo3D(position, height);
    const VX5Matrix rotation = VX5Matrix::RotationY(angle);
    const VX5Matrix translation = VX5Matrix::Translation(place.x, place.y, place.z);
    worldTransform = VX5Matrix::Multiply(rotation, translation);
    reverseRotation = VX5Matrix::RotationY(-angle);
    const float* flag = GetBuildingType()->flagcoord;
    // The flag is first shifted to its spot on the building, then turned and moved along with it.
    // The second and third flag coordinates change places, as the third is the height here.
    flagTransform = VX5Matrix::Multiply(
        VX5Matrix::Multiply(VX5Matrix::Translation(flag[0], flag[2], flag[1]), rotation), translation);
    transformsChanged = false;
}

// Sets the shader's values and then draws the building and its flag. It returns false without
// drawing when there is no high detail mesh.
bool RMEntityBuilding::SetShaderConstants(VX5Shader* shader)
{
    VX5EntityObjectMesh* model = meshes[RMEntityBuildingType::HighDetail].get();
    if (model == nullptr)
        return false;
    VX5ShaderManager* manager = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (manager != nullptr && shader != nullptr &&
        VX5ShaderManager::FindParam("ObjLightDir", shader->GetParams()))
    {
        float* light = nullptr;
        if (manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr)
        {
            // Turning the light back by the building's angle expresses it in the model's own axes.
            // The fourth component passes through unchanged.
            const VX5Vector3D turned = VX5Matrix::TransformCoord(VX5Vector3D(light[0], light[1], light[2]),
                                                                 VX5Matrix::RotationY(-angle));
            const float objectLight[4] = {turned.x, turned.y, turned.z, light[3]};
            manager->SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
        }
    }
    // Must precede the uses of worldTransform and flagTransform below.
    RefreshTransforms();
    model->SetWorldMatrix(worldTransform);
    if (manager != nullptr)
    {
        const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &worldTransform.m[0][0]);
        manager->SetVectorParam(VX5ShaderParamTint, zero);
        manager->SetVectorParam(VX5ShaderParamAlpha, zero);
    }
    const size_t layers = model->GetObjectType()->GetLayers().size();
    // A building in a container without a trade node shows its layers up to the current stage.
    // Others show the full range, 0 to 4 for five layers.
    if (containerLink.IsValid() && GetBuildingType()->tradenode == TradeNodeNone)
    {
        float fraction = 0.0f;
        // Clamped before the cast, since a negative layer would become a huge unsigned number.
        model->SetLayerRange(0, static_cast<uint32_t>(std::max(GetStageMeshLayer(fraction), 0)));
    }
    else if (layers > 0)
        model->SetLayerRange(0, static_cast<uint32_t>(layers - 1));
    model->Draw(shader, -1);
    if (flagMesh != nullptr)
    {
        // The reverse rotation cancels the building's turn for the flag's own shape, while the
        // flag's spot still turns with the building.
        flagMesh->SetWorldMatrix(VX5Matrix::Multiply(reverseRotation, flagTransform));
        flagMesh->Draw(shader, -1);
    }
    return true;
}

// Spreads the fractional part of the stage over the layers after the first. With layers 2 to 6 and
// stage 1.3, the result is 2 + ceil(1.2) = 4 and the fraction about 0.2.
int32_t RMEntityBuilding::GetStageMeshLayer(float& fraction) const
{
    const RMBuildingStage* record = GetStageRecord();
    const int32_t first = record != nullptr ? record->firstMeshLayer : 0;
    const int32_t last = record != nullptr ? record->lastMeshLayer : 0;
    const int32_t layers = last - first;
    const float progress = std::fmod(stage, 1.0f);
    // A whole stage shows its last layer complete.
    if (progress == 0.0f)
    {
        fraction = 1.0f;
        return last;
    }
    // With first and last layer equal the span would be zero and 1 / span not finite, so the
    // progress itself becomes the fraction.
    if (layers == 0)
    {
        fraction = progress;
        return last;
    }
    const float span = static_cast<float>(layers);
    fraction = span * std::fmod(progress, 1.0f / span);
    return first + static_cast<int32_t>(std::ceil(span * progress));
}

// Writes four vertices for each decal and leaves the cursor past them; when there are no decals it
// returns false and the cursor stays.
bool RMEntityBuilding::WriteDecalQuads(uint8_t*& cursor) const
{
    const RMBuildingStage& ruins = GetBuildingType()->GetRuins();
    // At stage zero the ruins' decals go first, if there are any; otherwise the stage's own record
    // is used.
    const RMBuildingStage* record = stage == 0.0f && !ruins.decals.empty() ? &ruins : GetStageRecord();
    if (record == nullptr || record->decals.empty())
        return false;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float p0 = position.x;
    const float p1 = position.y;
    for (const RMBuildingDecal& decal : record->decals)
    {
        const float size = decal.size;
        // Map y runs along the first axis and map x along the third. The size is half the side: at
        // (10, 20), angle 0 and size 2, the corners lie at 18 and 22 by 8 and 12.
        WriteDecalVertex(cursor, p1 - size * s - size * c, p0 + size * c - size * s, decal.left, decal.top);
        WriteDecalVertex(cursor, p1 - size * s + size * c, p0 + size * c + size * s, decal.right, decal.top);
        WriteDecalVertex(cursor, p1 + size * s - size * c, p0 - size * c - size * s, decal.left,
                         decal.bottom);
        WriteDecalVertex(cursor, p1 + size * s + size * c, p0 - size * c + size * s, decal.right,
                         decal.bottom);
    }
    return true;
}

bool RMEntityBuilding::IsWithinFootprint(VX5Poly& polygon) const
{
    const RMEntityBuildingType* type = GetBuildingType();
    const float distance =
        VX5DistancePointPolygon(position, polygon.GetPoints(), polygon.GetCount(), nullptr);
    // Collision blocking measures by the block radius, other modes by the splat radius. A distance
    // equal to limit plus margin is already outside.
    const float limit = type->blockmode == BlockCollision ? type->blockradius : type->splatradius;
    return distance < limit + FootprintMargin;
}

// Measures the ruins at stage zero and the high detail mesh otherwise, taking only the positive x
// bound. The block radius stands in when there is no mesh or no bounds.
float RMEntityBuilding::GetModelRadius() const
{
    VX5EntityObjectMesh* mesh =
        stage == 0.0f ? ruinsMesh.get() : meshes[RMEntityBuildingType::HighDetail].get();
    float bounds[BoundCount];
    if (mesh == nullptr || !mesh->GetBounds(bounds, true))
        return GetBuildingType()->blockradius;
    return bounds[MaxX];
}

// Takes the farthest reach along both ground axes and leaves the height out: x from -3 to 2 and z
// from -1 to 4 give 4.
float RMEntityBuilding::GetModelHalfWidth() const
{
    float bounds[BoundCount];
    VX5EntityObjectMesh* mesh = meshes[RMEntityBuildingType::HighDetail].get();
    if (mesh == nullptr || !mesh->GetBounds(bounds, true))
        return GetBuildingType()->blockradius;
    return std::max(LargerMagnitude(bounds[MinX], bounds[MaxX]), LargerMagnitude(bounds[MinZ], bounds[MaxZ]));
}

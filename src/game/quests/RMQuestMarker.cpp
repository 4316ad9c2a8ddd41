// RMQuestMarker: the pillar's pieces and colours, their queueing and drawing, the fire and the hit test.
#include "game/quests/RMQuestMarker.h"

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestObjective.h"
#include "game/scene/RMEntityWorldScene.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MapPlacement.h"

#include <algorithm>
#include <exception>
#include <string>

namespace
{
// Heights are offsets above the map point at height 0. The top segment ends at 1.705 + 12 - 0.15 =
// 13.555 whatever the number of tasks, just under the cap, so these values have to change
// together.
constexpr float CapHeight = 13.63f;
// The segments fill this much of the pillar above the first one's foot, less a gap each.
constexpr float SegmentSpan = 12.0f;
constexpr float SegmentGap = 0.15f;
constexpr float FirstSegmentHeight = 1.705f;
// The height of the segment mesh, which the segments are scaled from.
constexpr float SegmentMeshHeight = 1.77f;
constexpr float PillarTop = 14.285f;
constexpr float CrownScale = 12.0f;
constexpr float CrownRise = 0.8f;
constexpr float FireRise = 3.0f;
constexpr float FireAnimatedAbove = 0.5f;
// The half-width of the pillar's screen quad along each axis, and its height.
constexpr float HitHalfWidth = 1.6f;
constexpr float HitHeight = 15.0f;
constexpr float HighlightTint = 0.3f;
constexpr const char* FireClass = "fireparticles";
constexpr const char* FireType = "questpillarfireparticles";

// The fourth component carries the pulse to the shader together with the brightness; DrawPiece
// hands all four over as the diffuse parameter.
std::array<float, 4> Grey(float level, float pulse)
{
    return {level, level, level, pulse};
}
constexpr float Bright = 0.9f;
constexpr float Dim = 0.3f;
constexpr float Dark = 0.1f;

VX5Matrix PlacedAt(const VX5Vector& position, float height)
{
    const VX5Vector3D at = VX5MapToWorld(position, height);
    return VX5Matrix::Translation(at.x, at.y, at.z);
}

// An objective without critical tasks counts as complete here, since nothing contradicts it.
bool AllCriticalComplete(const RMQuestObjective& objective)
{
    for (const std::unique_ptr<RMQuestTask>& task : objective.GetTasks())
        if (task->IsCritical() && !task->IsComplete())
            return false;
    return true;
}
} // namespace

RMQuestMarker::RMQuestMarker() = default;
RMQuestMarker::~RMQuestMarker() = default;

// Builds the list afresh from the objective's present state and keeps nothing between calls. An
// objective without tasks gives an empty list, which also keeps the division by the task count
// below from meeting zero.
std::vector<RMQuestMarker::Piece> RMQuestMarker::Pieces(const RMQuestObjective& objective, float pulse,
                                                        bool withCrown)
{
    std::vector<Piece> pieces;
    const size_t tasks = objective.GetTasks().size();
    if (tasks == 0)
        return pieces;
    const bool discovered = objective.IsDiscovered();
    const uint32_t completed = objective.CountCompletedTasks();
    const VX5Vector& position = objective.GetPos();
    const std::array<float, 4> lit = Grey(discovered ? Bright : Dark, pulse);
    pieces.push_back({Mesh::Base, PlacedAt(position, 0.0f), lit});
    pieces.push_back({Mesh::Cap, PlacedAt(position, CapHeight), lit});
    // With three tasks each segment is 12 / 3 - 0.15 = 3.85 high and the feet stand at 1.705,
    // 5.705 and 9.705; the mesh is stretched by 3.85 / 1.77, about 2.18, in height only.
    const float height = SegmentSpan / static_cast<float>(tasks) - SegmentGap;
    const VX5Matrix scale = VX5Matrix::Scaling(1.0f, height / SegmentMeshHeight, 1.0f);
    for (size_t i = 0; i < tasks; ++i)
    {
        const float foot = FirstSegmentHeight + static_cast<float>(i) * (height + SegmentGap);
        // Brightness fills from the bottom by the count of completed tasks, not by which ones they
        // are: if only the third of three is complete, it is the lowest segment that lights up.
        const float level = !discovered ? Dark : (i < completed ? Bright : Dim);
        pieces.push_back({Mesh::Segment, VX5Matrix::Multiply(scale, PlacedAt(position, foot)), Grey(level, pulse)});
    }
    if (objective.IsCritical() && withCrown)
        pieces.push_back({Mesh::Crown,
                          VX5Matrix::Multiply(VX5Matrix::Scaling(CrownScale, CrownScale, CrownScale),
                                              PlacedAt(position, CrownRise + PillarTop)),
                          lit});
    return pieces;
}

// Only queues the pieces; the drawing happens when the scene calls DrawPiece with this marker and
// a record's index. The marker must therefore outlive the queued objects, and its records must
// stay as they are until those are drawn, because the next Draw clears them.
void RMQuestMarker::Draw(const RMQuestObjective& objective, RMEntityWorldScene& scene, const View& view)
{
    m_records.clear();
    m_shaders = view.shaders;
    if (objective.GetTasks().empty())
        return;
    // Maps a blend of 0 to 1 onto -pulse to +pulse: 0.5 gives 0, and 0.75 gives half of
    // view.pulse.
    const float pulse = (view.blend - 0.5f) * 2.0f * view.pulse;
    const bool highlighted = view.highlighted == &objective;
    for (const Piece& piece : Pieces(objective, pulse, view.meshes[static_cast<size_t>(Mesh::Crown)] != nullptr))
    {
        VX5EntityMesh* mesh = view.meshes[static_cast<size_t>(piece.mesh)];
        if (mesh == nullptr)
            continue;
        const auto key = reinterpret_cast<uintptr_t>(mesh->GetMeshType());
        // Each piece is queued twice, once per list, with a record of its own; the flat one has an
        // all-zero colour.
        for (const bool flat : {false, true})
        {
            RenderRecord reference;
            // The index is taken before the push, so it names the record added next. An index
            // stays valid when the vector grows and moves its records, which a pointer would not.
            reference.values[0] = static_cast<uint32_t>(m_records.size());
            m_records.push_back({piece.world, flat ? std::array<float, 4>{} : piece.colour, flat, highlighted});
            scene.AddRenderObject(flat ? FlatList : MarkerList, key, key, &DrawPiece, this, mesh, reference, 0);
        }
    }
    if (objective.IsCritical())
        UpdateFire(objective, view);
}

// The fire is made at most once, on the first Draw that finds the critical tasks complete, and is
// placed only then. Later calls just advance it.
void RMQuestMarker::UpdateFire(const RMQuestObjective& objective, const View& view)
{
    if (!AllCriticalComplete(objective))
        return;
    // The failure flag stops a new attempt, and a new log line, on every Draw after an exception.
    if (m_fire == nullptr && !m_fireFailed && view.entities != nullptr)
    {
        try
        {
            m_fire.reset(view.entities->AddEntity({.className = FireClass, .typeName = FireType},
                                                  VX5EntityParticleSystemType::ClassId));
        }
        catch (const std::exception& error)
        {
            // Missing content: the pillar goes on standing without its fire, and the log says so once.
            m_fireFailed = true;
            VX5WriteLog("The fire of the marker of objective '" + VX5ToNarrow(objective.GetName()) +
                        "' cannot be made: " + error.what());
        }
        if (auto* emitter = dynamic_cast<VX5EntityMesh*>(m_fire.get()))
            emitter->SetWorldMatrix(PlacedAt(objective.GetPos(), FireRise + PillarTop));
    }
    // At a fire level of 0.5 or less the fire is kept but its time stands still.
    if (m_fire != nullptr && view.fireLevel > FireAnimatedAbove)
        m_fire->Think(view.frameTime);
}

// Static, so that the scene can call it through a plain pointer; the marker comes back as the
// untyped object. An index beyond the present records draws nothing.
void RMQuestMarker::DrawPiece(void* object, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& reference)
{
    const auto* marker = static_cast<const RMQuestMarker*>(object);
    const uint32_t index = reference.values[0];
    if (marker == nullptr || mesh == nullptr || shader == nullptr || index >= marker->m_records.size())
        return;
    const Record& record = marker->m_records[index];
    if (VX5ShaderManager* manager = marker->m_shaders)
    {
        float* light = nullptr;
        // The light direction is passed on unchanged as the object's own: the piece matrices hold
        // scaling and translation but no rotation.
        if (shader->SelectMethod() && shader->UsesName("ObjLightDir") &&
            manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr)
            manager->SetVectorParam(VX5ShaderParamObjLightDir, light);
        const VX5Matrix transposed = VX5Matrix::Transpose(record.world);
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
        const float tint[4] = {record.highlighted ? HighlightTint : 0.0f, 0.0f, 0.0f, 0.0f};
        manager->SetVectorParam(VX5ShaderParamTint, tint);
        manager->SetVectorParam(VX5ShaderParamDiffuse, record.colour.data());
    }
    // All segments share one mesh, so its matrix has to be set right before each draw; set while
    // queueing, it would leave every segment at the last one's place. The flat pass gives the mesh
    // the identity, while the shader's world parameter above still gets the piece's matrix.
    mesh->SetWorldMatrix(record.flat ? VX5Matrix::Identity() : record.world);
    mesh->Draw(shader, -1);
}

// Projects a slanted quad, its lower edge on the ground on the -a side and its upper edge 15 high
// on the +a side, and tests the cursor against its bounds. The cursor must be in the space the
// matrix projects to. Depth is written only on a hit.
bool RMQuestMarker::HitTest(const VX5Vector& position, const VX5Vector& cursor, const VX5Vector& a, const VX5Vector& b,
                            const VX5Matrix& viewProjection, float& depth)
{
    // A position of exactly (0, 0) is never hit.
    if (position.x == 0.0f && position.y == 0.0f)
        return false;
    const VX5Vector across = HitHalfWidth * a;
    const VX5Vector along = HitHalfWidth * b;
    const std::array<VX5Vector3D, 4> corners = {
        VX5MapToWorld(position - across + along, 0.0f), VX5MapToWorld(position - across - along, 0.0f),
        VX5MapToWorld(position + across - along, HitHeight), VX5MapToWorld(position + across + along, HitHeight)};
    std::array<VX5Vector3D, 4> screen;
    for (size_t i = 0; i < corners.size(); ++i)
        screen[i] = VX5Matrix::TransformCoord(corners[i], viewProjection);
    // The list form of minmax returns values, not references, so the pair stays valid after the
    // temporary list is gone.
    const auto [left, right] = std::minmax({screen[0].x, screen[1].x, screen[2].x, screen[3].x});
    // Vertically, corner 0 stands for the lower edge and corner 2 for the upper, with y growing
    // upwards.
    if (cursor.x < left || cursor.x > right || cursor.y < screen[0].y || cursor.y > screen[2].y)
        return false;
    // The mean of a foot and a top corner gives one depth for the whole pillar.
    depth = (screen[0].z + screen[2].z) / 2.0f;
    return true;
}

// RMQuestMarker: an objective's marker pillar in the world: its pieces, their drawing, the fire on top and the screen hit test.
#pragma once

#include "game/scene/RMRenderList.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class RMEntityWorldScene;
class RMQuestObjective;
class VX5EntityBase;
class VX5EntityManager;
class VX5EntityMesh;
class VX5Shader;
class VX5ShaderManager;

/*
 The pillar of an objective with tasks: a base on the ground, one segment per task stacked in the
 twelve units above 1.705 (lit as tasks complete), a cap at 13.63, and for an objective with
 critical tasks a crown and, once those tasks are all complete, a fire on top. An undiscovered
 objective stands dark. Each piece is queued twice: lit in the marker list and flat, without
 colour, in the list after the next.

 Owned by its objective: it keeps the fire's emitter (made once, placed once) and the records of
 the pieces queued this frame, which the render objects refer to by index until the next queueing.
 A fire whose emitter cannot be made is logged once and never tried again. Main thread only.
*/
class RMQuestMarker
{
public:
    enum class Mesh : uint8_t
    {
        Base,
        Cap,
        Segment,
        Crown
    };
    static constexpr size_t MeshCount = 4;
    // The render lists of the lit and of the flat pieces.
    static constexpr uint32_t MarkerList = 23;
    static constexpr uint32_t FlatList = 25;

    // What the world scene hands the marker each frame.
    struct View
    {
        // The strategy-map blend (0 to 1), the pulse amplitude, and the level above which the fire
        // is animated.
        float blend = 0.0f;
        float pulse = 0.0f;
        float fireLevel = 0.0f;
        // The game's frame time in milliseconds.
        float frameTime = 0.0f;
        // The objective the cursor is on, or null.
        const RMQuestObjective* highlighted = nullptr;
        // Base, cap and segment are required; a null crown leaves the crown out.
        std::array<VX5EntityMesh*, MeshCount> meshes{};
        VX5EntityManager* entities = nullptr;
        VX5ShaderManager* shaders = nullptr;
    };

    struct Piece
    {
        Mesh mesh = Mesh::Base;
        // Row vectors, translation in the fourth row.
        VX5Matrix world;
        std::array<float, 4> colour{};
    };

    // What a queued piece is drawn with.
    struct Record
    {
        VX5Matrix world;
        std::array<float, 4> colour{};
        // Drawn with the identity world transform.
        bool flat = false;
        bool highlighted = false;
    };

    RMQuestMarker();
    RMQuestMarker(const RMQuestMarker&) = delete;
    RMQuestMarker& operator=(const RMQuestMarker&) = delete;
    ~RMQuestMarker();

    // The pieces of the objective's pillar in drawing order (base, cap, segments from the bottom, crown), with the
    // fourth colour value pulse; none for an objective without tasks.
    static std::vector<Piece> Pieces(const RMQuestObjective& objective, float pulse, bool withCrown);
    // Queues the pieces in the scene's lists and updates the fire.
    void Draw(const RMQuestObjective& objective, RMEntityWorldScene& scene, const View& view);
    // Makes the fire when every critical task is complete (once), and advances it by the frame
    // time while the view's level is above 0.5.
    void UpdateFire(const RMQuestObjective& objective, const View& view);
    // The render lists' callback: a is the marker, c the index of its record.
    static void DrawPiece(void* marker, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& reference);
    // Whether the cursor (in the space that matrix maps to, y up) lies on the screen quad of a
    // pillar at the ground position, spanned by the axes a and b; the depth there on a hit. A
    // pillar at (0, 0) is never hit.
    static bool HitTest(const VX5Vector& position, const VX5Vector& cursor, const VX5Vector& a, const VX5Vector& b,
                        const VX5Matrix& viewProjection, float& depth);

    const std::vector<Record>& GetRecords() const { return m_records; }
    VX5EntityBase* GetFire() const { return m_fire.get(); }
    bool HasFireFailed() const { return m_fireFailed; }

private:
    std::vector<Record> m_records;
    std::unique_ptr<VX5EntityBase> m_fire;
    bool m_fireFailed = false;
    VX5ShaderManager* m_shaders = nullptr;
};

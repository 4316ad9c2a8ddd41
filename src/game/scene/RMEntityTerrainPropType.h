// RMEntityTerrainPropType: a kind of terrain prop: its mesh, its particle emitters, its sound layer and its map icon.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class VX5ConfigNode;

/*
 Read from a definition of class "terrainprop". After the base type's own keys, each key is the
 first child of its name wherever it stands: "shadowtype" ("volume" 1, "map" 2, without regard to
 case; 0 for anything else), "grassdisplacementradius", "grassdisplacementoffset" (two floats),
 "sound" (an object-sound layer by name; 56 when no layer has it), "mesh" (an entity reference),
 every "particles" line in order ("class type x y z": a particle system and its offset from the
 prop), "spritesize" (two floats; a width of 0 shows no map icon) and "spriteuvs" (four floats).
 Missing keys keep their defaults. The shadow type and the grass displacement are kept for the
 drawing code; the prop itself does not read them.

 A reference that the entity manager cannot make (no such type, or one of another class) is
 reported once per type and reference (ReportBadReference); the props go on without that part.
 Main thread only.
*/
class RMEntityTerrainPropType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PROP");
    static constexpr int32_t ShadowNone = 0;
    static constexpr int32_t ShadowVolume = 1;
    static constexpr int32_t ShadowMap = 2;

    // One emitter of the prop: the particle system to make and where it stands, added to the
    // prop's translation (neither turned nor scaled with the prop).
    struct ParticleEntry
    {
        VX5EntitySpec system;
        std::array<float, 3> offset{};
    };

    RMEntityTerrainPropType(VX5App* application, VX5ConfigNode* node);

    // A new prop of the type (the entity manager counts the use).
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // 1 for "volume", 2 for "map" (any case), else 0.
    static int32_t ShadowTypeFromName(const std::string& name);

    const std::array<float, 2>& GetSpriteSize() const { return m_spriteSize; }
    const std::array<float, 4>& GetSpriteUVs() const { return m_spriteUVs; }
    int32_t GetShadowType() const { return m_shadowType; }
    float GetGrassDisplacementRadius() const { return m_grassDisplacementRadius; }
    const std::array<float, 2>& GetGrassDisplacementOffset() const { return m_grassDisplacementOffset; }
    int32_t GetSoundLayer() const { return m_soundLayer; }
    const VX5EntitySpec& GetMeshSpec() const { return m_mesh; }
    const std::vector<ParticleEntry>& GetParticleEntries() const { return m_particles; }

    // Writes the log line "Terrain prop type '<type>' cannot make '<class>, <type>': <reason>"
    // the first time this reference fails; later failures of it write nothing. Answers whether
    // it wrote.
    bool ReportBadReference(const VX5EntitySpec& reference, const std::string& reason);

private:
    void Read(VX5ConfigNode& node);
    void ReadParticleEntry(VX5ConfigNode& node);

    std::array<float, 2> m_spriteSize{};
    std::array<float, 4> m_spriteUVs{};
    int32_t m_shadowType = ShadowNone;
    float m_grassDisplacementRadius = 0.0f;
    std::array<float, 2> m_grassDisplacementOffset{};
    int32_t m_soundLayer;
    VX5EntitySpec m_mesh;
    std::vector<ParticleEntry> m_particles;
    std::set<std::string> m_reportedReferences;
};

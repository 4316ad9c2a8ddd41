// RMEntityBuildingType: the loaded definition of one kind of building, shared by every building of it.
#pragma once

#include "game/settlements/RMBuildingStage.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class RMEntityBuilding;
class VX5Shader;

// How a building blocks the ground under it.
enum RMBuildingBlockMode : int32_t
{
    BlockNone = 0,
    BlockCollision = 1,
    BlockRegion = 2,
};

// The kind of trade route end that a building offers.
enum RMTradeNodeKind : int32_t
{
    TradeNodeNone = 0,
    TradeNodeLand = 1,
    TradeNodeWater = 2,
};

// The news messages of a building, in the order of the type's message table.
enum RMBuildingMessage : uint32_t
{
    MessageCaptured,
    MessageLost,
    MessageAbandoned,
    MessageConstructionStarted,
    MessageConstructionCompleted,
    MessageDismantled,
    MessageDestroyed,
    MessageCount,
};

/*
 A building type, read once from its definition ("building", and through the subclass types
 "farm", "fort", "mine", "outpost", "shrine" and "villa"): its meshes, footprint, construction
 stages with their particles, decals, sounds and buffs, the decals of its ruins, its flag and
 miniature, the string-table entries of its name and news messages, its trade-node kind and five
 rule constants that the rules file gives its "buildingconst" block.

 Every key is optional and keeps its default when absent. The construction fails with
 VX5Exception for a particle kind word it does not know ("Unrecognized building particle type:
 %s"), a buff name that is no buff ("Unknown buff type: %s") and an article or message name that
 the game's string table does not hold ("Could not find the specified string."). A null node
 leaves every default.

 The type owns its stages and their records; buildings borrow it. Main thread only.
*/
class RMEntityBuildingType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("BLDG");
    static constexpr float DefaultBlockRadius = 2.0f;
    static constexpr float DefaultBuildRadius = 2.0f;
    static constexpr float DefaultSupplyRadius = 1.5f;
    static constexpr float DefaultLodDistance = 12.5f;
    // At this level-of-detail offset or below only the low-detail mesh is made.
    static constexpr float LowDetailOnlyOffset = -100.0f;
    // The string-table names of the default news messages, in RMBuildingMessage order.
    static constexpr std::array<const char*, MessageCount> DefaultMessageNames = {
        "MessageLogBuildingCaptured", "MessageLogBuildingLost",      "MessageLogWatchtowerAbandoned",
        "MessageLogBuildingStarted",  "MessageLogBuildingCompleted", "MessageLogBuildingDismantled",
        "MessageLogBuildingDestroyed"};
    // The mesh slots: high detail first.
    enum MeshDetail : uint32_t
    {
        HighDetail = 0,
        LowDetail = 1,
        MeshDetailCount = 2,
    };

    RMEntityBuildingType(VX5App* application, VX5ConfigNode* node);
    ~RMEntityBuildingType() override;

    // A new RMEntityBuilding of this type, as its entity part; each subclass type makes its own
    // kind of building.
    VX5EntityBase* CreateEntity() override;
    // "BLDG" and "UNKN"; the subclass types add their own id.
    bool IsKindOf(uint32_t classId) const override;

    // Reads the five rule constants from a "buildingconst" block: each key's value is an
    // expression evaluated once, with no variables; an absent key gives 0. A value that is no
    // finite number is refused with VX5Exception, naming the key and the type.
    virtual void LoadConstants(VX5ConfigNode& node);
    // Looks the two building mesh types up ("OBJM"; the high-detail one skipped at a
    // level-of-detail offset of LowDetailOnlyOffset or lower) and, with a shader, prepares their
    // resources for it. Answers true.
    virtual bool CreateMeshes(VX5Shader* shader);
    // Readies the type for drawing while the game loads: the two mesh types for every building
    // shader (looked up even without one) and the miniature's mesh type for the miniature shader.
    void PrepareForShaders(const std::vector<VX5Shader*>& buildingShaders, VX5Shader* miniatureShader);
    // The mesh type of that slot; null before CreateMeshes or when the definition names none.
    VX5EntityBaseType* GetMeshType(MeshDetail detail) const { return m_meshTypes[detail]; }

    // The stages, in file order, and the record of the ruins (only its decals are filled).
    size_t GetStageCount() const { return m_stages.size(); }
    const RMBuildingStage& GetStage(size_t index) const { return m_stages.at(index); }
    const RMBuildingStage& GetRuins() const { return m_ruins; }
    // The record in force at a stage value: the ruins at exactly 0, else stage ceil(stage) - 1;
    // null when that stage does not exist.
    const RMBuildingStage* GetStageRecord(float stage) const;

    uint32_t GetMessage(RMBuildingMessage message) const { return m_messages.at(message); }

    // The rule constants.
    float constxpcapture = 0.0f;
    float consthitpoints = 0.0f;
    float constconstructmandays = 0.0f;
    float constviewrange = 0.0f;
    float constcapturedays = 0.0f;

    // The definition's values.
    RMBuildingBlockMode blockmode = BlockNone;
    float loddist = DefaultLodDistance;
    VX5EntitySpec buildingmesh;
    VX5EntitySpec buildingmeshlow;
    VX5EntitySpec ruinsmesh;
    VX5EntitySpec scaffoldmesh;
    VX5EntitySpec miniaturemesh;
    float spritesize[2] = {0.0f, 0.0f};
    float spriteuvs[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool dynamicshadows = false;
    VX5EntitySpec flagent;
    VX5EntitySpec flagskelent;
    float flagcoord[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t flagstage = 0;
    // Outline points as (x, z) pairs.
    std::vector<std::pair<float, float>> blockpoints;
    float blockradius = DefaultBlockRadius;
    float entranceoffset[2] = {0.0f, 1.0f};
    float buildradius = DefaultBuildRadius;
    float supplyradius = DefaultSupplyRadius;
    uint32_t article = 0;
    int32_t portraitslot = 0;
    int32_t numportraits = 0;
    std::string constructcmd = "construct";
    std::string dismantlecmd = "destruct";
    RMTradeNodeKind tradenode = TradeNodeNone;
    bool allowconstruction = false;
    std::string splatname;
    float splatradius = 0.0f;
    float maxsplatslope = 0.0f;

protected:
    // Made by CreateEntity: the subclass types give their own building.
    virtual RMEntityBuilding* MakeBuilding();

private:
    void ReadDefinition(VX5ConfigNode& node);
    void ReadStages(VX5ConfigNode& node);
    void ReadStrings(VX5ConfigNode& node);

    std::vector<RMBuildingStage> m_stages;
    RMBuildingStage m_ruins;
    std::array<VX5EntityBaseType*, MeshDetailCount> m_meshTypes{};
    std::array<uint32_t, MessageCount> m_messages{};
};

// Benchmark: preparing the draws of 1,000 units of ten types in brigade order and in a shuffled order
// on the headless device (shader values written, bones blended and uploaded, counted per frame), and
// writing buff icon quads. Figures to reach on one core: a frame of 1,000 units in brigade order within
// 2 ms, and at least 3 times fewer shader value writes than in shuffled order. The draw writes four of the
// counted values for every unit whatever came before it (tint, shield scale, ambient light, world matrix), so the
// ratio printed ("shuffled writes ratio") cannot pass 2 with the four compared values the units differ in.
#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/scene/RMRenderList.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitDrawState.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderParam.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Units = 1000;
constexpr uint32_t Types = 10;

const uint32_t CountedParams[] = {RMShaderParamUnitColour, RMShaderParamShieldOffset, RMShaderParamShieldUVScale,
                                  RMShaderParamUnitDirt,   RMShaderParamObjAmbient,   VX5ShaderParamAlpha,
                                  VX5ShaderParamObjLightDir, VX5ShaderParamWorldMat};

std::unique_ptr<VX5ConfigNode> Definition(RMApp& application, const std::string& body)
{
    auto root = VX5ConfigNode::FromXMLText(&application, body);
    root->FirstChild("entity");
    return root;
}

// A running game on the headless device with ten unit types of one mode each, a skeleton of 20
// bones and one mesh; 1,000 units, a hundred of each type, listed in brigade order.
class Parade
{
public:
    Parade() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        AttachHeadlessRendering(*m_application, 64, 48);
        m_application->RegisterShaderParams();
        m_application->GetShaderManager()->RegisterBuiltInParams(m_application.get());
        std::string rest;
        for (int bone = 0; bone < 20; ++bone)
            rest += std::string(bone == 0 ? "" : ",") + "1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1";
        m_skeletonNode = Definition(*m_application, "<entity><class>skeleton</class><type>bench</type><numbones>20</numbones>"
                                                    "<restoffsets type=\"stringlist\">" + rest + "</restoffsets>"
                                                    "<skeletonstate><duration>1</duration></skeletonstate>"
                                                    "<skeletonstate><duration>1</duration></skeletonstate></entity>");
        m_skeletonType = std::make_unique<VX5EntitySkeletonType>(m_application.get(), m_skeletonNode->CurrentChild());
        m_meshNode = Definition(*m_application,
                                "<entity><class>objectmesh</class><type>bench</type><numfaces>1</numfaces>"
                                "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
                                "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" "
                                "numvals=\"9\">0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>");
        m_meshType = std::make_unique<VX5EntityObjectMeshType>(m_application.get(), m_meshNode->CurrentChild());
        for (uint32_t k = 0; k < Types; ++k)
        {
            m_typeNodes.push_back(Definition(*m_application, "<entity><class>unit</class><type>bench" + std::to_string(k) +
                                                                 "</type><mode><id>foot</id><action actiontype=\"Idle\"/>"
                                                                 "</mode></entity>"));
            m_types.push_back(std::make_unique<RMEntityUnitType>(m_application.get(), m_typeNodes.back()->CurrentChild()));
        }
        for (uint32_t k = 0; k < Units; ++k)
        {
            const uint32_t brigade = k / (Units / Types);
            auto* unit = new RMEntityUnit(m_types[brigade].get());
            m_skeletonType->IncrementUseCount();
            unit->skeleton.reset(m_skeletonType->CreateEntity());
            m_meshType->IncrementUseCount();
            unit->lodMesh.reset(m_meshType->CreateEntity());
            // Each brigade's men share a skin, their exertion and how far they have faded in; the next brigade
            // differs in all three, so that only a change of brigade changes those values.
            unit->skinIndex = static_cast<int32_t>(brigade);
            unit->exertion = 0.1f * static_cast<float>(brigade);
            unit->opacity = 1.0f - 0.05f * static_cast<float>(brigade);
            unit->randomFactor = 0.0f;
            unit->nextState = 1;
            unit->stateBlend = 0.25f;
            m_inOrder.push_back(unit);
        }
        m_shuffled = m_inOrder;
        std::shuffle(m_shuffled.begin(), m_shuffled.end(), std::mt19937(7));
    }
    ~Parade()
    {
        g_unitDrawState.Reset();
        m_game->ClearUnits();
    }

    // Draws every unit of the order once, as one frame; answers the shader values written.
    uint32_t DrawFrame(const std::vector<RMEntityUnit*>& order)
    {
        VX5ShaderManager& shaders = *m_application->GetShaderManager();
        shaders.ResetParamCounters();
        g_unitDrawState.Reset();
        g_unitDrawState.ResetCounters();
        for (RMEntityUnit* unit : order)
            unit->Draw(RenderRecord::Distance(1.0f, 0), static_cast<VX5EntityMesh*>(unit->lodMesh.get()), nullptr);
        uint32_t writes = 0;
        for (uint32_t id : CountedParams)
            writes += shaders.GetParam(id)->GetChangeCount();
        return writes;
    }

    const std::vector<RMEntityUnit*>& InOrder() const { return m_inOrder; }
    const std::vector<RMEntityUnit*>& Shuffled() const { return m_shuffled; }
    RMApp& Application() { return *m_application; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<VX5ConfigNode> m_skeletonNode;
    std::unique_ptr<VX5EntitySkeletonType> m_skeletonType;
    std::unique_ptr<VX5ConfigNode> m_meshNode;
    std::unique_ptr<VX5EntityObjectMeshType> m_meshType;
    std::vector<std::unique_ptr<VX5ConfigNode>> m_typeNodes;
    std::vector<std::unique_ptr<RMEntityUnitType>> m_types;
    std::vector<RMEntityUnit*> m_inOrder;
    std::vector<RMEntityUnit*> m_shuffled;
};

void DrawUnits(benchmark::State& state, bool shuffled)
{
    Parade parade;
    const std::vector<RMEntityUnit*>& order = shuffled ? parade.Shuffled() : parade.InOrder();
    uint32_t writes = 0;
    for (auto _ : state)
        writes = parade.DrawFrame(order);
    // The other order's writes once, for the ratio.
    const uint32_t otherWrites = parade.DrawFrame(shuffled ? parade.InOrder() : parade.Shuffled());
    const uint32_t inOrderWrites = shuffled ? otherWrites : writes;
    const uint32_t shuffledWrites = shuffled ? writes : otherWrites;
    parade.DrawFrame(order);
    state.counters["shuffled writes ratio"] = static_cast<double>(shuffledWrites) / std::max(1u, inOrderWrites);
    state.counters["value writes per unit"] = static_cast<double>(writes) / Units;
    state.counters["bone uploads per unit"] = static_cast<double>(g_unitDrawState.skeletonsUploaded) / Units;
    state.counters["blends per unit"] = static_cast<double>(g_unitDrawState.skeletonsUpdated) / Units;
}

void DrawThousandUnitsInBrigadeOrder(benchmark::State& state)
{
    DrawUnits(state, false);
}
BENCHMARK(DrawThousandUnitsInBrigadeOrder)->Unit(benchmark::kMillisecond);

void DrawThousandUnitsShuffled(benchmark::State& state)
{
    DrawUnits(state, true);
}
BENCHMARK(DrawThousandUnitsShuffled)->Unit(benchmark::kMillisecond);

// Fills the quad staging with buff icons, 750 a pass.
void WriteBuffBillboards(benchmark::State& state)
{
    Parade parade;
    RMEntityBuffType type(&parade.Application(), nullptr);
    RMEntityBuff buff(&type);
    buff.Think(500.0f);
    int64_t written = 0;
    for (auto _ : state)
    {
        RMQuadVertex* cursor = g_quadVertexStaging.data();
        int32_t remaining = static_cast<int32_t>(g_quadVertexStaging.size() / 4);
        while (remaining > 0)
            buff.AddBillboard(VX5Vector3D(1.0f, 2.0f, 3.0f), VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f),
                              1.0f, 1.0f, cursor, remaining);
        benchmark::DoNotOptimize(cursor);
        written += static_cast<int64_t>(g_quadVertexStaging.size() / 4);
    }
    state.counters["billboards per ms"] =
        benchmark::Counter(static_cast<double>(written) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(WriteBuffBillboards);
} // namespace

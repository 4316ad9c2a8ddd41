// Benchmark: the action step and the whole update cycle of 10,000 units of mixed actions a frame, each in a brigade of 100 standing on open land.
#include "BenchPatchGrid.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Samples = 33;
constexpr float Spacing = 0.36f;
constexpr float PatchSize = 11.52f;
constexpr uint32_t PatchesPerSide = 4;
constexpr uint32_t Units = 10000;
constexpr uint32_t UnitsPerBrigade = 100;
// A frame of 30 milliseconds with a game day of 1000 milliseconds.
constexpr float FrameMilliseconds = 30.0f;

std::string SkeletonXML()
{
    std::string xml = "<entity><class>skeleton</class><type>benchbones</type><numbones>1</numbones>"
                      "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>";
    // A blow's end asks for combat idle, so the skeleton has one.
    const char* names[] = {"Idle", "", "IdleCombat", "Walk", "", "", "Run", "", "AttackMelee", "", "", "Dead"};
    for (const char* name : names)
        xml += std::string("<skeletonstate>") + (name[0] != 0 ? "<name>" + std::string(name) + "</name>" : "") +
               "<duration>1</duration></skeletonstate>";
    return xml + "</entity>";
}

// One land region over the patch grid, the unit type and the brigades with their units.
class World
{
public:
    World()
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_patchType(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        BenchAddFlatPatchGrid(*m_game, m_patchType, Samples, Spacing, PatchesPerSide);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        m_game->GetGameTime().SetMsecInDay(1000.0f);
        BenchAddLandRegion(*m_game, PatchSize, PatchesPerSide);

        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        BenchDefineEntities(*m_application, SkeletonXML());
        const std::string unitXML = "<entity><class>unit</class><type>benchsoldier</type><mode><id>foot</id>"
                                    "<skeleton type=\"stringlist\">skeleton, benchbones</skeleton></mode></entity>";
        VX5ConfigNode root(m_application.get(), "", 0);
        root.ParseXML(unitXML.c_str(), static_cast<uint32_t>(unitXML.size()));
        root.Rewind();
        root.NextChild("entity");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), root.CurrentChild());
        m_brigadeType = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_brigadeType->consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        m_brigadeType->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;

        const int32_t actions[] = {RMUnitAction::Idle, RMUnitAction::Walk, RMUnitAction::Run, RMUnitAction::AttackMelee};
        for (uint32_t k = 0; k < Units; ++k)
        {
            if (k % UnitsPerBrigade == 0)
            {
                m_brigadeType->IncrementUseCount();
                m_brigades.push_back(std::make_unique<RMBrigade>(m_brigadeType.get()));
            }
            RMBrigade& brigade = *m_brigades.back();
            auto* unit = new RMEntityUnit(m_unitType.get());
            unit->SetBrigade(&brigade);
            const float x = 1.0f + static_cast<float>(k % 100) * 0.4f;
            const float y = 1.0f + static_cast<float>(k / 100) * 0.4f;
            unit->SetPosition(VX5Vector(x, y));
            unit->ChangeMode(0, actions[k % 4]);
            // Every other unit is asked for another action, so switches and transitions play.
            if (k % 2 == 0)
                unit->SetAction(actions[(k + 1) % 4]);
            unit->StampUpdateTime();
            brigade.units.emplace_back(m_unitType.get(), unit);
            m_units.push_back(unit);
        }
    }
    ~World()
    {
        m_game->ClearUnits();
        m_brigades.clear();
    }

    void NextFrame() { m_game->GetGameTime().Advance(FrameMilliseconds); }
    uint32_t Frame() const { return m_application->GetFrameCounter(); }
    const std::vector<RMEntityUnit*>& GetUnits() const { return m_units; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::unique_ptr<RMBrigadeType> m_brigadeType;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::vector<RMEntityUnit*> m_units;
};

World& SharedWorld()
{
    static World world;
    return world;
}

// The action step of every unit for one frame.
void BM_UnitActionStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.NextFrame();
        for (RMEntityUnit* unit : world.GetUnits())
        {
            // As the update cycle marks it before its action step, so phase partners are found.
            unit->lastUpdateFrame = world.Frame();
            unit->UpdateAction();
            unit->StampUpdateTime();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Units);
}
BENCHMARK(BM_UnitActionStep)->Unit(benchmark::kMillisecond);

// The whole update cycle of every unit for one frame, as the brigades run it.
void BM_UnitUpdateCycle(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.NextFrame();
        for (RMEntityUnit* unit : world.GetUnits())
        {
            unit->Update();
            unit->StampUpdateTime();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Units);
}
BENCHMARK(BM_UnitUpdateCycle)->Unit(benchmark::kMillisecond);
} // namespace

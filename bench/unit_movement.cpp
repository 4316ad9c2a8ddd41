// Benchmark: the movement step of 10,000 units a frame, 250 brigades of 40 in box formations, half of them marching and half pressed in melee against a brigade of the other side; and one relaxation pass of a collision system of 40 discs.
#include "BenchPatchGrid.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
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
constexpr uint32_t PatchesPerSide = 10;
constexpr uint32_t Brigades = 250;
constexpr uint32_t UnitsPerBrigade = 40;
constexpr uint32_t BrigadesPerRow = 16;
constexpr float BrigadeSpacing = 7.0f;
// A frame of 30 milliseconds with a game day of 1000 milliseconds.
constexpr float FrameMilliseconds = 30.0f;
constexpr float MarchSpeed = 3.0f;
constexpr uint32_t TurnFrames = 150;

std::string SkeletonXML()
{
    std::string xml = "<entity><class>skeleton</class><type>marchbones</type><numbones>1</numbones>"
                      "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>";
    const char* names[] = {"Idle", "IdleCombat", "Walk", "WalkCombat", "Run", "RunCombat", "Shuffle", "ShuffleCombat"};
    for (const char* name : names)
        xml += std::string("<skeletonstate><name>") + name + "</name><duration>1</duration></skeletonstate>";
    return xml + "</entity>";
}

// One land region over the patch grid; brigades in rows, the odd pairs facing each other in contact.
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
        RMPathRegion* land = BenchAddLandRegion(*m_game, PatchSize, PatchesPerSide);

        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        BenchDefineEntities(*m_application, SkeletonXML());
        BenchDefineEntities(*m_application, "<entity><class>formationbox</class><type>benchbox</type>"
                               "<maxcolspacing>0.6</maxcolspacing><rowspaceratio>1.0</rowspaceratio><shape>square</shape></entity>");
        auto* formationType = dynamic_cast<RMEntityFormationType*>(
            entities->FindType({.className = "formationbox", .typeName = "benchbox"}, VX5EntityBaseType::ClassId));
        const std::string unitXML = "<entity><class>unit</class><type>benchsoldier</type><mode><id>foot</id>"
                                    "<skeleton type=\"stringlist\">skeleton, marchbones</skeleton></mode></entity>";
        VX5ConfigNode root(m_application.get(), "", 0);
        root.ParseXML(unitXML.c_str(), static_cast<uint32_t>(unitXML.size()));
        root.Rewind();
        root.NextChild("entity");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), root.CurrentChild());
        m_brigadeType = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_brigadeType->consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        m_brigadeType->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;

        for (uint32_t b = 0; b < Brigades; ++b)
        {
            m_brigadeType->IncrementUseCount();
            m_brigades.push_back(std::make_unique<RMBrigade>(m_brigadeType.get()));
            RMBrigade& brigade = *m_brigades.back();
            const bool melee = (b / BrigadesPerRow) % 2 == 1;
            // In a melee row each odd brigade faces the even one before it, their fronts 0.6 apart.
            const bool facingBack = melee && b % 2 == 1;
            const uint32_t column = b % BrigadesPerRow;
            const float x = melee ? 8.0f + 12.0f * static_cast<float>(column / 2) + (facingBack ? 0.6f : 0.0f)
                                  : 30.0f + 4.5f * static_cast<float>(column);
            const float y = 4.0f + static_cast<float>(b / BrigadesPerRow) * BrigadeSpacing;
            brigade.faction = static_cast<int32_t>(b % 2);
            brigade.pos = brigade.goalPos = brigade.centre = VX5Vector(x, y);
            brigade.dir = brigade.goalDir = facingBack ? VX5Vector(-1.0f, 0.0f) : VX5Vector(1.0f, 0.0f);
            brigade.enemyNear = melee;
            brigade.SetFlag(RMBrigade::FlagCached, true);
            brigade.SetFormation(std::unique_ptr<RMEntityFormation>(formationType->CreateFormation(UnitsPerBrigade)),
                                 RMFormationManager::Current);
            brigade.SetFormation(std::unique_ptr<RMEntityFormation>(formationType->CreateFormation(UnitsPerBrigade)),
                                 RMFormationManager::LocalTarget);
            brigade.nearRegions = {land};
            for (uint32_t k = 0; k < UnitsPerBrigade; ++k)
            {
                auto* unit = new RMEntityUnit(m_unitType.get());
                unit->SetBrigade(&brigade);
                unit->formationSlot = k;
                unit->hitPoints = 20.0f;
                unit->SetPosition(unit->GetFormationSlotWorldPos() + VX5Vector(-0.5f, 0.2f));
                unit->combatStance = melee ? 1 : 0;
                unit->StampUpdateTime();
                brigade.units.emplace_back(m_unitType.get(), unit);
                m_units.push_back(unit);
            }
            m_marching.push_back(!melee);
        }
    }
    ~World()
    {
        m_game->ClearUnits();
        m_brigades.clear();
    }

    // The marching brigades walk on by one frame's step, turning about every 150 frames.
    void NextFrame()
    {
        m_game->GetGameTime().Advance(FrameMilliseconds);
        const bool turn = ++m_frame % TurnFrames == 0;
        for (size_t b = 0; b < m_brigades.size(); ++b)
            if (m_marching[b])
            {
                RMBrigade& brigade = *m_brigades[b];
                if (turn)
                    brigade.dir = brigade.goalDir = brigade.dir * -1.0f;
                brigade.speed = MarchSpeed;
                brigade.pos = brigade.pos + brigade.dir * (MarchSpeed * FrameMilliseconds / 1000.0f);
                brigade.goalPos = brigade.pos + brigade.dir * 10.0f;
            }
    }
    const std::vector<RMEntityUnit*>& GetUnits() const { return m_units; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::unique_ptr<RMBrigadeType> m_brigadeType;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::vector<RMEntityUnit*> m_units;
    std::vector<bool> m_marching;
    uint32_t m_frame = 0;
};

World& SharedWorld()
{
    static World world;
    return world;
}

// The movement step of every unit for one frame (the action each asked for is what it is given;
// the action step, timed by the unit update's benchmark, is left out).
void BM_UnitMovementStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.NextFrame();
        for (RMEntityUnit* unit : world.GetUnits())
        {
            const RMUnitAction* shown = unit->nextAction != nullptr ? unit->nextAction : unit->currentAction;
            benchmark::DoNotOptimize(unit->UpdateMovement(shown != nullptr ? shown->type : RMUnitAction::Idle));
            unit->StampUpdateTime();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Brigades * UnitsPerBrigade);
}
BENCHMARK(BM_UnitMovementStep)->Unit(benchmark::kMillisecond);

// One relaxation pass of a system of 40 discs gathering about one point, without regions.
void BM_CollisionRelaxation(benchmark::State& state)
{
    RMCollisionSystem system(nullptr);
    for (uint32_t k = 0; k < UnitsPerBrigade; ++k)
        system
            .AddObject(k + 1, VX5Vector(static_cast<float>(k % 8) * 0.5f, static_cast<float>(k / 8) * 0.5f), nullptr,
                       0.3f, 1, 0)
            .AddTarget(RMCollisionObject::FormTag, VX5Vector(2.0f, 1.0f), 1.0f, 2.0f);
    for (auto _ : state)
    {
        system.SetState(RMCollisionSystem::StateActive);
        system.Relax(1.0f);
        benchmark::DoNotOptimize(system.GetObjects().begin()->second.position);
    }
}
BENCHMARK(BM_CollisionRelaxation)->Unit(benchmark::kMicrosecond);
} // namespace

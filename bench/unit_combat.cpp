// Benchmark: the whole update of 10,000 units in 250 brigades, half marching and half locked in melee pairs, and 1,000 missiles in flight a frame.
#include "BenchPatchGrid.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityMissile.h"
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
#include "vx5/VX5FourCC.h"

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
constexpr uint32_t UnitsPerBrigade = 40;
constexpr uint32_t Missiles = 1000;
// A frame of 30 milliseconds with a game day of 1000 milliseconds.
constexpr float FrameMilliseconds = 30.0f;
constexpr float FrameDays = FrameMilliseconds / 1000.0f;

void Define(RMApp& application, const std::string& xml)
{
    VX5ConfigNode root(&application, "", 0);
    root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
    root.Rewind();
    while (root.NextChild("entity"))
        application.GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false);
}

std::string DefinitionsXML()
{
    std::string xml = "<entity><class>skeleton</class><type>benchbones</type><numbones>1</numbones>"
                      "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>";
    for (const char* name : {"Idle", "IdleCombat", "Walk", "Shuffle", "ShuffleCombat", "AttackMelee", "DefendMelee",
                             "AttackRange", "Dying", "Dead"})
        xml += std::string("<skeletonstate><name>") + name + "</name><duration>1</duration></skeletonstate>";
    xml += "</entity><entity><class>missile</class><type>benchjavelin</type></entity>";
    return xml;
}

// Brigades of two factions side by side on one land region: the even brigades march, the odd ones
// stand in pairs of enemies a blow apart, each unit's melee target the one facing it.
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
        const float size = PatchSize * PatchesPerSide;
        auto region = std::make_unique<RMPathRegion>(m_game->GetPathFinder(), 1);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(size, 0.0f), VX5Vector(size, size), VX5Vector(0.0f, size)});
        m_land = m_game->AddPathRegion(std::move(region));
        for (uint32_t row = 0; row < PatchesPerSide; ++row)
            for (uint32_t column = 0; column < PatchesPerSide; ++column)
                m_game->FindGridCell(column, row)->GetPathRegions().push_back(m_land);

        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        Define(*m_application, DefinitionsXML());
        const std::string unitXML = "<entity><class>unit</class><type>benchsoldier</type><mode><id>foot</id>"
                                    "<skeleton type=\"stringlist\">skeleton, benchbones</skeleton>"
                                    "<meleerange>0.3</meleerange></mode></entity>";
        VX5ConfigNode root(m_application.get(), "", 0);
        root.ParseXML(unitXML.c_str(), static_cast<uint32_t>(unitXML.size()));
        root.Rewind();
        root.NextChild("entity");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), root.CurrentChild());
        m_brigadeType = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_brigadeType->consts[RMBrigadeType::ConstHitPoints] = 1.0e6f;
        m_brigadeType->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;

        for (uint32_t k = 0; k < Units; ++k)
        {
            if (k % UnitsPerBrigade == 0)
            {
                m_brigadeType->IncrementUseCount();
                m_brigades.push_back(std::make_unique<RMBrigade>(m_brigadeType.get()));
                m_brigades.back()->faction = static_cast<int32_t>(m_brigades.size() % 2);
            }
            RMBrigade& brigade = *m_brigades.back();
            auto* unit = new RMEntityUnit(m_unitType.get());
            unit->SetBrigade(&brigade);
            const bool melee = (m_brigades.size() % 4) >= 2;
            const float x = 1.0f + static_cast<float>(k % 100) * 0.4f;
            const float y = 1.0f + static_cast<float>(k / 100) * 0.4f + (melee && k % 2 == 1 ? -0.15f : 0.0f);
            unit->SetPosition(VX5Vector(x, y));
            unit->ChangeMode(0, melee ? RMUnitAction::IdleCombat : RMUnitAction::Walk);
            unit->StampUpdateTime();
            brigade.units.emplace_back(m_unitType.get(), unit);
            m_units.push_back(unit);
        }
        // Pairs of enemies face each other 0.25 apart across two neighbouring melee brigades.
        for (uint32_t k = 0; k + UnitsPerBrigade < Units; ++k)
        {
            RMEntityUnit& a = *m_units[k];
            RMEntityUnit& b = *m_units[k + UnitsPerBrigade];
            if ((k / UnitsPerBrigade) % 4 != 2)
                continue;
            b.SetPosition(a.position + VX5Vector(0.25f, 0.0f));
            a.meleeTarget = b.unitListLink;
            b.meleeTarget = a.unitListLink;
            a.meleeDistance = b.meleeDistance = 0.25f;
            a.meleeDirection = a.facing = VX5Vector(1.0f, 0.0f);
            b.meleeDirection = b.facing = VX5Vector(-1.0f, 0.0f);
        }
    }
    ~World()
    {
        m_game->GetMissiles().clear();
        m_game->ClearUnits();
        m_brigades.clear();
    }

    void NextFrame() { m_game->GetGameTime().Advance(FrameMilliseconds); }
    RMGame& Game() { return *m_game; }
    const std::vector<RMEntityUnit*>& GetUnits() const { return m_units; }

    // Keeps the missile list at its count, each new missile thrown across the map.
    void RefillMissiles()
    {
        uint32_t count = 0;
        for (auto it = m_game->GetMissiles().begin(); it != m_game->GetMissiles().end(); ++it)
            ++count;
        for (; count < Missiles; ++count)
        {
            VX5EntityBase* entity = m_application->GetEntityManager()->AddEntityFromSpec(
                VX5EntitySpec{.className = "missile", .typeName = "benchjavelin"}, VX5FourCC("MISL"));
            auto* missile = dynamic_cast<RMEntityMissile*>(entity);
            missile->listLink = m_game->AddMissile(missile);
            const float x = 2.0f + static_cast<float>(count % 40);
            missile->Launch(VX5Vector3D(x, 2.0f, 1.0f), m_land, VX5Vector3D(x, 30.0f, 0.2f), 50.0f,
                            count % 2 == 0 ? RMEntityMissile::Contact : RMEntityMissile::TimedImpact);
        }
    }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    RMPathRegion* m_land = nullptr;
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

// The whole update of every unit for one frame, as the brigades run it.
void BM_UnitCombatUpdate(benchmark::State& state)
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
BENCHMARK(BM_UnitCombatUpdate)->Unit(benchmark::kMillisecond);

// One missile step of a frame over 1,000 missiles in flight (finished ones replaced between frames).
void BM_MissileStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        state.PauseTiming();
        world.RefillMissiles();
        state.ResumeTiming();
        RMEntityMissile::AdvanceAll(world.Game(), FrameDays);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Missiles);
}
BENCHMARK(BM_MissileStep)->Unit(benchmark::kMicrosecond);
} // namespace

// BenchUnitWorld: the world the unit benchmarks share: a flat patch grid with one land region under it
// (or one region a patch, as a map's regions lie), the entity manager with the game's prototypes, one
// unit type on a one-bone skeleton, one brigade type of that unit and a box formation type, all three
// known to the entity manager, and the brigades and units a benchmark adds.
#pragma once

#include "BenchPatchGrid.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMRecordPrefetch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The land under the patch grid: one region over all of it, or one region a patch linked to its neighbours.
enum class BenchLand
{
    OneRegion,
    RegionPerPatch,
};

// patches x patches land regions, one a patch of the size, each linked to its neighbours across its
// edges, listed by its patch and in the game's tree of open regions, as a map's regions are read (the
// game needs its path finder first).
inline void BenchAddLandRegionGrid(RMGame& game, float patchSize, uint32_t patches)
{
    std::vector<RMPathRegion*> regions(patches * patches);
    for (uint32_t row = 0; row < patches; ++row)
        for (uint32_t column = 0; column < patches; ++column)
        {
            const float x0 = static_cast<float>(column) * patchSize;
            const float y0 = static_cast<float>(row) * patchSize;
            auto region = std::make_unique<RMPathRegion>(game.GetPathFinder(), row * patches + column + 1);
            region->SetFlags(RMPathRegion::FlagLand);
            region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + patchSize, y0),
                                VX5Vector(x0 + patchSize, y0 + patchSize), VX5Vector(x0, y0 + patchSize)});
            region->SetRadius(patchSize * 0.5f * std::sqrt(2.0f));
            RMPathRegion* added = game.AddPathRegion(std::move(region));
            regions[row * patches + column] = added;
            game.FindGridCell(column, row)->GetPathRegions().push_back(added);
            game.GetOpenRegionTree().Insert(added->GetCenter(), added->GetRadius(), added);
            // Edges 0 to 3 run along the bottom, the right, the top and the left of the outline.
            if (column > 0)
                RMPathRegion::LinkEdges(*regions[row * patches + column - 1], 1, *added, 3);
            if (row > 0)
                RMPathRegion::LinkEdges(*regions[(row - 1) * patches + column], 2, *added, 0);
        }
}

// The skeleton type "name" of one bone with a state of one second for each of the names; an empty
// name stands for a state without a name, so the states after it keep their action slots.
inline std::string BenchSkeletonXML(const std::string& name, const std::vector<std::string>& states)
{
    std::string xml = "<entity><class>skeleton</class><type>" + name + "</type><numbones>1</numbones>"
                      "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>";
    for (const std::string& state : states)
        xml += "<skeletonstate>" + (state.empty() ? std::string() : "<name>" + state + "</name>") +
               "<duration>1</duration></skeletonstate>";
    return xml + "</entity>";
}

class BenchUnitWorld
{
public:
    static constexpr uint32_t Samples = 33;
    static constexpr float Spacing = 0.36f;
    static constexpr float PatchSize = 11.52f;
    // A frame of 30 milliseconds with a game day of 1000 milliseconds.
    static constexpr float FrameMilliseconds = 30.0f;
    static constexpr float FrameDays = FrameMilliseconds / 1000.0f;
    static constexpr float BattleRowSpacing = 7.0f;
    static constexpr float BattleMarchSpeed = 3.0f;
    static constexpr uint32_t BattleTurnFrames = 150;

    // definitionsXML holds the skeleton "skeleton" names and any other entity types the benchmark needs;
    // modeXML is added to the unit type's "foot" mode. Land() is null under a grid of regions.
    BenchUnitWorld(uint32_t patchesPerSide, const std::string& definitionsXML, const std::string& skeleton,
                   const std::string& modeXML, float hitPoints, BenchLand land = BenchLand::OneRegion)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_patchType(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        BenchAddFlatPatchGrid(*m_game, m_patchType, Samples, Spacing, patchesPerSide);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        m_game->GetGameTime().SetMsecInDay(1000.0f);
        if (land == BenchLand::OneRegion)
            m_land = BenchAddLandRegion(*m_game, PatchSize, patchesPerSide);
        else
            BenchAddLandRegionGrid(*m_game, PatchSize, patchesPerSide);

        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        BenchDefineEntities(*m_application, definitionsXML);
        BenchDefineEntities(*m_application, "<entity><class>formationbox</class><type>benchbox</type>"
                                             "<maxcolspacing>0.6</maxcolspacing><rowspaceratio>1.0</rowspaceratio>"
                                             "<shape>square</shape></entity>");
        m_formationType = dynamic_cast<RMEntityFormationType*>(
            entities->FindType({.className = "formationbox", .typeName = "benchbox"}, VX5EntityBaseType::ClassId));
        const std::string unitXML = "<entity><class>unit</class><type>benchsoldier</type><mode><id>foot</id>"
                                    "<skeleton type=\"stringlist\">skeleton, " +
                                    skeleton + "</skeleton>" + modeXML + "</mode></entity>";
        BenchDefineEntities(*m_application, unitXML);
        m_unitType = dynamic_cast<RMEntityUnitType*>(
            entities->FindType({.className = "unit", .typeName = "benchsoldier"}, RMEntityUnitType::ClassId));
        // Known by name, so that a saved game's brigades and units find their types again.
        const VX5EntitySpec brigadeSpec{.className = "brigade", .typeName = "benchbrigade"};
        entities->DefineType(brigadeSpec);
        m_brigadeType = dynamic_cast<RMBrigadeType*>(entities->FindType(brigadeSpec, RMBrigadeType::ClassId));
        m_brigadeType->consts[RMBrigadeType::ConstHitPoints] = hitPoints;
        m_brigadeType->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;
        m_brigadeType->unit = {{m_unitType, 0, 0, 1.0f}};
        m_brigadeType->formation.fill(m_formationType);
    }
    ~BenchUnitWorld()
    {
        m_game->GetMissiles().clear();
        m_game->ClearUnits();
        m_brigades.clear();
        // The brigades the game made for itself (EnlistBrigade, a load) go with its lists.
        m_game->ClearGame(true);
    }
    BenchUnitWorld(const BenchUnitWorld&) = delete;
    BenchUnitWorld& operator=(const BenchUnitWorld&) = delete;

    // A new brigade in a box formation for the number of units, as its current and its local target formation.
    RMBrigade& AddBrigade(uint32_t units)
    {
        m_brigadeType->IncrementUseCount();
        m_brigades.push_back(std::make_unique<RMBrigade>(m_brigadeType));
        RMBrigade& brigade = *m_brigades.back();
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_formationType->CreateFormation(units)),
                             RMFormationManager::Current);
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_formationType->CreateFormation(units)),
                             RMFormationManager::LocalTarget);
        return brigade;
    }
    // A new unit of the brigade, listed by it and by the world; the caller places it and stamps its update time.
    RMEntityUnit& AddUnit(RMBrigade& brigade)
    {
        auto* unit = new RMEntityUnit(m_unitType);
        unit->SetBrigade(&brigade);
        brigade.units.emplace_back(m_unitType, unit);
        m_units.push_back(unit);
        return *unit;
    }

    // A brigade of the faction that the game owns, made as the game makes one: from its type by the
    // entity manager, with an id of its own, standing at the point facing the way, its units
    // recruited into its formation and cached, in the path region under it and the regions near it, on
    // the patches its sight covers (their fog to be worked out by UpdateFog), and in its scheduler bin.
    RMBrigade& EnlistBrigade(int32_t faction, const VX5Vector& at, const VX5Vector& facing, uint32_t units)
    {
        auto* brigade =
            static_cast<RMBrigade*>(m_application->GetEntityManager()->CreateFromType(m_brigadeType));
        brigade->AssignID(0xFFFF, 0x10000);
        brigade->faction = faction;
        brigade->pos = brigade->goalPos = brigade->centre = at;
        brigade->dir = brigade->goalDir = facing;
        brigade->SetUpUnits(units);
        brigade->Cache();
        brigade->CalcSpeeds();
        brigade->UpdateRegion();
        brigade->UpdateWorldPatches(brigade->pos.x, brigade->pos.y, true);
        brigade->UpdateMode();
        return *brigade;
    }

    // The fog step of a game frame (the game scene's): the patches where the player's sight changed work
    // out their fog, and the objects on the patches whose fog changed learn to work out again (in their
    // next update) whether the player sees them.
    void UpdateFog()
    {
        RMGame::PatchQueue& changed = m_game->GetPatchRefreshQueue();
        RMGame::PatchQueue& redrawn = m_game->GetDirtyPatchQueue();
        changed.KeepDistinct();
        for (RMWorldPatch* patch : changed.patches)
            patch->UpdateFog(*m_game, false);
        for (RMWorldPatch* patch : redrawn.patches)
        {
            for (RMCmdObject* object : patch->GetCmdObjects())
                object->fogDirty = 1;
            patch->SetDirty(false);
        }
        // Emptied as the scene empties them, keeping their room.
        for (RMGame::PatchQueue* queue : {&changed, &redrawn})
        {
            queue->patches.clear();
            queue->minimum[0] = queue->minimum[1] = 1023;
            queue->maximum[0] = queue->maximum[1] = 0;
        }
    }

    // The battle rows: 16 brigades a row, the rows 7.0 apart, the factions taking turns. The even
    // rows march on and about; in the odd rows, the melee rows, each odd brigade faces the even one
    // before it, their fronts meleeGap apart, with its enemy near.
    static constexpr uint32_t BattleBrigadesPerRow = 16;
    static bool InMeleeRow(uint32_t brigadeIndex) { return (brigadeIndex / BattleBrigadesPerRow) % 2 == 1; }
    // A new brigade of the units, as AddBrigade makes it, stood cached on the land at the next place
    // of the battle rows with its goal there; its units come after, each on its slot.
    RMBrigade& AddBattleBrigade(uint32_t units, float meleeGap)
    {
        const auto b = static_cast<uint32_t>(m_brigades.size());
        RMBrigade& brigade = AddBrigade(units);
        const bool melee = InMeleeRow(b);
        const bool facingBack = melee && b % 2 == 1;
        const uint32_t column = b % BattleBrigadesPerRow;
        const float x = melee ? 8.0f + 12.0f * static_cast<float>(column / 2) + (facingBack ? meleeGap : 0.0f)
                              : 30.0f + 4.5f * static_cast<float>(column);
        const float y = 4.0f + static_cast<float>(b / BattleBrigadesPerRow) * BattleRowSpacing;
        brigade.faction = static_cast<int32_t>(b % 2);
        brigade.pos = brigade.goalPos = brigade.centre = VX5Vector(x, y);
        brigade.dir = brigade.goalDir = facingBack ? VX5Vector(-1.0f, 0.0f) : VX5Vector(1.0f, 0.0f);
        brigade.enemyNear = melee;
        brigade.SetFlag(RMBrigade::FlagCached, true);
        brigade.nearRegions = {m_land};
        return brigade;
    }
    // The units of the battle brigade made brigadeIndex-th, each standing a little off its formation slot at the hit
    // points given, the melee rows' units in their combat stance.
    void AddBattleUnits(RMBrigade& brigade, uint32_t brigadeIndex, uint32_t units, float hitPoints)
    {
        for (uint32_t k = 0; k < units; ++k)
        {
            RMEntityUnit& unit = AddUnit(brigade);
            unit.formationSlot = k;
            unit.hitPoints = hitPoints;
            unit.SetPosition(unit.GetFormationSlotWorldPos() + VX5Vector(-0.5f, 0.2f));
            unit.combatStance = InMeleeRow(brigadeIndex) ? 1 : 0;
            unit.StampUpdateTime();
        }
    }
    // The next frame of the battle rows: the clock advances, and the marching brigades walk on by
    // one frame's step with their goals ahead, turning about every 150 frames.
    void NextBattleFrame()
    {
        AdvanceClock();
        const bool turn = ++m_battleFrame % BattleTurnFrames == 0;
        for (uint32_t b = 0; b < m_brigades.size(); ++b)
            if (!InMeleeRow(b))
            {
                RMBrigade& brigade = *m_brigades[b];
                if (turn)
                    brigade.dir = brigade.goalDir = brigade.dir * -1.0f;
                brigade.speed = BattleMarchSpeed;
                brigade.pos = brigade.pos + brigade.dir * (BattleMarchSpeed * FrameMilliseconds / 1000.0f);
                brigade.goalPos = brigade.pos + brigade.dir * 10.0f;
            }
    }

    // Runs the step on every unit in order, as a brigade's unit step walks its units: the next
    // unit's record asked for while one updates.
    template <class Step> void ForEachUnit(Step step) const
    {
        for (size_t k = 0; k < m_units.size(); ++k)
        {
            if (k + 1 < m_units.size())
                RMPrefetchRecord(m_units[k + 1]);
            step(*m_units[k]);
        }
    }

    void AdvanceClock() { m_game->GetGameTime().Advance(FrameMilliseconds); }
    RMApp& Application() { return *m_application; }
    RMGame& Game() { return *m_game; }
    RMBrigadeType& BrigadeType() { return *m_brigadeType; }
    RMPathRegion* Land() const { return m_land; }
    uint32_t Frame() const { return m_application->GetFrameCounter(); }
    const std::vector<std::unique_ptr<RMBrigade>>& GetBrigades() const { return m_brigades; }
    const std::vector<RMEntityUnit*>& GetUnits() const { return m_units; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    RMPathRegion* m_land = nullptr;
    // Both owned by the entity manager.
    RMEntityUnitType* m_unitType = nullptr;
    RMBrigadeType* m_brigadeType = nullptr;
    RMEntityFormationType* m_formationType = nullptr;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::vector<RMEntityUnit*> m_units;
    uint32_t m_battleFrame = 0;
};

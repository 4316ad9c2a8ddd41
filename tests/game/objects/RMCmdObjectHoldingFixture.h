// RMCmdObjectHoldingFixture: holders with the base contents behaviour and brigades of a few kinds held by them, for the tests of containment, contents, generals and supply draws.
#pragma once

#include "game/RMCmdObjectTestSupport.h"
#include "game/RMLoadedGameBins.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <memory>
#include <string>
#include <vector>

// A holder that keeps the base behaviour of contents and generals, stores its garrison and counts
// the refreshes of its observers. It stands in the game's cargo-pile list, so that links find it.
class HoldingObject : public RMBaseAnswersPile
{
public:
    explicit HoldingObject(RMApp* application) : RMWorldObject(application), RMBaseAnswersPile(application) {}
    bool IsKindOf(uint32_t kind) const override { return RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return RMCmdObject::GetKind(); }
    uint32_t GetCityValueB() const override { return garrison; }
    void SetCityValueB(uint32_t value) override
    {
        garrison = value;
        ++garrisonStores;
    }
    float GetSupplyCapacity() const override { return room; }

    uint32_t garrison = 0;
    uint32_t garrisonStores = 0;
    float room = 0.0f;
};

// Counts its refreshes.
class CountingObserver : public RMCmdObject::Observer
{
public:
    void Refresh() override { ++refreshes; }
    uint32_t refreshes = 0;
};

/*
 The game's brigade scheduler has the bins of a loaded game. The game's entity manager knows the brigade types "general", "escort", "catapult", "trireme",
 "fighters" (melee damage 1.0) and "bystanders"; every brigade made here has an id and stands in
 the game's brigade list. Holders are entered in the game's cargo-pile list and leave it at the end.
*/
class RMCmdObjectHoldingFixture : public RMCmdObjectFixture
{
protected:
    using Link = RMCmdObject::Link;
    using Dir = RMFormationManager::LinkDir;

    RMCmdObjectHoldingFixture()
    {
        VX5EntityManager& entities = AIEntities(*App());
        generalType = Define(entities, "general", RMBrigadeType::SubclassGeneral, true);
        escortType = Define(entities, "escort", RMBrigadeType::SubclassEscort, true);
        catapultType = Define(entities, "catapult", RMBrigadeType::SubclassCatapult, true);
        triremeType = Define(entities, "trireme", RMBrigadeType::SubclassTrireme, true);
        triremeType->waterunit = true;
        fighterType = Define(entities, "fighters", RMBrigadeType::SubclassNone, true);
        bystanderType = Define(entities, "bystanders", RMBrigadeType::SubclassNone, false);
        RMSetLoadedGameBins(Game());
    }
    ~RMCmdObjectHoldingFixture() override
    {
        for (const auto& entry : m_holderEntries)
            Game().GetCargoPiles().erase(entry);
        m_brigades.clear();
        m_holders.clear();
    }

    static RMBrigadeType* Define(VX5EntityManager& entities, const std::string& name, int32_t subclass, bool fights)
    {
        const VX5EntitySpec spec{.className = "brigade", .typeName = name};
        entities.DefineType(spec);
        auto* type = static_cast<RMBrigadeType*>(entities.FindType(spec, RMBrigadeType::ClassId));
        type->subclass = subclass;
        type->consts[RMBrigadeType::ConstMeleeDamagePerDay] = fights ? 1.0f : 0.0f;
        return type;
    }

    // A holder with an id, in the game's pile list.
    HoldingObject& Holder()
    {
        m_holders.push_back(std::make_unique<HoldingObject>(App()));
        HoldingObject& holder = *m_holders.back();
        holder.AssignID(0xFFFF, 0x10000);
        m_holderEntries.push_back(Game().GetCargoPiles().push_back(&holder));
        return holder;
    }
    // A free brigade of the type with that many units and an id.
    RMBrigade& Free(RMBrigadeType& type, uint32_t units = 1)
    {
        m_brigades.push_back(RMMakeBrigade(type));
        RMBrigade& brigade = *m_brigades.back();
        brigade.AssignID(0xFFFF, 0x10000);
        brigade.SetUnitCount(units);
        return brigade;
    }
    // A brigade held by the holder: both links set, as AddGeneral sets them, without its side work.
    RMBrigade& Held(RMCmdObject& holder, RMBrigadeType& type, uint32_t units = 1)
    {
        RMBrigade& brigade = Free(type, units);
        Hold(holder, brigade);
        return brigade;
    }
    void Hold(RMCmdObject& holder, RMCmdObject& held)
    {
        held.containerLink = holder.GetGameListLink();
        holder.contents.push_back(held.GetGameListLink());
    }
    static void GroupLink(RMBrigade& from, Dir dir, RMBrigade& to)
    {
        from.formationManager.Link(dir, 0, to.GetAnchorLink());
    }

    RMBrigadeType* generalType = nullptr;
    RMBrigadeType* escortType = nullptr;
    RMBrigadeType* catapultType = nullptr;
    RMBrigadeType* triremeType = nullptr;
    RMBrigadeType* fighterType = nullptr;
    RMBrigadeType* bystanderType = nullptr;

private:
    std::vector<std::unique_ptr<HoldingObject>> m_holders;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>> m_holderEntries;

protected:
    // Declared after the holders, so that the brigades go first.
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

// RMPlateWorldSupport: a running game with square path regions on a world patch, brigades in its brigade list and recording plate callbacks.
#pragma once

#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMPressurePlateCallback.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the recording callbacks were told, in order: (plate name, brigade id).
using RMPlateTriggerLog = std::vector<std::pair<std::wstring, uint32_t>>;

// Writes each trigger into the shared log; its clones write into the same log. Counts how many of
// its kind exist.
class RMRecordingPlateCallback : public RMPressurePlateCallback
{
public:
    RMRecordingPlateCallback(RMPlateTriggerLog* log, bool active = true) : m_log(log), m_active(active) { ++s_alive; }
    ~RMRecordingPlateCallback() override { --s_alive; }
    bool IsActive() const override { return m_active; }
    void OnTrigger(const RMPressurePlateTrigger& trigger) override;
    RMPressurePlateCallback* Clone() const override { return new RMRecordingPlateCallback(m_log, m_active); }

    inline static int32_t s_alive = 0;

private:
    RMPlateTriggerLog* m_log;
    bool m_active;
};

/*
 Regions on patch (0, 0), squares of 4 units (edges: 0 bottom, 1 right, 2 top, 3 left):
   1: [0, 4] x [0, 4]    2: [4, 8] x [0, 4]    3: [8, 11.5] x [0, 4]    4: [4, 8] x [4, 8]
 1 and 2 share an edge, 2 and 3 share one, and 2's top edge leads to 4. Brigade types "soldiers"
 (no subclass), "hero" (general) and "merchants" (caravan).
*/
class RMPlateWorldFixture : public RMPatchWorldFixture
{
protected:
    RMPlateWorldFixture()
    {
        auto* entities = new VX5EntityManager();
        App()->SetEntityManager(entities);
        entities->Init(App());
        static RMBrigadePrototype prototype;
        entities->RegisterPrototype(&prototype, RMBrigadePrototype::ClassKeyword);
        DefineType(*entities, "soldiers", RMBrigadeType::SubclassNone);
        DefineType(*entities, "hero", RMBrigadeType::SubclassGeneral);
        DefineType(*entities, "merchants", RMBrigadeType::SubclassCaravan);
        RMPathRegion* r1 = Region(1, 0.0f, 0.0f, 4.0f, 4.0f);
        RMPathRegion* r2 = Region(2, 4.0f, 0.0f, 8.0f, 4.0f);
        RMPathRegion* r3 = Region(3, 8.0f, 0.0f, 11.5f, 4.0f);
        RMPathRegion* r4 = Region(4, 4.0f, 4.0f, 8.0f, 8.0f);
        RMPathRegion::LinkEdges(*r1, 1, *r2, 3);
        RMPathRegion::LinkEdges(*r2, 1, *r3, 3);
        RMPathRegion::LinkEdges(*r2, 2, *r4, 0);
    }
    ~RMPlateWorldFixture() override
    {
        // The plates and brigades go while the game is there.
        Game().GetPressurePlates().Clear();
        m_brigades.clear();
    }

    RMPathRegion* Region(uint32_t id, float x0, float y0, float x1, float y1)
    {
        auto region = std::make_unique<RMPathRegion>(nullptr, id);
        region->SetOutline({VX5Vector(x0, y0), VX5Vector(x1, y0), VX5Vector(x1, y1), VX5Vector(x0, y1)});
        RMPathRegion* added = Game().AddPathRegion(std::move(region));
        Patch(0, 0)->GetPathRegions().push_back(added);
        return added;
    }

    // A brigade of the type in the game's brigade list, at the position, in the region there.
    RMBrigade& Brigade(uint32_t id, const VX5Vector& position, const std::string& type = "soldiers")
    {
        auto brigade = RMMakeBrigade(*static_cast<RMBrigadeType*>(
            App()->GetEntityManager()->FindType(VX5EntitySpec{.className = "brigade", .typeName = type}, RMBrigadeType::ClassId)));
        RMBrigade& made = *brigade;
        made.CheckIDConflict(id);
        made.SetPosition(position);
        made.SetRegion(Game().FindPathRegionAt(position));
        m_brigades.push_back(std::move(brigade));
        return made;
    }

    // A brigade type without a definition, of the subclass.
    static void DefineType(VX5EntityManager& entities, const std::string& type, int32_t subclass)
    {
        const VX5EntitySpec spec{.className = "brigade", .typeName = type};
        entities.DefineType(spec);
        static_cast<RMBrigadeType*>(entities.FindType(spec, RMBrigadeType::ClassId))->subclass = subclass;
    }

    RMPlateTriggerLog m_log;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

inline void RMRecordingPlateCallback::OnTrigger(const RMPressurePlateTrigger& trigger)
{
    m_log->emplace_back(trigger.plate->GetName(), trigger.brigade->GetID());
}

// Fuzz target: the base keys of a saved AI goal, its points of interest with their user data and its region elements, read or refused with an error; what is read saves and reads back the same.
#include "FuzzDocument.h"
#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <sstream>
#include <string>

namespace
{
// A goal kind that only keeps what the base loads.
class FuzzGoal : public RMAIGoal
{
public:
    explicit FuzzGoal(RMEntityFaction* faction) : RMAIGoal(faction, {}) {}
    void Think(float) override {}
    int32_t GetGoalType() const override { return GoalRaid; }
    void ResetPlanStage() override {}
    bool IsPlanComplete() const override { return false; }
    bool IsPlanning() const override { return false; }
};

// One application and game for the whole run, with four path regions of ids 1 to 4 that saved
// points and regions may name.
RMApp& Application()
{
    static const std::unique_ptr<RMApp> application = []
    {
        static RMEntityFactionPrototype factions;
        auto made = std::make_unique<RMApp>(nullptr);
        auto* entities = new VX5EntityManager();
        made->SetEntityManager(entities);
        entities->Init(made.get());
        entities->RegisterPrototype(&factions, RMEntityFactionPrototype::ClassKeyword);
        entities->DefineType({.className = RMEntityFactionPrototype::ClassKeyword, .typeName = "romans"});
        auto* game = new RMGame(made.get());
        made->SetGame(game);
        for (uint32_t id = 1; id <= 4; ++id)
        {
            auto region = std::make_unique<RMPathRegion>(nullptr, id);
            const float x = static_cast<float>(id) * 10.0f;
            region->SetOutline({VX5Vector(x, 0), VX5Vector(x + 10, 0), VX5Vector(x + 10, 10), VX5Vector(x, 10)});
            game->AddPathRegion(std::move(region));
        }
        return made;
    }();
    return *application;
}

// A faction of its own for each goal, so that the point ids of one input never meet another's.
std::unique_ptr<RMEntityFaction> MakeFaction()
{
    VX5EntityManager& entities = *Application().GetEntityManager();
    const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = "romans"};
    return std::unique_ptr<RMEntityFaction>(
        static_cast<RMEntityFaction*>(entities.AddEntity(spec, RMEntityFactionType::ClassId)));
}

std::string SavedText(const RMAIGoal& goal)
{
    VX5XMLTree saved(L"aigoal");
    goal.Save(saved);
    std::ostringstream out;
    saved.WriteText(out, "");
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    RMGame& game = *Application().GetGame();
    // The region elements are read back only by the region loader.
    for (VX5XMLChildIterator child(document, L"region"); !child.AtEnd(); child.Next())
    {
        try
        {
            if (RMAIRegion::LoadRegion(child.Current(), game) == nullptr)
                std::abort();
        }
        catch (const VX5Exception&)
        {
        }
        catch (const std::bad_cast&)
        {
            // A number that does not read.
        }
    }
    const std::unique_ptr<RMEntityFaction> faction = MakeFaction();
    auto* goal = new FuzzGoal(faction.get());
    try
    {
        goal->Load(document);
    }
    catch (const VX5Exception&)
    {
        // A refused goal is dropped by the loader whole.
        return 0;
    }
    catch (const std::bad_cast&)
    {
        // So is one with a number that does not read.
        return 0;
    }
    // What was read saves and reads back as the same goal, in a faction of its own.
    VX5XMLTree saved(L"aigoal");
    goal->Save(saved);
    const std::unique_ptr<RMEntityFaction> other = MakeFaction();
    auto* again = new FuzzGoal(other.get());
    again->Load(saved);
    if (SavedText(*again) != SavedText(*goal))
        std::abort();
    return 0;
}

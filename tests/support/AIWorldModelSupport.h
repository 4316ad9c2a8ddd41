// AIWorldModelSupport: the AI test world with a target manager, a grid of square path regions, a test goal kind, test plans and commands, for the tests of the AI's world model.
#pragma once

#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMPathRegion.h"
#include "support/AITestWorld.h"

#include <functional>
#include <memory>
#include <vector>

// A goal kind of the tests: its stage counter and type id are the test's; it wants the objects
// the test lets it want, counts its thinks and runs what the test gives it to do in them.
class RMTestGoal : public RMAIGoal
{
public:
    explicit RMTestGoal(RMEntityFaction* faction, const GoalLink& parent = {}, int32_t type = GoalRaid)
        : RMAIGoal(faction, parent), type(type)
    {
    }

    void Think(float seconds) override
    {
        ++thinks;
        lastSeconds = seconds;
        if (onThink)
            onThink(*this);
    }
    int32_t GetGoalType() const override { return type; }
    void ResetPlanStage() override
    {
        stage = 0;
        ++resets;
    }
    bool IsPlanComplete() const override { return stage == 7; }
    bool IsPlanning() const override { return stage >= 2 && stage <= 5; }
    bool WantsObjectPOI(const ObjectLink& object) override
    {
        ++offers;
        return wantsObjects && object.IsValid();
    }

    int32_t type;
    int32_t stage = 0;
    uint32_t resets = 0;
    uint32_t thinks = 0;
    uint32_t offers = 0;
    float lastSeconds = -1.0f;
    bool wantsObjects = false;
    std::function<void(RMTestGoal&)> onThink;
};

// A plan whose evaluation gives the test's answers in turn (the last one from then on), counting
// its calls.
class RMTestPlan : public RMAIPlan
{
public:
    RMTestPlan(const GoalLink& goal, std::vector<int32_t> answers, float score = 1.0f)
        : RMAIPlan(&Answer, goal, "test plan", 3), answers(std::move(answers)), scoreOnDone(score)
    {
    }
    static int32_t Answer(RMAIPlan* plan)
    {
        auto* test = static_cast<RMTestPlan*>(plan);
        const int32_t answer = test->answers[std::min<size_t>(test->calls, test->answers.size() - 1)];
        ++test->calls;
        if (answer != EvaluationPending && answer != EvaluationFailed)
            test->SetScore(test->scoreOnDone);
        return answer;
    }

    std::vector<int32_t> answers;
    float scoreOnDone;
    uint32_t calls = 0;
};

/*
 The AI test world with a target manager of the application's own, the command types "move" and
 "attack", and a grid of square path regions of side RegionSize made on request: region (column,
 row) has the id row × columns + column + 1, its edges 0 to 3 face down, right, up and left, and
 every neighbour is linked both ways.
*/
class AIWorldModelWorld : public AITestWorld
{
protected:
    static constexpr float RegionSize = 10.0f;

    AIWorldModelWorld()
    {
        App()->SetAITargetManager(new RMAITargetManager(App()));
        static const char* const names[] = {"Command_AI"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        // The prototype lives for the whole test program, as the commands that brigades still
        // hold when the fixture ends reach it.
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        for (const char* type : {"move", "attack"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
    }

    ~AIWorldModelWorld() override
    {
        // The goals go first, then the plans with the commands they hold, while the command
        // types are whole.
        Game().GetFactions().clear();
        App()->SetAITargetManager(nullptr);
    }

    RMAITargetManager& Manager() const { return *App()->GetAITargetManager(); }

    void MakeGrid(uint32_t columns, uint32_t rows, uint32_t flags = RMPathRegion::FlagLand)
    {
        m_columns = columns;
        m_grid.clear();
        for (uint32_t row = 0; row < rows; ++row)
            for (uint32_t column = 0; column < columns; ++column)
            {
                auto region = std::make_unique<RMPathRegion>(nullptr, row * columns + column + 1);
                region->SetFlags(flags);
                const float x0 = static_cast<float>(column) * RegionSize;
                const float y0 = static_cast<float>(row) * RegionSize;
                region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + RegionSize, y0),
                                    VX5Vector(x0 + RegionSize, y0 + RegionSize), VX5Vector(x0, y0 + RegionSize)});
                m_grid.push_back(Game().AddPathRegion(std::move(region)));
            }
        for (uint32_t row = 0; row < rows; ++row)
            for (uint32_t column = 0; column < columns; ++column)
            {
                if (column + 1 < columns)
                    RMPathRegion::LinkEdges(Region(column, row), 1, Region(column + 1, row), 3);
                if (row + 1 < rows)
                    RMPathRegion::LinkEdges(Region(column, row), 2, Region(column, row + 1), 0);
            }
    }
    RMPathRegion& Region(uint32_t column, uint32_t row) const { return *m_grid[row * m_columns + column]; }

    // A brigade of that id with units, standing at the centre of the region and listed in it.
    RMBrigade& PlaceBrigade(uint32_t id, RMPathRegion& region)
    {
        RMBrigade& brigade = AddBrigade(id);
        brigade.SetUnitCount(1);
        brigade.SetPosition(region.GetCenter());
        brigade.region = &region;
        region.GetBrigades().push_back(RMPathRegion::WorldObjectLink(BrigadeLink(brigade)));
        return brigade;
    }

    std::unique_ptr<RMEntityCommand> Command(const std::string& type, const VX5Vector& point,
                                             const RMCmdObject* target = nullptr) const
    {
        const RMEntityCommand::TargetLink link =
            target != nullptr ? Game().FindCmdObjectById(target->GetID()) : RMEntityCommand::TargetLink();
        return RMEntityCommand::CreateCommand(App(), type, target != nullptr ? &link : nullptr, point, VX5Vector(),
                                              false);
    }

    RMEntityFaction& Wardens()
    {
        if (m_wardens == nullptr)
            m_wardens = &AddFaction("Wardens");
        return *m_wardens;
    }
    // A new test goal of the Wardens.
    RMTestGoal& MakeGoal(int32_t type = RMAIGoal::GoalRaid, const RMAIGoal::GoalLink& parent = {})
    {
        return *new RMTestGoal(&Wardens(), parent, type);
    }

private:
    uint32_t m_columns = 0;
    std::vector<RMPathRegion*> m_grid;
    RMEntityFaction* m_wardens = nullptr;
};

// RMAIGoalFactory: the goal kinds a saved game holds, how each one's "aigoal" element is written and how each is made again from it.
#pragma once

#include "game/factions/ai/RMAIGoal.h"

#include <array>
#include <cstdint>
#include <string_view>

class RMEntityFaction;
class VX5XMLTree;

/*
 One table of the saved kinds, in the order in which the reader tries their names. A kind this
 program has no class for yet keeps an empty entry: its elements are logged as of an unknown
 type, and no goal of it can exist to be written. A kind joins with one line,
 Built<TheClass>(type), once its class has a static Load (faction, element) that makes the goal
 in the faction's goal list and a Save (element) that writes the whole element, the base keys
 first. The kinds that are never saved (hold ground, trade route, combat) are not in the table:
 a combat goal is written inside its parent's element by the parent.
*/
class RMAIGoalFactory
{
public:
    // Makes the goal for the faction (its list owns it) and reads the element into it; raises on
    // bad content, leaving no goal behind.
    using LoadFunction = RMAIGoal* (*)(RMEntityFaction* faction, const VX5XMLTree& element);
    using SaveFunction = void (*)(const RMAIGoal& goal, VX5XMLTree& element);
    // Whether one goal of the kind is written; a kind whose every goal is saved has none.
    using SavedTest = bool (*)(const RMAIGoal& goal);

    struct Kind
    {
        int32_t goalType = -1;
        LoadFunction load = nullptr;
        SaveFunction save = nullptr;
        SavedTest isSaved = nullptr;
    };
    static constexpr size_t KindCount = 7;

    // The saved kinds in reading order.
    static const std::array<Kind, KindCount>& GetKinds();
    // The built kind of that exact name, or null: for a name of no saved kind and for a kind not
    // built yet.
    static const Kind* FindBuiltKind(std::string_view name);
    // Whether the goal is written into a saved game: its kind is built and the kind's test, if
    // any, passes.
    static bool IsSaved(const RMAIGoal& goal);
    // Fills the element with the goal's keys; raises "Error saving ai goal. Goal type not saved: %s"
    // for a goal that IsSaved refuses.
    static void Save(const RMAIGoal& goal, VX5XMLTree& element);

    template <class Goal> static Kind Built(int32_t goalType, SavedTest isSaved = nullptr)
    {
        return Kind{goalType, &LoadAs<Goal>, &SaveAs<Goal>, isSaved};
    }

private:
    template <class Goal> static RMAIGoal* LoadAs(RMEntityFaction* faction, const VX5XMLTree& element)
    {
        return Goal::Load(faction, element);
    }
    template <class Goal> static void SaveAs(const RMAIGoal& goal, VX5XMLTree& element)
    {
        static_cast<const Goal&>(goal).Save(element);
    }
    static const Kind* FindKind(int32_t goalType);
};

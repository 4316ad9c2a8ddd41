// RMAIGoalDebug: the one goal a developer watches and the AI pause state that holds it at its plan choice.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 The watched goal is a tracked reference: once the goal is deleted it reads as empty and nothing
 is shown or written for it. The pause state lets a developer hold the watched goal where it
 chooses a plan and let it go one choice at a time. Both are process-wide and used on the main
 thread only.
*/
enum RMAIDebugRunState : int32_t
{
    RMAIDebugPause = 0,
    RMAIDebugPlay = 1,
    RMAIDebugStep = 2,
    RMAIDebugAct = 3
};

// Empty at start.
extern RMAIGoal::GoalLink RMDebuggedGoal;
// Play at start.
extern int32_t RMAIDebugRunMode;

// True when the goal is the live watched goal.
bool RMIsDebuggedGoal(const RMAIGoal& goal);

// The rule a goal applies where it chooses a plan: whether it chooses now. For the watched goal
// pause waits (false), play chooses, act turns the state to pause and chooses once, step turns it
// to pause and skips this choice (false; the goal moves on without choosing), any other state
// waits. Any other goal chooses, turning a pending act to pause. skipped tells a step apart from
// a wait.
bool RMAIDebugMayChoose(const RMAIGoal& goal, bool* skipped = nullptr);

// One label of the debug view: where it stands and its narrow text.
struct RMAIDebugLabel
{
    float x = 0.0f;
    float height = 0.0f;
    float z = 0.0f;
    std::string text;
};

// One end of a line of the debug view; the colour is opaque white.
struct RMAIDebugVertex
{
    static constexpr uint32_t White = 0xFFFFFFFF;
    float x = 0.0f;
    float height = 0.0f;
    float z = 0.0f;
    uint32_t colour = White;
};

/*
 What a goal's drawings give the world scene for one pass: labels, and lines as pairs of
 vertices. The lists grow as the drawings append, so a goal with many points, routes or plans
 never writes past an end; the scene keeps its own limits when it copies them. A 2-D AI point
 (a, b) stands at the 3-D position (b, height, a).
*/
struct RMAIDebugBuffers
{
    std::vector<RMAIDebugLabel> labels;
    std::vector<RMAIDebugVertex> vertices;

    void AddLabel(const VX5Vector& point, float height, std::string text)
    {
        labels.push_back({point.y, height, point.x, std::move(text)});
    }
    void AddLine(const VX5Vector& from, float fromHeight, const VX5Vector& to, float toHeight)
    {
        vertices.push_back({from.y, fromHeight, from.x});
        vertices.push_back({to.y, toHeight, to.x});
    }
    size_t GetLineCount() const { return vertices.size() / 2; }
};

// What the world scene shows of the watched goal for one pass: its own drawings, its plans, its
// points with their routes and its regions, in that order, into the buffers, and its text;
// false (nothing added) without a live watched goal.
bool RMCollectWatchedGoalDebug(RMAIDebugBuffers& buffers, std::string& text);

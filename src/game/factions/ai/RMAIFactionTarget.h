// RMAIFactionTarget: what a faction's defense manager knows of one of its targets: the task it wants done there, the threat around it, how exposed it lies and the state of its garrison.
#pragma once

#include "game/factions/ai/RMAIPointOfInterest.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>

class RMAIGoal;
class VX5XMLTree;

/*
 The record hangs on the target's point as its 'TRGT' user data and lives as long as the point.
 Only the two flags that the scenario sets are saved; everything else is measured again on the
 next target pass. The goal reference is tracked: it reads as empty once the goal is gone.
*/
class RMAIFactionTarget : public RMAIPointOfInterest::UserDataBase
{
public:
    enum Task : int32_t
    {
        TaskNone = 0,
        TaskDefend = 1,
        TaskCapture = 2,
        TaskConstruct = 3,
        TaskEnter = 5,
        TaskRaid = 6,
        TaskTradeRoute = 7
    };
    enum Exposure : int32_t
    {
        ExposureFrontier = 0,
        ExposureMiddle = 1,
        ExposureInterior = 2
    };
    enum GarrisonState : int32_t
    {
        GarrisonFine = 0,
        GarrisonWeak = 1,
        GarrisonHungry = 2
    };
    enum Status : int32_t
    {
        StatusGoalRuns = 0,
        StatusWaiting = 1,
        StatusIdle = 2
    };
    static constexpr float InitialDefendRadius = 20.0f;

    explicit RMAIFactionTarget(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
    uint32_t GetDataType() const override { return RMAIPointOfInterest::DataTypeTarget; }

    // The name of the kind in the saved point's "datatype".
    static constexpr const char* SavedDataType = "target";

    // The saved part, "dontcapture" and "dontbuild", as children of the point's user data.
    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element);

    VX5PtrListIterTypes::tracked_iterator<RMAIGoal> goal;
    int32_t task = TaskNone;
    int32_t status = StatusIdle;
    float threat = 0.0f;
    int32_t exposure = ExposureInterior;
    float exposureDay = 0.0f;
    int32_t garrisonState = GarrisonFine;
    float garrisonThreat = 0.0f;
    uint32_t garrisonUnits = 0;
    float garrisonFood = 0.0f;
    uint32_t armedBrigades = 0;
    float lastDefendDay = 0.0f;
    float defendRadius = InitialDefendRadius;
    float lastOffenseDay = 0.0f;
    bool dontCapture = false;
    bool dontBuild = false;
};

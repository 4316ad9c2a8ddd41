// RMUnitAction: one animation a unit can play in a mode, with the sounds, particles and partner
// actions it triggers.
#pragma once

#include "game/units/RMUnitActionPlayers.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitSoundTrigger.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class RMEntityUnit;
class RMEntityUnitType;
class VX5ConfigNode;

// One particle effect of an action, read from a "particletrigger" entry.
struct RMUnitParticleTrigger
{
    // The particle kinds of the attribute "particletype", compared lower-cased.
    enum Kind : int32_t
    {
        WaveRipple = 0,
        WaveWake = 1,
        Splash = 2,
        Blood = 3,
        BloodSpray = 4,
        Dust = 5,
    };
    static constexpr int32_t KindCount = 6;
    // The kind's name ("waveripple" ... "dust"), or null outside the table.
    static const char* KindName(int32_t kind);

    int32_t particletype = WaveRipple;
    // Counted from the action's first state.
    int32_t actionstate = 0;
    float probability = 1.0f;
    uint16_t flags = 0;
    uint16_t notflags = 0;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    // Smallest and largest number of particles emitted.
    int32_t numparticles[2] = {1, 1};

    // Reads the entry. Raises VX5Exception "Unrecognized particle type (<kind>) in unit action
    // trigger." with the lower-cased kind, and what the condition names raise.
    static std::unique_ptr<RMUnitParticleTrigger> Read(VX5ConfigNode& node);
};

/*
 * A run of consecutive skeleton states (firststate to laststate, inclusive) of a mode's skeleton,
 * tagged with its action type, a variant that tells actions of one type apart and, for a
 * transition, the type and variant of the action it leads into. Actions come from the mode's
 * skeleton states and its "action" entries (RMUnitMode), are owned by their mode and live as
 * long as their unit type: units keep pointers to them. Loading an action again replaces its
 * triggers and sync entries and overwrites the keys the entry gives. Main thread only.
 */
class RMUnitAction
{
public:
    // The 31 action types (RMUnitKeys' ActionTypeNames order); None is no type.
    enum ActionType : int32_t
    {
        None = -1,
        Idle = 0,
        IdleCombat,
        IdleCrouch,
        Walk,
        WalkCombat,
        WalkDefend,
        Run,
        RunCombat,
        Stop,
        Shuffle,
        ShuffleCombat,
        DefendMelee,
        DefendRange,
        AttackMelee,
        AttackRange,
        RunAttackMelee,
        Dying,
        Dead,
        Routed,
        SurrenderIdle,
        Rebel,
        Mounted,
        Dismounted,
        SwordDrawn,
        SwordSheathed,
        Work,
        Camp,
        CargoPickUp,
        CargoDropped,
        Taunt,
        Dance,
    };
    static constexpr int32_t ActionTypeCount = 31;

    // The type of the name, compared without case; None for the empty name. Raises VX5Exception
    // "Unrecognized unit action: <name>." for any other name.
    static int32_t ActionTypeFromName(std::string_view name);
    // The name of the type; "Undefined" outside the table.
    static const char* ActionTypeName(int32_t type);
    // Whether actions of the type loop unless their entry says otherwise.
    static bool LoopingDefault(int32_t type);
    // "unknown" for none; else the type's name, "-" and the variant when there is one, then for
    // a transition the next type's name and "-" and the next variant when there is one.
    static std::string Describe(const RMUnitAction* action);

    RMUnitAction() = default;
    // An action of the type leading into the next type (None for none), looping as its type does.
    RMUnitAction(int32_t actionType, std::string actionVariant, int32_t nextType,
                 std::string nextVariantName);
    RMUnitAction(const RMUnitAction&) = delete;
    RMUnitAction& operator=(const RMUnitAction&) = delete;

    // Reads the keys of an action entry of the mode of unitType. Raises VX5Exception with the
    // texts of the action entries (see RMUnitAction.cpp); what was read before the failing key
    // stays.
    void Load(const RMEntityUnitType& unitType, int32_t mode, VX5ConfigNode* node);

    // The first sync entry for which the given type is None or the entry's type is None or equal
    // to it, the given next type is None or equal to the entry's, and the entry's label is empty
    // or equal to skeletonType (letter case counting); null when none is.
    const RMUnitActionSync* FindSync(int32_t actionType, int32_t nextActionType,
                                     std::string_view skeletonType) const;

    // The units that play the action now, by world-object id, each with a count; kept by action
    // control.
    struct User
    {
        VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> unit;
        int32_t count = 0;
        // The unit the entry was made for, as the key of the index of players; never read through.
        const RMEntityUnit* player = nullptr;
    };

    // The register of users (RMUnitActionUsers.cpp). Enters the unit under its id; an id already
    // present keeps its entry. RemoveUser takes the unit's entry out.
    void AddUser(RMEntityUnit& unit);
    void RemoveUser(RMEntityUnit& unit);
    // The unit, playing this action now, has taken another current or next action (RMUnitActionLink).
    void NotePlayer(RMEntityUnit& unit);
    // The first registered unit, in id order, that plays this action now, was updated this frame,
    // is in the world, is another unit (or is blending in) and stands early enough in the action
    // (or plays on into the same next action) for the asking unit to follow its phase.
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> FindSyncPartner(const RMEntityUnit& unit) const;

    int32_t type = None;
    int32_t nextactiontype = None;
    std::string nextvariant;
    bool thinklikenext = false;
    std::string variant;
    // The cumulative choice weight once its mode is read; givenWeight is the weight as the
    // skeleton or the entry gave it, from which every read of the mode computes weight again.
    float weight = 0.0f;
    float givenWeight = 0.0f;
    float mindist = 0.0f;
    float defaultspeed = 0.0f;
    int32_t firststate = 0;
    int32_t laststate = 0;
    float totalDuration = 0.0f;
    bool looping = false;
    std::vector<std::unique_ptr<RMUnitActionSync>> syncactions;
    std::map<uint32_t, User> users;
    RMUnitSoundTriggerList soundtrigger;
    std::vector<std::unique_ptr<RMUnitParticleTrigger>> particletrigger;

private:
    // Whether the user can lead the asking unit's phase in this frame (FindSyncPartner's test).
    bool CanLead(const User& user, const RMEntityUnit& unit, uint32_t frame) const;
    void LoadStateRange(const RMEntityUnitType& unitType, int32_t mode, VX5ConfigNode& node);
    void LoadSyncActions(const RMEntityUnitType& unitType, int32_t mode, VX5ConfigNode& node);

    // A looping action's partner plays into the asker's next action: the search walks only those
    // users' keys, dropping the stale ones it meets.
    mutable RMUnitActionPlayers m_players;
    // The register's entries by key, for the search's look-ups: the register is walked in key order
    // only by the non-looping search, and a battle's action has thousands of users.
    std::unordered_map<uint32_t, const User*> m_usersByKey;
};

// RMEntityUnitType: the loaded definition of one kind of soldier, animal, vehicle or ship.
#pragma once

#include "game/units/RMUnitMode.h"
#include "vx5/Entities/VX5EntityBaseType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RMSoundDesigner;
class RMUnitAction;

// A unit linked to a unit of the type (a cart behind its draught animals).
struct RMUnitLink
{
    // The linked unit's type.
    std::string unitClass;
    std::string unitType;
    // Link point on the parent: sideways and forward.
    float parentoffset[2] = {0.0f, 0.0f};
    // Place of the child from the link point: sideways and backward.
    float childoffset[2] = {0.0f, 0.0f};
    // 1 for a "hinge" link (placed behind its parent), else 0.
    int32_t linktype = 0;
    // The entity type of unitClass and unitType, found when a brigade first makes such a linked
    // unit (null until then).
    VX5EntityBaseType* foundType = nullptr;
};

/*
 * The entity type of the unit entities, registered as "unit". It holds up to eight modes
 * (RMUnitMode, indexed by RMUnitKeys' mode names) and what they share: the mode a new unit starts
 * in, the general flag, how the unit is destroyed, where fire burns on it, its missile with its
 * launch point and state, and its linked units. Read from its definition when it is made and
 * again, into the same modes and actions, when the definitions are reloaded: units keep pointers
 * to its modes and actions, so the type outlives them. Main thread only.
 */
class RMEntityUnitType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("UNIT");
    static constexpr int32_t ModeCount = 8;

    // Reads the definition (Load). Raises what Load raises.
    RMEntityUnitType(VX5App* application, VX5ConfigNode* node);
    ~RMEntityUnitType() override;

    VX5EntityBase* CreateEntity() override;
    // Reads the definition again into the type (Load).
    bool Reload(VX5ConfigNode* node) override;
    // Unit types cache nothing of their own; their meshes are prepared by the loading step.
    bool CacheResources(uint32_t argument) override;
    bool IsKindOf(uint32_t classId) const override;

    // Reads the definition: the "mode" entries in file order (each into the mode of its "id",
    // made when missing), then the type keys, the fire positions and linked units (only while the
    // type has none), the missile keys. Raises VX5Exception "Unrecognized unit mode: <id>." for a
    // mode entry or a "defaultmode" that names no mode (defaultmode then stays), "Error
    // encountered while extracting unit actions from bone files.\n\n<inner message>" for a
    // skeleton whose states do not read, and what the modes and actions raise.
    void Load(VX5ConfigNode& node);

    // The mode index of the name (without case), or -1.
    static int32_t ModeFromName(std::string_view name);
    // The mode, or null when the type has none of that index. Asked several times a unit a frame.
    RMUnitMode* GetMode(int32_t mode) const
    {
        return mode >= 0 && mode < ModeCount ? m_modes[static_cast<size_t>(mode)].get() : nullptr;
    }
    // The mode's RMUnitMode::FindAction; null without the mode.
    RMUnitAction* FindModeAction(int32_t mode, int32_t type, std::string_view variant, int32_t nextType,
                                 std::string_view nextVariant) const;
    // The transition of the mode from the from action into the to action: the first action of the
    // from action's type whose next type is the to action's type, whose variant is empty or the
    // from action's and whose next variant is empty or the to action's (variants compared
    // exactly); null when none is, or when the mode or either action is missing.
    RMUnitAction* FindTransitionAction(int32_t mode, const RMUnitAction* from, const RMUnitAction* to) const;
    // A random action of the type among the mode's actions without a next type, by their
    // cumulative weights and one draw of rand() % 1000 / 1000; null when there is none.
    RMUnitAction* PickRandomAction(int32_t mode, int32_t type) const;

    // Refuses a type whose "missileent" names no missile type known to the application's entity
    // manager: raises VX5Exception "Unable to create unit missile: <class>, <type>". A type that
    // throws nothing passes. Run once every definition is read (missiles may follow their units).
    void CheckMissileType() const;

    // The definition's type name, for messages.
    const std::string& GetTypeName() const { return m_typeName; }
    // The application's sound designer, or null.
    RMSoundDesigner* GetSoundDesigner() const;
    // The game's "msecinday" now (its default while there is no game).
    float GetMsecInDay() const;

    int32_t defaultmode = 0;
    std::vector<std::unique_ptr<RMUnitLink>> linkedunits;
    std::string missileClass;
    std::string missileType;
    float missilelaunchoffset[3] = {-0.135f, 0.3375f, -0.3375f};
    int32_t missilelaunchframe = 0;
    bool general = false;
    // Read and kept.
    bool faceforward = false;
    bool allowshuffle = true;
    // "destroymethod" "burn": a damaged unit burns.
    bool burnOnDestroy = false;
    std::vector<std::array<float, 3>> firepos;

private:
    void LoadMode(VX5ConfigNode& entry);
    void LoadTypeKeys(VX5ConfigNode& node);
    void LoadLinkedUnits(VX5ConfigNode& node);

    std::array<std::unique_ptr<RMUnitMode>, ModeCount> m_modes;
    std::string m_typeName;
};

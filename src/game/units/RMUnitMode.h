// RMUnitMode: one way a unit type is shown and behaves, with the actions its skeleton plays.
#pragma once

#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitSoundTrigger.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RMEntityUnitType;
class VX5ConfigNode;
class VX5EntityObjectMeshType;
class VX5EntitySkeletonType;
class VX5Shader;

// A contact shape of a unit: a circle (length 0) or a stretched one, centred at offset in the
// unit's frame.
struct RMUnitBlockShape
{
    float radius = 0.3f;
    float offset[2] = {0.0f, 0.0f};
    float length = 0.0f;
};

// One level-of-detail mesh of a mode; the mesh type belongs to the entity manager.
struct RMUnitLod
{
    float distance = 0.0f;
    VX5EntityObjectMeshType* mesh = nullptr;
};

/*
 * A mode of a unit type (foot, horseback, routing ...): its skeleton and level-of-detail meshes,
 * textures, speeds, movement style, shield type, block shapes, melee reach, sound conditions and,
 * per action type, the actions it plays. Read from the type's "mode" entries by
 * RMEntityUnitType::Load, which runs Load, the mode keys, the skeleton extraction, the action
 * entries and the weight normalisation in that order; a second entry for the same mode loads into
 * it again. It owns its actions, triggers and level-of-detail records, not the skeleton or mesh
 * types. Main thread only.
 */
class RMUnitMode
{
public:
    // Movement styles ("movestyle", RMBrigadeType::MoveStyleFromName).
    enum MoveStyle : int32_t
    {
        MovePlain = 0,
        MoveVehicle = 1,
        MoveShip = 2,
        MovePhalangite = 3,
        MoveCavalry = 4,
    };
    // Shield types ("shieldtype", compared lower-cased).
    enum ShieldType : int32_t
    {
        ShieldNormal = 0,
        ShieldPeltast = 1,
        ShieldSail = 2,
    };
    // The shield type of the lower-cased name; raises VX5Exception "Unknown shield type: <name>".
    static int32_t ShieldTypeFromName(const std::string& lowerName);
    // The object sound of the name (RMObjectSoundTypeFromName): ObjectSoundTypeNotFound when absent.
    static int32_t SoundFromName(std::string_view name);

    explicit RMUnitMode(int32_t modeIndex);
    RMUnitMode(const RMUnitMode&) = delete;
    RMUnitMode& operator=(const RMUnitMode&) = delete;
    virtual ~RMUnitMode();

    // Reads "skeleton" (class id "SKEL", null when none is found), "lod" (only while the list is
    // empty; class id "OBJM"), "soundlayerflags" and "missileimpactsoundtrigger" of the entry.
    // Raises VX5Exception "Entity Error - Skeleton LOD Mesh Not Found (Class: %s, Type: %s)", the
    // trigger errors and what the condition names raise.
    virtual void Load(const RMEntityUnitType& unitType, VX5ConfigNode& node);
    // Reads the mode keys that follow Load: textures, "weapons", "shieldtype", speeds,
    // "movestyle", "heightrange", "blockshape", "blockweight", "meleerange", "meleeangle".
    void LoadKeys(VX5ConfigNode& node);
    // Makes or updates one action for every run of states from a named state of the skeleton up
    // to the next named one; nothing without a skeleton. Raises what the state names raise.
    virtual void ExtractSkeletonActions();
    // Reads every "action" entry of the mode entry (found or made by its four values). Raises
    // "Unrecognized action type. (Mode: %d, Action: %s)" for an entry without an action type and
    // what the actions raise.
    void LoadActions(const RMEntityUnitType& unitType, VX5ConfigNode& node);
    // Refuses an action whose state range is empty or runs past the skeleton's states: raises
    // VX5Exception "Invalid action states %d to %d. (Ent: %s, Mode: %d, Action: %s)".
    void CheckStateRanges(const RMEntityUnitType& unitType) const;
    // Caches the shader resources of the level-of-detail meshes whose distance is not below
    // lodBias (the "UnitLODBias" setting).
    virtual void CacheShaderResources(VX5Shader* shader, float lodBias);

    // The first action of the type whose next type equals nextType, whose next variant equals
    // nextVariant unless that is empty, and whose variant equals variant unless that is empty
    // (texts without case); null when none does.
    RMUnitAction* FindAction(int32_t type, std::string_view variant, int32_t nextType,
                             std::string_view nextVariant) const;
    // Turns the weights of the list's actions without a next type into cumulative weights rising
    // to 1 (equal shares when they are all 0); transitions get 1.
    static void NormaliseActionWeights(std::vector<std::unique_ptr<RMUnitAction>>& list);
    // NormaliseActionWeights on every list in type order, from each action's givenWeight.
    void NormaliseAllActionWeights();

    // The action made for the four values, appended to its type's list.
    RMUnitAction& AddAction(int32_t type, std::string variant, int32_t nextType, std::string nextVariant);

    int32_t index;
    float turnspeed = 10.0f;
    float shufflespeed = 2.0f;
    int32_t movestyle = MovePlain;
    float heightrange[2] = {0.98f, 1.02f};
    int32_t shieldtype = ShieldNormal;
    RMUnitBlockShape blockshape[2];
    float blockweight[3] = {2.0f, 1.0f, 1.0f};
    float meleerange = 0.3f;
    float meleeangle = 0.94f;
    // The textures are resolved from their names when a unit enters the mode; one use each.
    std::string skintex;
    VX5ResourceHolder<VX5TextureResource> skinTexture;
    std::string bumptex;
    VX5ResourceHolder<VX5TextureResource> bumpTexture;
    std::string bloodtex;
    VX5ResourceHolder<VX5TextureResource> bloodTexture;
    bool widetexture = false;
    // Key: the third value of a "weapons" entry; value: its second and first.
    std::map<std::string, std::pair<std::string, std::string>> weapons;
    std::array<std::vector<std::unique_ptr<RMUnitAction>>, RMUnitAction::ActionTypeCount> actions;
    uint32_t soundlayerflags = 0;
    RMUnitSoundTriggerList missileimpactsoundtrigger;
    VX5EntitySkeletonType* skeleton = nullptr;
    std::vector<std::unique_ptr<RMUnitLod>> lod;

private:
    // Closes the run of states first to last of the type: finds or makes its action from the
    // label of state labelState and gives it the run's states and length.
    void CloseRun(int32_t type, size_t labelState, int32_t first, int32_t last, float length);
};

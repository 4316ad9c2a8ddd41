// RMEntityBuilding: the building's part of a saved game.
#include "game/settlements/RMEntityBuilding.h"

#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"

#include <algorithm>

namespace
{
// A key with a default: left out on saving when the value equals it; on loading the default first, then the element
// when there is one.
void SaveKey(const wchar_t* name, float value, float fallback, VX5XMLTree& element)
{
    VX5Serializer<float> key;
    key.SetDefault(fallback);
    key.Bind(value)->SaveChild(name, element);
}

float LoadKey(const wchar_t* name, float fallback, const VX5XMLTree& element)
{
    float value = fallback;
    VX5Serializer<float> key;
    key.SetDefault(fallback);
    key.Bind(value)->LoadChildren(name, element);
    return value;
}
} // namespace

void RMEntityBuilding::Save(VX5XMLTree& element) const
{
    RMCmdObject::Save(element);
    SaveKey(L"cargo", cargo[CargoSupplies].amount, 0.0f, element);
    SaveKey(L"activeburnlevel", activeburnlevel, 0.0f, element);
    // A contained building's stage and hit points are its container's to keep.
    if (!containerLink.IsValid())
    {
        SaveKey(L"stage", stage, GetStageBound(), element);
        SaveKey(L"hitpoints", hitpoints, 0.0f, element);
    }
    SaveOwnRecord(element);
}

void RMEntityBuilding::Load(const VX5XMLTree& element)
{
    // Every key is read before the building changes, so that a refused record leaves it as it was.
    const float food = LoadKey(L"cargo", 0.0f, element);
    const float fire = LoadKey(L"activeburnlevel", 0.0f, element);
    const bool standsAlone = !containerLink.IsValid();
    // One bound serves the start value, the update's range check and this clamp: a type without
    // stages builds as one of a single stage, so a standing building of such a type stays standing.
    const float bound = GetStageBound();
    float savedStage = standsAlone ? LoadKey(L"stage", bound, element) : stage;
    const float savedHitPoints = standsAlone ? LoadKey(L"hitpoints", 0.0f, element) : hitpoints;
    // A stage below the first, or no number at all, would fail every later update: ruins.
    if (!(savedStage >= 0.0f))
    {
        VX5WriteLog(VX5FormatString("Building %d was saved at stage %.2f; it is loaded at stage 0.",
                                    static_cast<int32_t>(GetID()), static_cast<double>(savedStage)));
        savedStage = 0.0f;
    }
    ResetUpdateState();
    RMCmdObject::Load(element);
    cargo[CargoSupplies].amount = food;
    activeburnlevel = fire;
    if (standsAlone)
    {
        stage = std::min(savedStage, bound);
        hitpoints = savedHitPoints;
        RMGame* game = GetGame();
        const int32_t holder = GetControllingFaction();
        if (game != nullptr && holder >= 0)
            game->AddObjectToFaction(static_cast<uint32_t>(holder), this);
        UpdateRevealedCells(position.x, position.y,
                            game != nullptr && holder == static_cast<int32_t>(game->GetPlayerFaction()));
        // The shaders show the ground's light under it from the first frame on.
        SampleTerrainLight(true);
        revealPending = false;
        lastrevealday = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    }
    LoadOwnRecord(element);
}

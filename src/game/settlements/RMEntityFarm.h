// RMEntityFarm: the farm of the countryside: its seasonal harvest, the decay of its store, crop fire and crop fields.
#pragma once

#include "game/settlements/RMBuildingKind.h"

#include <cstdint>
#include <vector>

class RMEntityFarmType;

// One crop field of a farm, drawn by the ground cover: where it lies, which crop patch it shows,
// how far its crop has grown this year, how much of it is burnt and whether it shows flames.
struct RMCropField
{
    uint8_t variant = 0;
    int32_t cellX = 0;
    int32_t cellZ = 0;
    float x = 0.0f;
    float z = 0.0f;
    float growth = 0.0f;
    float burnt = 0.0f;
    float onFire = 0.0f;
};

/*
 A building of world-object kind farm (KindFarm). Food grows into its store (cargo) at the rate
 of the season, less by the burnt part of the crop (burnlevel); from the prelude on the store
 loses 500 a year unless the farm ships over an active, unbroken route. Enemy brigades set the
 crop on fire ("burncrops"), raising activeburnlevel by their work; a fire not fully set dies down
 within six days; while it burns the crop is damaged (at most half before the first leader's
 phase) and, from that phase on, the store is eaten. A fully burnt crop with an empty store puts
 the fire out. Friendly brigades put it out ("extinguishcrops"). Once out, the crop heals over
 "constfarmhealdays".

 The crop fields come from the map record and burn in their order. The update is in
 RMEntityFarmUpdate.cpp, the map record in RMEntityFarmMapRecord.cpp, the saved record in
 RMEntityFarmSave.cpp. Main thread only.
*/
class RMEntityFarm : public RMBuildingKind<RMWorldObject::KindFarm>
{
public:
    static constexpr uint32_t BuffFire = 31;
    // The map's grid on which a farm stands.
    static constexpr float GridStep = 1.44f;
    // Food per year that a store loses once the campaign is under way.
    static constexpr float DecayPerYear = 500.0f;

    explicit RMEntityFarm(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Farm"); }

    // Food per game day now: the season's rate ("constwinterfarmrate" for the first quarter of the
    // year, then spring, summer, fall) x (1 - burnlevel); 0 while burning.
    float GetHarvestRate() const;
    // The crops burn while the active burn level is above 0.
    bool IsBurning() const { return activeburnlevel > 0.0f; }
    // Whether a fire set now would take: not in full blaze, not being put out, and with crops
    // left to burn (a burn level below 1.0 or supplies in store).
    bool CanBurn() const;

    // The world-object update, after the building's: the store, decay, healing and harvest, the
    // fire's sound and buff, the food flow along the route and the crop fields.
    void Update() override;
    // The burning step that the building update runs (replaces the building's fire).
    void UpdateFire(float days) override;
    // The fire commands take their work; other commands as the building.
    void ThinkCommand(float work, RMCmdObject* worker) override;
    // The command object's step, then the fire commands end when done or left alone.
    void RunPendingCommand() override;
    // Each field's burnt part, flames and growth from the burn level and the time of year.
    void UpdateCropFields();
    float GetSoundLayerLevel(uint32_t layer) const override;
    VX5Vector GetWorldPosition() const override { return position; }

    // Texts (RMEntityFarmTexts.cpp): three status lines (store, harvest by the week, damage), their
    // rollovers and icons, and the progress of setting the fire or putting it out.
    VX5MacroString& BuildStatusText(uint32_t line) override;
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    int32_t GetIconSlot(uint32_t line) const override;
    float GetAmountFor(uint32_t, uint32_t&) const override { return 0.0f; }
    void BuildProgressTooltip(RMObjectTag& tag) override;

    // The coordinate on the map's grid: to the nearer multiple of GridStep, a half up.
    static float SnapToGrid(float coordinate);

    std::vector<RMCropField> cropFields;

protected:
    void SaveOwnRecord(VX5XMLTree& element) const override;
    void LoadOwnRecord(const VX5XMLTree& element) override;
    // The position snapped to the grid, then (from version 39) a u16 count of crop fields, each
    // x, z (floats), cellX, cellZ (u16) and variant (u8). Raises VX5Exception for a count beyond
    // the record, naming the farm; nothing changes then.
    void ReadOwnMapRecord(VX5TerrainRecordReader& in, uint32_t version) override;
    void WriteOwnMapRecord(VX5File& out, bool skipEntrance) override;

private:
    // A u16 count, then the fields; every field is read before any is kept.
    void ReadCropFields(VX5TerrainRecordReader& in);
    // The "farmpile" cargo pile that shows the store, held by the farm in cargo slot 0; none when
    // the game defines no such pile or the farm has one.
    void MakeFoodPile();
};

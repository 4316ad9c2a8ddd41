// RMEntityFarm: the farm of the countryside: its seasonal harvest, the decay of its store, crop fire and crop fields.
#pragma once

#include "game/settlements/RMBuildingKind.h"
#include "vx5/3d/VX5EntityParticleSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMEntityFarmType;
class RMGame;
class RMGroundCoverType;

// A farm's hold on the ground-cover layer that draws its crop: the index under which the loader
// registered "cropsdense" when the farm was made (-1 when there was none).
struct RMCropCover
{
    int32_t layer = -1;
    // The layer's type in the game's list while it is still the "cropsdense" one there; else null.
    const RMGroundCoverType* Find(const RMGame& game) const;
};

// One crop field of a farm, drawn by the ground cover: where it lies, which crop patch it shows,
// how far its crop has grown this year, how much of it is burnt and whether it shows flames. It
// owns the emitters of its flames and of its smoke (at most one), made while it burns in view.
struct RMCropField
{
    // The farm's crop cover; null for a field not read with a farm.
    const RMCropCover* cover = nullptr;
    uint8_t variant = 0;
    int32_t cellX = 0;
    int32_t cellZ = 0;
    float x = 0.0f;
    float z = 0.0f;
    float growth = 0.0f;
    float burnt = 0.0f;
    float onFire = 0.0f;
    std::vector<std::unique_ptr<VX5EntityParticleSystem>> smokeEmitters;
    std::vector<std::unique_ptr<VX5EntityParticleSystem>> fireEmitters;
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
    // How far the farm's crop reaches about its position, for the quad tree and the view's planes.
    static constexpr float CropReach = 7.0f;
    // The side of one ground-cover cell of a crop patch.
    static constexpr float CropCellSize = 0.36f;

    // The building, then its crop cover for the "cropsdense" layer as the game has it now.
    explicit RMEntityFarm(RMEntityBuildingType* type);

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
    // Each field's burnt part, flames and growth from the burn level and the time of year; in the
    // 3-D view the burning fields get their emitters, the others lose theirs, and every emitter
    // advances by the frame time (RMEntityFarmFields.cpp).
    void UpdateCropFields();
    // The flames of field index, once: 2n flame emitters scattered over its patch of n
    // ground-cover cells (each cell CropCellSize), and above 2 cells one smoke emitter 0.3 over
    // its centre. Nothing when the type's fire or smoke particles or the field's crop patch are
    // missing. Raises VX5Exception for an index past the fields.
    void StartFieldFire(size_t index);
    // The farm's own point and the range (0, 1) of its crop.
    virtual void GetCropRange(VX5Vector& point, VX5Vector& range) const;
    float GetSoundLayerLevel(uint32_t layer) const override;
    VX5Vector GetWorldPosition() const override { return position; }

    // A farm feeds whoever holds it or comes by: it answers the faction test for every faction.
    bool IsControlledBy(int32_t) const override { return true; }
    // The camera jumps to the farm keeping its own view, as for any commandable object (a plain
    // building turns the camera to face its entrance).
    void JumpCameraTo() override { RMCmdObject::JumpCameraTo(); }

    // World-object answers (RMEntityFarmFields.cpp). The building's reset, then no emitters and
    // no burnt or burning fields.
    void ResetUpdateState() override;
    // The position within CropReach in x and z.
    VX5LooseQuadTree::Rect GetBoundingRect() const override;
    // Culled as soon as one plane leaves the position more than CropReach behind it.
    bool IsOutsidePlanes(const Plane2D* planes, uint32_t count) const override;
    // The building's notification, then the food pile follows the farm: in view it takes the
    // farm's render mode and view state 2 (told only when its render mode changed), out of view
    // 0 and 0 (told always).
    void ReleaseResources() override;
    // The building's, then every field's emitters and the food pile's mesh and emitters go.
    bool FlushMeshes() override;

    // Texts (RMEntityFarmTexts.cpp): three status lines (store, harvest by the week, damage), their
    // rollovers and icons, and the progress of setting the fire or putting it out.
    VX5MacroString& BuildStatusText(uint32_t line) override;
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    int32_t GetIconSlot(uint32_t line) const override;
    float GetAmountFor(uint32_t, uint32_t&) const override { return 0.0f; }
    void BuildProgressTooltip(RMObjectTag& tag) override;

    // Panels (RMEntityFarmTexts.cpp). The kind index (3) and the capped one (2) count the status
    // lines the details panel shows, the first row holding the capped number.
    static constexpr uint32_t KindIndex = 3;
    static constexpr uint32_t CappedKindIndex = 2;
    uint32_t GetKindIndex() const { return KindIndex; }
    uint32_t GetStatusIconCount() const override { return KindIndex; }
    uint32_t GetShownStatusIconCount() const override { return CappedKindIndex; }
    // One rollover row: icon 191 with bar 159 filled by GetAmountFor(0), which is 0 for a farm.
    uint32_t GetRolloverRows(RolloverRow* rows) const override;
    // On a full refresh both right-hand pillars, the two supply buttons and the routes' portrait
    // pillars are hidden; then the strip of the portrait list and the building's details panel.
    void FillPillarPanel(RMEntityGameScene& scene) override;

    // The coordinate on the map's grid: to the nearer multiple of GridStep, a half up.
    static float SnapToGrid(float coordinate);

    // The layer that draws the crop, made with the farm; every crop field read points to it.
    std::unique_ptr<RMCropCover> cropCover;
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

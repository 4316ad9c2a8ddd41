// RMEntityFarm: the crop fields as they grow and burn, their flames and smoke, and how the farm and its food pile follow the view.
#include "game/settlements/RMEntityFarm.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// Serves as the year length when the farm has no game, so the modulo in UpdateCropFields still has
// a divisor.
constexpr float DefaultDaysInYear = 360.0f;
// The share of the crop about the burn line that shows flames: below it and above it.
constexpr float FlamesBelow = 0.3f;
// The band reaches further below the burn line than above it. With eight fields and a burnlevel of
// 0.5 it spans 0.2 to 0.6, so the fields at 0.25, 0.375 and 0.5 show flames.
constexpr float FlamesAbove = 0.1f;
// A patch of more cells than this smokes; the smoke stands this high over the ground.
constexpr uint32_t SmokelessCells = 2;
constexpr float SmokeRaise = 0.3f;

// States 1 and 2 both count; 0, which ReleaseResources gives to a pile out of view, does not.
bool InState(uint32_t state)
{
    return state == 1 || state == 2;
}

// An offset in [-1, 1) in thousandths.
float Jitter()
{
    return static_cast<float>(VX5Rand() % 2000 - 1000) / 1000.0f;
}

// The side in ground-cover cells of the crop patch of that variant: the "cropsdense" type's
// variants run through its patch sizes of 1, 2, 4 and 8 cells in turn, each with its count of
// variants. None without the crop's type or for a variant past its patches.
std::optional<uint32_t> CropPatchCells(const RMGroundCoverType* type, uint32_t variant)
{
    if (type == nullptr)
        return std::nullopt;
    // With counts of 3, 2, 2 and 1, variant 4 is past the three of size 0 and falls among variants
    // 3 and 4 of size 1, which gives 2 cells.
    uint32_t first = 0;
    for (size_t size = 0; size < RMGroundCoverType::PatchSizes; ++size)
    {
        const uint32_t count = type->variantCounts[size];
        if (variant < first + count)
            return 1u << size;
        first += count;
    }
    return std::nullopt;
}

std::unique_ptr<VX5EntityParticleSystem> MakeEmitter(VX5EntityManager& entities, VX5EntityBaseType& type,
                                                     const VX5Vector3D& at)
{
    std::unique_ptr<VX5EntityBase> made(entities.CreateFromType(&type));
    auto* emitter = dynamic_cast<VX5EntityParticleSystem*>(made.get());
    if (emitter == nullptr)
        return nullptr;
    // Ownership passes on only after the cast has succeeded; an entity of another class is still
    // held by made and is destroyed on the early return.
    made.release();
    emitter->SetWorldMatrix(VX5Matrix::Translation(at.x, at.y, at.z));
    return std::unique_ptr<VX5EntityParticleSystem>(emitter);
}

// Both lists are emptied together, because StartFieldFire takes an empty fireEmitters as the sign
// that the field may be lit.
void PutOut(RMCropField& field)
{
    field.fireEmitters.clear();
    field.smokeEmitters.clear();
}
} // namespace

// Treats burnlevel as a line moving through the fields in index order, so the fields burn from the
// first on and recover from the last back. All values are worked out afresh from burnlevel and the
// day on each call. The early return for no fields also keeps the divisions by count from dividing
// by zero.
void RMEntityFarm::UpdateCropFields()
{
    const size_t n = cropFields.size();
    if (n == 0)
        return;
    const RMGame* game = GetGame();
    const float year = game != nullptr ? game->GetGameTime().GetDaysInYear() : DefaultDaysInYear;
    const float count = static_cast<float>(n);
    // With eight fields and a burnlevel of 0.3125 the product is 2.5: two fields are wholly burnt
    // and partial makes the third half burnt. At 1.0 the index equals n, so no field takes the
    // partial value.
    const auto burntFields = static_cast<size_t>(std::floor(count * burnlevel));
    const float partial = std::fmod(burnlevel, 1.0f / count) * count;
    const float day = std::fmod(RMTradeRouteSupport::CurrentDay(game), year);
    // Growth is 0 until planting, rises evenly and stays at 1 from the ripe date to the year's
    // end. For dates 100 and 200, day 150 gives 0.5.
    const float growth = day >= g_milkRipeDate
                             ? 1.0f
                             : std::max(0.0f, (day - g_plantingDate) / (g_milkRipeDate - g_plantingDate));
    // Flames and smoke are drawn in the 3-D view only.
    const bool shown = InState(viewState) && viewLevel == 1;
    const float frame = game != nullptr ? game->GetGameTime().GetFrameTime() : 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        RMCropField& field = cropFields[i];
        field.burnt = i < burntFields ? 1.0f : i == burntFields ? partial : 0.0f;
        const float u = static_cast<float>(i + 1) / count;
        field.onFire =
            activeburnlevel > 0.0f && burnlevel - FlamesBelow <= u && u <= burnlevel + FlamesAbove ? 1.0f : 0.0f;
        // Outside the 3-D view the emitters are left as they are; FlushMeshes and ResetUpdateState
        // are the places that clear them then.
        if (shown)
        {
            // This is called on every update of a burning field; StartFieldFire returns at once if
            // flames already stand there.
            if (field.onFire > 0.0f)
                StartFieldFire(i);
            else
                PutOut(field);
            for (const auto& flame : field.fireEmitters)
                flame->Think(frame);
            for (const auto& smoke : field.smokeEmitters)
                smoke->Think(frame);
        }
        field.growth = growth;
    }
}

// Lights the field only when the game, the entity manager, both particle types and the patch size
// are all at hand. Otherwise it returns quietly, and the next update in view tries again.
void RMEntityFarm::StartFieldFire(size_t index)
{
    if (index >= cropFields.size())
        VX5_THROW(VX5Exception, VX5FormatString("Farm %d has no crop field %u.", static_cast<int32_t>(GetID()),
                                                static_cast<uint32_t>(index)));
    RMCropField& field = cropFields[index];
    RMGame* game = GetGame();
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (!field.fireEmitters.empty() || game == nullptr || entities == nullptr)
        return;
    const auto* type = dynamic_cast<const RMEntityFarmType*>(GetBuildingType());
    if (type == nullptr)
        return;
    // An empty type name means no emitter and is not looked up.
    const auto find = [entities](const VX5EntitySpec& spec)
    { return spec.typeName.empty() ? nullptr : entities->FindType(spec, VX5EntityBaseType::ClassId); };
    VX5EntityBaseType* fire = find(type->fireparticleemitter);
    VX5EntityBaseType* smoke = find(type->smokeparticleemitter);
    const std::optional<uint32_t> cells =
        CropPatchCells(cropCover != nullptr ? cropCover->Find(*game) : nullptr, field.variant);
    // The smoke type is required even for a patch too small to smoke.
    if (fire == nullptr || smoke == nullptr || !cells.has_value())
        return;
    // Half the patch's side, so that a jitter in [-1, 1) keeps each flame over the patch: 4 cells
    // reach 2 cell sizes from the centre.
    const float reach = static_cast<float>(*cells) * CropCellSize * 0.5f;
    // The height at the field's centre serves for all its flames, which therefore stand on one
    // level even on a slope.
    const float ground = game->GetTerrainHeight(field.x, field.z, false);
    // The number of flames follows the side and not the area: 2 for a patch of 1 cell, 16 for one
    // of 8.
    for (uint32_t k = 0; k < 2 * *cells; ++k)
    {
        // Drawing the two offsets in separate statements fixes the order of the random numbers,
        // which would be unspecified between the arguments of one call.
        const float a = Jitter();
        const float b = Jitter();
        const VX5Vector point(field.x + b * reach, field.z + a * reach);
        if (auto flame = MakeEmitter(*entities, *fire, RMMapPointTo3D(point, ground)))
            field.fireEmitters.push_back(std::move(flame));
    }
    if (*cells > SmokelessCells)
        if (auto plume = MakeEmitter(*entities, *smoke, RMMapPointTo3D(VX5Vector(field.x, field.z), ground + SmokeRaise)))
            field.smokeEmitters.push_back(std::move(plume));
}

void RMEntityFarm::GetCropRange(VX5Vector& point, VX5Vector& range) const
{
    point = position;
    range = VX5Vector(0.0f, 1.0f);
}

// The farm's burnlevel is left alone, so the next UpdateCropFields derives the burnt shares from
// it again.
void RMEntityFarm::ResetUpdateState()
{
    RMEntityBuilding::ResetUpdateState();
    for (RMCropField& field : cropFields)
    {
        PutOut(field);
        field.burnt = 0.0f;
        field.onFire = 0.0f;
    }
}

VX5LooseQuadTree::Rect RMEntityFarm::GetBoundingRect() const
{
    VX5LooseQuadTree::Rect rect;
    rect.minX = position.x - CropReach;
    rect.minY = position.y - CropReach;
    rect.maxX = position.x + CropReach;
    rect.maxY = position.y + CropReach;
    return rect;
}

// The farm is outside once its centre lies more than CropReach behind one plane, which is a true
// distance only if (a, b) has unit length. With no planes it counts as inside.
bool RMEntityFarm::IsOutsidePlanes(const Plane2D* planes, uint32_t count) const
{
    for (uint32_t k = 0; k < count; ++k)
        if (planes[k].a * position.x + planes[k].b * position.y + planes[k].c < -CropReach)
            return true;
    return false;
}

// The food pile takes over the farm's view level and state, so both change their display together.
void RMEntityFarm::ReleaseResources()
{
    RMEntityBuilding::ReleaseResources();
    RMEntityCargoPile* pile = cargo[CargoSupplies].pile.Get();
    if (pile == nullptr)
        return;
    if (InState(viewState))
    {
        // Compared before the level is overwritten; a pile in view lets go of its resources only
        // when its level really changes.
        const bool changed = pile->viewLevel != viewLevel;
        pile->viewLevel = viewLevel;
        pile->viewState = 2;
        if (changed)
            pile->ReleaseResources();
        return;
    }
    pile->viewLevel = 0;
    pile->viewState = 0;
    pile->ReleaseResources();
}

// The field emitters are destroyed here; a field still on fire gets new ones at the next update in
// view.
bool RMEntityFarm::FlushMeshes()
{
    RMEntityBuilding::FlushMeshes();
    for (RMCropField& field : cropFields)
        PutOut(field);
    if (RMEntityCargoPile* pile = cargo[CargoSupplies].pile.Get())
        pile->FlushDisplay();
    return true;
}

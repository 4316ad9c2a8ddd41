// RMEntityBuilding: construction, placement and the building's answers to the commandable-object and
// world-object interfaces.
#include "game/settlements/RMEntityBuilding.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>

namespace
{
// A random fraction in [0, 0.999] in steps of 1/1000.
float RandomFraction()
{
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

// Spreads the starting bufftimer: the largest fraction, 0.999, gives 1998, so a new building
// starts between 0 and 1998 in steps of 2.
constexpr float BuffTimerSpan = 2000.0f;

// The index of the sub-entry "<article>::<part>" of the game's string table; 0 when it has none.
uint32_t SubEntryIndex(uint32_t article, const char* part)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    strings.TryFindIndex(strings.GetName(article) + "::" + part, index);
    return index;
}
} // namespace

RMApp* RMEntityBuilding::ApplicationOf(const RMEntityBuildingType* type)
{
    // The constructor calls this while initialising its bases, so a null type raises here before
    // anything dereferences it. An application that is not an RMApp comes back as null, without an
    // exception.
    if (type == nullptr)
        VX5_THROW(VX5Exception, "A building needs a building type.");
    return dynamic_cast<RMApp*>(type->GetApplication());
}

RMEntityBuilding::RMEntityBuilding(RMEntityBuildingType* type)
    : RMWorldObject(ApplicationOf(type)), RMCmdObjectNeutralAnswers(ApplicationOf(type)), VX5EntityBase(type)
{
    burnvariance = RandomFraction();
    // Held to at least 1 because a stage of exactly 0 means ruins: a type with three stages starts
    // at 3.0, one with none at 1.0.
    stage = std::max(static_cast<float>(type->GetStageCount()), 1.0f);
    bufftimer = RandomFraction() * BuffTimerSpan;
    nameIndex = type->article;
    // Article 0 means no string-table entry, so both text indices keep their 0 and no name is
    // looked up.
    if (type->article != 0)
    {
        nameTextIndex = SubEntryIndex(type->article, "NAME");
        tooltipTextIndex = SubEntryIndex(type->article, "TOOLTIP");
    }
    if (!type->miniaturemesh.typeName.empty())
        miniatureMesh = RMMakeBuildingEntity<VX5EntityMesh>(GetApplication(), type->miniaturemesh,
                                                            VX5EntityMeshType::ClassId);
}

RMEntityBuilding::~RMEntityBuilding()
{
    ReleaseMeshes();
    exitLink = BrigadeLink();
    buffedBrigades.clear();
    tradeRouteLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>();
}

RMEntityBuildingType* RMEntityBuilding::GetBuildingType() const
{
    // The cast needs no check because the constructor accepts no other kind of type.
    return static_cast<RMEntityBuildingType*>(GetType());
}

void RMEntityBuilding::SetPlacement(float p0, float p1, float newHeight, float newAngle)
{
    position = VX5Vector(p0, p1);
    // The entrance and its direction are not touched here; PlaceEntrance derives them from the new
    // position and angle.
    transformsChanged = true;
    height = newHeight;
    angle = newAngle;
}

VX5EntityMesh* RMEntityBuilding::GetMiniatureMesh()
{
    const RMEntityBuildingType* type = GetBuildingType();
    if (miniatureMesh == nullptr && !type->miniaturemesh.typeName.empty())
        miniatureMesh = RMMakeBuildingEntity<VX5EntityMesh>(GetApplication(), type->miniaturemesh,
                                                            VX5EntityMeshType::ClassId);
    return miniatureMesh.get();
}

std::wstring RMEntityBuilding::GetKindName() const
{
    return GameText("WorldObjects::Building");
}

const RMBuildingStage* RMEntityBuilding::GetStageRecord() const
{
    return GetBuildingType()->GetStageRecord(stage);
}

const RMBuildingStage* RMEntityBuilding::GetStageEntry() const
{
    const RMEntityBuildingType* type = GetBuildingType();
    // Tested before the stage count, so a type without stages still answers with its ruins at
    // stage 0.
    if (stage == 0.0f)
        return &type->GetRuins();
    const size_t count = type->GetStageCount();
    if (count == 0)
        return nullptr;
    // A stage that is not a number (a corrupt record) reads the first entry rather than any index.
    const float wanted = std::ceil(std::max(stage - 1.0f, 0.0f));
    // The count is not 0 here, so the subtraction cannot wrap. The range is settled in floats
    // because converting a NaN or an oversized float to an integer is undefined; a NaN fails both
    // comparisons and leaves index 0. With three stages, 0.4 gives index 0, 1.5 gives ceil(0.5) =
    // 1, and 3.0 or more gives 2.
    const size_t last = count - 1;
    size_t index = 0;
    if (wanted >= static_cast<float>(last))
        index = last;
    else if (wanted > 0.0f)
        index = static_cast<size_t>(wanted);
    return &type->GetStage(index);
}

float RMEntityBuilding::GetSelectionRadius() const
{
    float bounds[6];
    if (miniatureMesh != nullptr && miniatureMesh->GetBounds(bounds, true))
        return bounds[1];
    return DefaultSelectionRadius;
}

void RMEntityBuilding::UpdateCommandState()
{
    // A pending trade route order lasts only as long as the building stays selected; other
    // commands are left alone.
    if (currentCommand != nullptr && currentCommand->GetType() != nullptr &&
        currentCommand->GetType()->GetCommand() == RMEntityCommandType::CommandCreateTradeRoute &&
        !IsSelected())
        SetCurrentCommand(nullptr);
}

uint32_t RMEntityBuilding::GetCommandCodeA() const
{
    // With three stages, 2.5 may still be built on, while 3.0 answers CommandAlreadyBuilt.
    return stage < static_cast<float>(GetBuildingType()->GetStageCount()) ? CommandAllowed
                                                                          : CommandAlreadyBuilt;
}

uint32_t RMEntityBuilding::GetCommandCodeB() const
{
    // Ruins are reported first, even when units are inside. Below, links that are no longer valid
    // are skipped before they are dereferenced.
    if (stage <= 0.0f)
        return CommandAlreadyRuined;
    const bool unitsInside =
        std::any_of(contents.begin(), contents.end(),
                    [](const Link& object) { return object.IsValid() && object->IsKindOf(KindCmdObject); });
    return unitsInside ? CommandUnitsInside : CommandAllowed;
}

int32_t RMEntityBuilding::GetPortraitSlot() const
{
    return GetBuildingType()->portraitslot;
}

int32_t RMEntityBuilding::GetControllingFaction() const
{
    // A building inside a container answers with the container's faction, whatever its own is.
    if (containerLink.IsValid())
        return containerLink->GetControllingFaction();
    return RMCmdObject::GetControllingFaction();
}

float RMEntityBuilding::GetCaptureWork() const
{
    return stage == 0.0f ? CaptureDaysOfRuins : GetBuildingType()->constcapturedays;
}

float RMEntityBuilding::GetRangeValue() const
{
    return GetBuildingType()->blockradius;
}

bool RMEntityBuilding::CheckExitStatus(uint32_t)
{
    if (!exitLink.IsValid())
        return false;
    // The brigade given to GetExit counts as leaving only while its container is this building,
    // compared by id. Once it is elsewhere the link is dropped, so later calls answer false at
    // once until GetExit sets another.
    const Link& leaving = exitLink->containerLink;
    if (leaving.IsValid() && leaving->GetID() == GetID())
        return true;
    exitLink = BrigadeLink();
    return false;
}

void RMEntityBuilding::GetExit(uint32_t, const BrigadeLink& brigade)
{
    exitLink = brigade;
}

bool RMEntityBuilding::GetExitPosition(const VX5Vector&, bool, VX5Vector& point, VX5Vector& direction,
                                       float& width, uint32_t& gate)
{
    // The target and the water flag play no part: there is one exit, gate 0, at the entrance.
    point = entrance;
    direction = entranceDir;
    width = ExitSpacing;
    gate = 0;
    return true;
}

float RMEntityBuilding::GetSpacing() const
{
    return GetBuildingType()->supplyradius;
}

float RMEntityBuilding::GetAreaRadius() const
{
    // Without this early answer the minimum below would give ruins a radius of 2. Otherwise the
    // range grows with the stage: a view range of 3 gives 1.5 at stage 0.5, raised to 2, and 6 at
    // stage 2.
    if (stage == 0.0f)
        return 0.0f;
    return std::max(GetBuildingType()->constviewrange * stage, MinimumAreaRadius);
}

void RMEntityBuilding::JumpCameraTo()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    CameraLogic& camera = game->GetStrategyCamera();
    // Both components are negated so that the camera faces against the entrance direction: an
    // entrance towards (0, 1) gives -pi/2. The current zoom is kept.
    camera.JumpTo(game->GetGameScene(), position, true, camera.GetZoom(),
                  std::atan2(-entranceDir.y, -entranceDir.x));
}

void RMEntityBuilding::ResetUpdateState()
{
    RMCmdObject::ResetUpdateState();
    tradeRouteLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>();
    // This raises while render objects are locked; the fields below then keep their old values,
    // although the base reset and the route link are already done.
    FlushMeshes();
    lastrevealday = 0.0f;
    buildSubtask = nullptr;
    daysUnattacked = DaysUnattackedAfterReset;
    burnlevel = 0.0f;
    activeburnlevel = 0.0f;
}

bool RMEntityBuilding::IsOutsidePlanes(const Plane2D* planes, uint32_t count) const
{
    // For planes with unit normals pointing into the view, the sum below is the signed distance. A
    // block radius of 4 gives a limit of -5, so a building at -4.9 is kept and one at -5.1 is
    // outside. One such plane is enough; with no planes nothing is outside.
    const float limit = -(GetBuildingType()->blockradius + CullingMargin);
    for (uint32_t k = 0; k < count; ++k)
        if (planes[k].a * position.x + planes[k].b * position.y + planes[k].c < limit)
            return true;
    return false;
}

VX5Vector3D& RMEntityBuilding::GetPosition3D(VX5Vector3D& out, uint32_t attachPoint) const
{
    // The flag's point is the translation row of its transform, as RefreshTransforms last left it.
    // Without a flag mesh the request falls through to the building's own point.
    if (attachPoint == FlagAttachPoint && flagMesh != nullptr)
        return out = VX5Vector3D(flagTransform.m[3][0], flagTransform.m[3][1], flagTransform.m[3][2]);
    return out = RMMapPointTo3D(position, height);
}

// RMEntityBuilding: what the selection HUD shows of a building: its rollover tooltip and panel, its pillar and details panels, the point where the HUD anchors its boxes and whether a command on it is in progress.
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/objects/RMPortraitStrip.h"
#include "game/objects/RMScreenBox.h"
#include "game/objects/RMStatusIconGroup.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

#include <utility>

namespace
{
using Command = RMEntityCommandType::RMCommand;

constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;
// The anchor stands this many block radii along the camera's ground direction.
constexpr float AnchorReach = 0.75f;
// The height of the anchor over a building without a model to measure.
constexpr float DefaultModelTop = 2.0f;
// The top of a model among its six bounds (x, y, z minimum and maximum in pairs).
constexpr size_t MaxYBound = 3;
} // namespace

RMTooltipRecord& RMEntityBuilding::BuildRolloverTooltip(uint32_t)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    // Every status icon of a building under construction tells of the construction.
    if (IsUnderConstruction())
        RMHoldingTexts::SetBasic(record.text, "Stat_Construction::TITLE", "Stat_Construction::TOOLTIP");
    else
        record.Clear();
    RMHoldingTexts::SetNoText(record.text, L"%TIPCOMMAND%");
    return record;
}

void RMEntityBuilding::FillRolloverPanel(RMEntityGameScene& scene)
{
    // A mine has nothing to tell before its first stage is past; any other building before it
    // stands at all.
    const float least = IsKindOf(KindMine) ? 1.0f : 0.0f;
    if (stage > least)
    {
        RMCmdObjectNeutralAnswers::FillRolloverPanel(scene);
        return;
    }
    if (VX5EntityGUISpriteGroup* icons = RMFindItemsSpriteGroup(scene, "RolloverIcons"))
    {
        icons->Clear();
        icons->Cache();
    }
}

void RMEntityBuilding::SetRightPillars(RMEntityGameScene& scene, bool showMid, bool hideStockButtons)
{
    VX5EntityGUIWindow* items = scene.FindChild("Items", AnyClass, false);
    // The pillars are found by name, whatever their window class, as the city's and the routes'
    // panels find them.
    const std::pair<const char*, bool> pillars[] = {{"NearRightPillar", false}, {"MidRightPillar", showMid}};
    for (const auto& [name, shown] : pillars)
        if (VX5EntityGUIWindow* pillar = items != nullptr ? items->FindChild(name, AnyClass, false) : nullptr)
            pillar->SetVisible(shown);
    if (hideStockButtons)
        for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
            if (VX5EntityGUIWindow* button = scene.GetHudWindow(slot))
                button->SetVisible(false);
    RMTradeRoute::HidePortraitPillars(scene);
}

void RMEntityBuilding::FillPillarPanel(RMEntityGameScene& scene)
{
    if ((GetRefreshMask() & RefreshAll) == RefreshAll)
        SetRightPillars(scene, false, true);
    FillPortraitPanel(scene, RMPortraitStrip::Corner, RMPortraitStrip::Length(scene.GetSize().x, false), 1, contents,
                      1);
    FillDetailsPanel(scene);
}

void RMEntityBuilding::FillDetailsPanel(RMEntityGameScene& scene)
{
    FillDetailsPanelFor(scene, GetKindIndex());
}

void RMEntityBuilding::FillDetailsPanelFor(RMEntityGameScene& scene, uint32_t kindIndex)
{
    RMCmdObjectNeutralAnswers::FillDetailsPanel(scene);
    RMFillStatusIconGroup(*this, scene, kindIndex, RMPortraitStrip::Length(scene.GetSize().x, false));
}

void RMEntityBuilding::GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                                       const VX5Vector& boxSize, VX5Vector* ownPoint) const
{
    out = VX5Vector();
    RMAnchorView view;
    if (!RMGetAnchorView(GetGame(), view))
        return;
    if (ownPoint != nullptr)
        *ownPoint = RMProjectToWindow(RMMapPointTo3D(position, height), view.viewProjection, window);
    // Along the ground in map terms: a camera looking straight down gives no direction, and the
    // point stays at the building's own place.
    const VX5Vector& along = view.ahead;
    const float reach = (below ? -AnchorReach : AnchorReach) * GetBuildingType()->blockradius;
    float raise = 0.0f;
    if (!below)
    {
        float bounds[6] = {};
        VX5EntityObjectMesh* model = meshes[RMEntityBuildingType::HighDetail].get();
        raise = model != nullptr && model->GetBounds(bounds, true)
                    ? bounds[MaxYBound]
                    : DefaultModelTop;
    }
    const VX5Vector3D point(position.y + reach * along.y, height + raise, position.x + reach * along.x);
    out = RMBoxCornerAt(RMProjectToWindow(point, view.viewProjection, window), below, clamp, boxSize, window);
}

bool RMEntityBuilding::ShowsCommandTag() const
{
    if (pendingCommand != nullptr && pendingCommand->GetType()->ShowsTargetTag())
        switch (pendingCommand->GetCommand())
        {
        case Command::CommandSiege:
            return daysUnattacked < SiegeTagDays;
        case Command::CommandConstruct:
        case Command::CommandDestruct:
            return !containerLink.IsValid();
        default:
            break;
        }
    return RMCmdObjectNeutralAnswers::ShowsCommandTag();
}

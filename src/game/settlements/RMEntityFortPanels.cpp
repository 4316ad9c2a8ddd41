// RMEntityFort: what the selection HUD shows of a fort: its rollover row and its pillar and details panels.
#include "game/settlements/RMEntityFort.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMPortraitStrip.h"
#include "game/objects/RMStatusIconGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

namespace
{
// The rollover row: its small icon and the cell of its bar.
constexpr uint32_t RolloverIcon = 277;
constexpr uint32_t RolloverBarCell = 156;
} // namespace

uint32_t RMEntityFort::GetRolloverRows(RolloverRow* rows) const
{
    if (!IsComplete())
        return 0;
    uint32_t barCell = 0;
    rows[0] = RolloverRow{.icon = RolloverIcon, .barCell = RolloverBarCell, .fraction = GetAmountFor(0, barCell)};
    return 1;
}

void RMEntityFort::FillPillarPanel(RMEntityGameScene& scene)
{
    if ((GetRefreshMask() & RefreshAll) == RefreshAll)
        SetRightPillars(scene, true, IsRuined());
    GetSortedContents(portraitList);
    std::list<Link> shown;
    for (const BrigadeLink& entry : portraitList)
        if (RMBrigade* brigade = entry.Get())
            shown.push_back(brigade->GetGameListLink());
    FillPortraitPanel(scene, RMPortraitStrip::Corner, RMPortraitStrip::Length(scene.GetSize().x, true), 1, shown, 1);
    FillDetailsPanel(scene);
}

void RMEntityFort::FillDetailsPanel(RMEntityGameScene& scene)
{
    RMCmdObject::FillDetailsPanel(scene);
    VX5EntityGUISpriteGroup* icons = RMOpenStatusIconGroup(scene, true);
    if (icons == nullptr)
        return;
    FillStatusIcons(scene, *icons, GetKindIndex(), RMPortraitStrip::Length(scene.GetSize().x, true));
    // The stock lines add their icons to the same group, so it is cached after them.
    if (IsComplete())
        FillStockLines(scene, true);
    icons->Cache();
}

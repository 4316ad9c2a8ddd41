// RMBrigade: its HUD panels: whose panels a selection of brigades shows, the portrait strip of a selection, a group or a brigade's cargo, and its status lines.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMPillarWindows.h"
#include "game/objects/RMStatusIconGroup.h"
#include "game/world/RMGame.h"

#include <list>

namespace
{
constexpr float RightPanel = 0.196875f;
constexpr float PillarGap = 0.0140625f;
constexpr float Gap = 0.00625f;
constexpr float PortraitWidth = 0.41093746f;
// The strip of a selection or a group has two rows, a brigade's cargo one lower row.
const VX5Vector TwoRowStrip(PortraitWidth, 0.8625f);
const VX5Vector OneRowStrip(PortraitWidth, 0.925f);

constexpr uint32_t ModeSingle = 0;
constexpr uint32_t ModeMixed = 1;
constexpr uint32_t ModeGroup = 2;

// The room the side panels leave the strip, taken away in this order in single precision.
float StripWidth(const RMEntityGameScene& scene, bool pillar)
{
    float width = scene.GetSize().x - RightPanel;
    if (pillar)
        width -= PillarGap;
    return width - Gap - PortraitWidth;
}

// What holds the object at the outermost, or the object itself when nothing holds it.
RMCmdObject* OutermostHolder(RMCmdObject& object)
{
    return object.containerLink.IsValid() ? object.GetOutermostContainer() : &object;
}
} // namespace

void RMBrigade::FillPillarPanel(RMEntityGameScene& scene)
{
    RMGame* game = GetGame();
    const uint32_t selected = game != nullptr ? game->CountSelected(KindBrigade) : 0;
    bool mixed = frontLine != nullptr;
    RMCmdObject* common = OutermostHolder(*this);

    if (selected > 1 && !mixed)
    {
        for (const RMCmdObject::Link& entry : game->GetSelection())
        {
            RMCmdObject* object = entry.Get();
            if (object == nullptr)
                continue;
            if (common != nullptr && OutermostHolder(*object) != common)
                common = nullptr;
            const auto* brigade = dynamic_cast<const RMBrigade*>(object);
            if (!mixed && (brigade == nullptr || brigade->GetGroupLeader(0) != this))
                mixed = true;
        }
        // Brigades that one holding holds show as its garrison.
        if (common != nullptr)
            mixed = false;
    }
    if (GetRefreshMask() == RefreshAll)
        RMHideRightPillars(scene);
    if (selected > 1)
    {
        if (common != nullptr && common->GetID() != GetID())
        {
            common->FillPillarPanel(scene);
            return;
        }
        // A selected group shows its leader's panels; a leader that is this brigade keeps them here.
        RMBrigade* leader = GetGroupLeader(0);
        if (!mixed && !IsGroupRoot(0) && common == nullptr && leader != nullptr && leader != this)
        {
            leader->FillPillarPanel(scene);
            return;
        }
    }
    const bool portraits = (GetRefreshMask() & RefreshPortraits) != 0;
    if (mixed)
    {
        g_brigadePanelMode = ModeMixed;
        if (portraits && game != nullptr)
            FillPortraitPanel(scene, TwoRowStrip, StripWidth(scene, false), 2, game->GetSelection(), 0);
        FillDetailsPanel(scene);
        return;
    }
    const bool group = dummy && IsGroupRoot(0);
    g_brigadePanelMode = group ? ModeGroup : ModeSingle;
    if (portraits)
    {
        if (dummy)
        {
            std::list<RMCmdObject::Link> members;
            for (RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
                 member = member->GetNextGroupMember(0, 0))
                members.push_back(member->GetGameListLink());
            FillPortraitPanel(scene, TwoRowStrip, StripWidth(scene, true), 2, members, 0);
        }
        else
            FillPortraitPanel(scene, OneRowStrip, StripWidth(scene, true), 1, contents, 1);
    }
    FillDetailsPanel(scene);
}

void RMBrigade::FillDetailsPanel(RMEntityGameScene& scene)
{
    if (g_brigadePanelMode == ModeGroup && !IsGroupRoot(0))
    {
        RMBrigade* leader = GetGroupLeader(0);
        if (leader != nullptr && leader != this)
        {
            leader->FillDetailsPanel(scene);
            return;
        }
    }
    RMCmdObject::FillDetailsPanel(scene);
    const uint32_t lines = g_brigadePanelMode == ModeMixed ? 0 : GetStatusIconCount();
    RMFillStatusIconGroup(*this, scene, lines, StripWidth(scene, true));
}

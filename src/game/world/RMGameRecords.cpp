// RMGame: the saved game's small value records: the map regions' state, the play-area boundary and the stored messages.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMScenarioChildren.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5StringTableKeySerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <vector>

namespace
{
constexpr const wchar_t* RegionElement = L"region";
constexpr const wchar_t* BoundaryMessageElement = L"boundarymsg";
constexpr const wchar_t* BoundaryPointElement = L"boundarypt";
constexpr const wchar_t* MessagesElement = L"messages";
} // namespace

void RMGame::SaveMapRegions(VX5XMLTree& element)
{
    for (const std::unique_ptr<RMMapRegion>& region : m_mapRegions)
    {
        if (!region->discovered && region->scriptTag.empty())
            continue;
        auto* child = new VX5XMLTree(RegionElement);
        element.AddChild(child);
        region->Save(*child);
    }
}

void RMGame::LoadMapRegions(const VX5XMLTree& element)
{
    for (const VX5XMLElement* node : element.GetChildren())
    {
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr || child->GetName() != RegionElement)
            continue;
        RMMapRegion record;
        record.Load(*child);
        // By exact id: the map's order of regions is not relied on, and an id the map does not
        // have names no region.
        RMMapRegion* region = nullptr;
        for (const std::unique_ptr<RMMapRegion>& candidate : m_mapRegions)
            if (candidate->id == record.id)
            {
                region = candidate.get();
                break;
            }
        if (region == nullptr)
        {
            if (m_app != nullptr)
                m_app->GetScriptManager().GetConsoleLog()
                    << VX5FormatWString(L"Saved map region %u is not on the map; it is skipped.", record.id)
                    << std::endl;
            continue;
        }
        region->scriptTag = record.scriptTag;
        if (record.discovered)
        {
            // Set first: the discovery then only reveals the region, without notices.
            region->discovered = true;
            DiscoverRegion(*region);
        }
    }
}

void RMGame::SaveBoundary(VX5XMLTree& element)
{
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), m_boundaryMessage)
        .SaveChild(BoundaryMessageElement, element);
    if (m_boundary == nullptr)
        return;
    for (uint32_t k = 0; k < m_boundary->GetCount(); ++k)
    {
        VX5Vector point = *m_boundary->GetPoint(k);
        VX5Serializer<VX5Vector>().Bind(point)->SaveChild(BoundaryPointElement, element);
    }
}

void RMGame::LoadBoundary(const VX5XMLTree& element)
{
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), m_boundaryMessage)
        .LoadChildren(BoundaryMessageElement, element);
    m_boundary.reset();
    std::vector<VX5Vector> points;
    for (const VX5XMLElement* node : element.GetChildren())
    {
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr || child->GetName() != BoundaryPointElement)
            continue;
        VX5Vector point;
        VX5Serializer<VX5Vector>().Bind(point)->LoadFrom(*child);
        points.push_back(point);
    }
    if (points.empty())
        return;
    auto boundary = std::make_unique<VX5StaticPoly>(static_cast<uint32_t>(points.size()));
    boundary->SetPoints(points);
    m_boundary = std::move(boundary);
    if (m_gameScene != nullptr)
        m_gameScene->RebuildBoundary();
}

void RMGame::LoadBoundary(const RMScenarioChildren& children)
{
    const wchar_t* const names[] = {BoundaryMessageElement, BoundaryPointElement};
    LoadBoundary(*children.CopyNamed(names));
}

void RMGame::SaveMessages(VX5XMLTree& element)
{
    // The log the player sees is saved; without a game scene or its log, the carried-over one.
    VX5EntityGUIPageLayout* log = m_gameScene != nullptr ? m_gameScene->FindPageLayout("MessageLog", true) : nullptr;
    if (log != nullptr)
    {
        VX5Serializer<VX5XMLTree>().Bind(log->GetDocument())->SaveChild(MessagesElement, element);
        return;
    }
    if (m_savedMessages == nullptr)
        m_savedMessages = std::make_unique<VX5XMLTree>();
    VX5Serializer<VX5XMLTree>().Bind(*m_savedMessages)->SaveChild(MessagesElement, element);
}

void RMGame::LoadMessages(const VX5XMLTree& element)
{
    if (m_savedMessages == nullptr)
        m_savedMessages = std::make_unique<VX5XMLTree>();
    VX5Serializer<VX5XMLTree>().Bind(*m_savedMessages)->LoadChildren(MessagesElement, element);
    m_savedMessages->SetName(std::wstring());
    // A game read while a game scene stands shows its own log there, not the last game's; the
    // copy stays for a scene made after the reading, which takes it at its set-up.
    if (m_gameScene != nullptr)
        m_gameScene->ShowMessageLog(*m_savedMessages);
}

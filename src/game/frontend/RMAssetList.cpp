// RMAssetList: the set-up, the tabs, sorting, the clicks, the tooltip and the pages that follow the rows' scroll.
#include "game/frontend/RMAssetList.h"

#include "game/app/RMApp.h"
#include "game/app/RMSettings.h"
#include "game/frontend/RMAssetListMarkup.h"
#include "game/frontend/RMAssetListType.h"
#include "game/frontend/RMAssetRowGatherer.h"
#include "game/objects/RMCmdObject.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUIScrollBar.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <optional>

namespace
{
// The GUI sound of a row click ("commandselect").
constexpr int32_t SoundCommandSelect = 11;
// The tooltip form of an object listed in a dialog.
constexpr uint32_t ListedTooltipForm = 2;
constexpr float TabGap = 25.0f;

VX5XMLTree* Element(const wchar_t* name)
{
    // The element comes from new and nothing here deletes it; each caller hands it on to a parent
    // with AddChild.
    auto* element = new VX5XMLTree();
    element->SetName(name);
    return element;
}

VX5XMLTree* Image(const wchar_t* source)
{
    VX5XMLTree* image = Element(L"img");
    image->SetAttribute(L"src", new VX5XMLCData(source));
    return image;
}

// The link's attribute as an integer; none when the link lacks it.
std::optional<int32_t> IntAttribute(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link,
                                    const wchar_t* name)
{
    // An optional is returned so that an id of 0 stays distinct from a link without the attribute.
    const VX5XMLDataAny* value = link.anchor != nullptr ? link.anchor->GetAttribute(name) : nullptr;
    if (value == nullptr)
        return std::nullopt;
    return value->GetInt();
}

// An image, a blank and the string's mark-up, inside the link.
void FillLink(VX5XMLTree& link, VX5XMLTree* image, const char* text, RMAssetListMarkup& markup)
{
    link.AddChild(image);
    link.AddChild(new VX5XMLCData(L" "));
    markup.AppendString(link, text);
}

template <class Row, size_t Count>
void SortBy(std::vector<Row>& rows, const std::array<RMAssetColumn<Row>, Count>& columns, uint32_t column,
            bool reverse)
{
    // A column out of range leaves the rows as they are. OnColumnClicked stores the id of the link
    // unchecked, and a negative one turns into a very large number here.
    if (column >= Count)
        return;
    const auto less = columns[column].less;
    // Sorting through reverse iterators puts the largest first and still keeps equal rows in their
    // earlier order: 2a, 1, 2b becomes 2a, 2b, 1. Sorting forwards and then reversing would give
    // 2b, 2a, 1.
    if (reverse)
        std::stable_sort(rows.rbegin(), rows.rend(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), less);
}

bool IsShown(const VX5EntityGUIWindow* bar)
{
    return bar != nullptr && bar->IsVisible();
}
} // namespace

RMAssetList::RMAssetList(RMAssetListType* type) : RMDialogBase(type) {}

RMApp* RMAssetList::App() const
{
    // Gives null when the application is of another class, so callers test the result.
    return dynamic_cast<RMApp*>(GetApplication());
}

RMGame* RMAssetList::Game() const
{
    RMApp* application = App();
    return application != nullptr ? application->GetGame() : nullptr;
}

VX5EntityGUIPageLayout& RMAssetList::RequirePage(const char* name) const
{
    // The search is limited to the class id of page layouts, which is what the static cast below
    // rests on.
    VX5EntityGUIWindow* page = FindChild(name, VX5EntityGUIPageLayoutType::ClassId, false);
    if (page == nullptr)
        VX5_THROW(VX5Exception, std::string("Dialog control not found: ") + name);
    return static_cast<VX5EntityGUIPageLayout&>(*page);
}

uint32_t RMAssetList::Initialize()
{
    RMDialogBase::Initialize();
    SetTitle(
        VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName("AssetList::Title")));
    m_tabs = &RequirePage("Tabs");
    m_reload = &RequirePage("Reload");
    m_columnLabels = &RequirePage("ColumnLabels");
    m_jumpButtons = &RequirePage("JumpButtons");
    // Found last of the five pages, so a non-null m_assets tells Think that the other pages are
    // there too.
    m_assets = &RequirePage("Assets");
    BuildTabs();
    BuildReload();
    // The callbacks capture this dialog by pointer, so they must not be called after it has gone.
    m_tabs->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                              { OnTabClicked(link); });
    m_reload->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct&) { Reload(); });
    m_columnLabels->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                                      { OnColumnClicked(link); });
    m_jumpButtons->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                                     { OnJumpClicked(link); });
    m_assets->SetAnchorCallback([this](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
                                { OnRowClicked(link); });
    // The stored tab and sort columns must be in place before Reload, which sorts and builds the
    // mark-up by them.
    ReadSettings();
    Reload();
    return 1;
}

void RMAssetList::BuildTabs()
{
    RMAssetListMarkup markup;
    VX5XMLTree tabs;
    VX5XMLTree* paragraph = Element(L"p");
    tabs.AddChild(paragraph);
    VX5XMLTree* troops = Element(L"a");
    // The id is the number of the tab itself, which OnTabClicked reads back and takes over as the
    // current tab.
    troops->SetAttribute(L"id", new VX5XMLInt(static_cast<int32_t>(TroopTab)));
    paragraph->AddChild(troops);
    FillLink(*troops, Image(L"portraitgroup"), "AssetList::TabTroops", markup);
    VX5XMLTree* gap = Element(L"move");
    gap->SetAttribute(L"fromleft", new VX5XMLFloat(TabGap));
    paragraph->AddChild(gap);
    VX5XMLTree* buildings = Element(L"a");
    buildings->SetAttribute(L"id", new VX5XMLInt(static_cast<int32_t>(BuildingTab)));
    paragraph->AddChild(buildings);
    FillLink(*buildings, Image(L"portraitcity"), "AssetList::TabBuildings", markup);
    m_tabs->SetString(tabs, true);
}

void RMAssetList::BuildReload()
{
    RMAssetListMarkup markup;
    VX5XMLTree reload;
    VX5XMLTree* paragraph = Element(L"p");
    paragraph->SetAttribute(L"align", new VX5XMLCData(L"right"));
    reload.AddChild(paragraph);
    // This link carries no id, as its callback reloads without looking at the link.
    VX5XMLTree* link = Element(L"a");
    paragraph->AddChild(link);
    VX5XMLTree* arrow = Image(L"refresharrow");
    arrow->SetAttribute(L"oversrc", new VX5XMLCData(L"refresharrowlit"));
    FillLink(*link, arrow, "AssetList::Refresh", markup);
    m_reload->SetString(reload, true);
}

void RMAssetList::ReadSettings()
{
    RMApp* application = App();
    if (application == nullptr)
        return;
    const RMSettings& settings = application->GetSettings();
    // A hand-edited or older settings file may name a tab or column that is not there.
    m_tab = std::min(settings.assetListTab, BuildingTab);
    // Columns count from 0, so the highest one allowed is the count less one: with 5 columns a
    // stored 9 becomes 4.
    m_sortColumn[TroopTab] =
        std::min(settings.assetListSortColumn[TroopTab], RMAssetListColumns::TroopColumnCount - 1);
    m_sortReverse[TroopTab] = settings.assetListSortReverse[TroopTab];
    m_sortColumn[BuildingTab] =
        std::min(settings.assetListSortColumn[BuildingTab], RMAssetListColumns::BuildingColumnCount - 1);
    m_sortReverse[BuildingTab] = settings.assetListSortReverse[BuildingTab];
}

void RMAssetList::SaveSettings() const
{
    RMApp* application = App();
    if (application == nullptr)
        return;
    RMSettings& settings = application->GetSettings();
    settings.assetListTab = m_tab;
    for (const uint32_t tab : {TroopTab, BuildingTab})
    {
        settings.assetListSortColumn[tab] = m_sortColumn[tab];
        settings.assetListSortReverse[tab] = m_sortReverse[tab];
    }
    // Without a file manager the choices still reach the settings in memory, but are not written
    // out.
    if (application->GetFileManager() != nullptr)
        settings.SaveMerged(*application->GetFileManager());
}

void RMAssetList::Reload()
{
    // Both tabs are gathered and, through the forced sort, both are sorted. This is why a change
    // of tab only has to rebuild the mark-up.
    GatherRows();
    SortRows(true);
    BuildMarkup();
}

void RMAssetList::GatherRows()
{
    // The rows are a snapshot: what changes in the game shows only after the next gathering.
    // Without a game both lists stay empty.
    m_troopRows.clear();
    m_buildingRows.clear();
    if (RMGame* game = Game())
    {
        RMAssetRowGatherer::GatherTroops(*game, m_troopRows);
        RMAssetRowGatherer::GatherBuildings(*game, m_buildingRows);
    }
}

void RMAssetList::SortRows(bool force)
{
    // Without force only the tab on view is sorted, as a click on a column changes the sorting of
    // that tab alone.
    if (m_tab == TroopTab || force)
        SortBy(m_troopRows, RMAssetListColumns::Troops(), m_sortColumn[TroopTab], m_sortReverse[TroopTab]);
    if (m_tab == BuildingTab || force)
        SortBy(m_buildingRows, RMAssetListColumns::Buildings(), m_sortColumn[BuildingTab],
               m_sortReverse[BuildingTab]);
}

void RMAssetList::BuildMarkup()
{
    // The rows and jump buttons are written straight into the documents of their pages, while the
    // column labels go through SetString.
    VX5XMLTree& assets = m_assets->GetPageTexture().GetDocument();
    VX5XMLTree& jumps = m_jumpButtons->GetPageTexture().GetDocument();
    assets.Clear();
    assets.SetName(L"p");
    jumps.Clear();
    jumps.SetName(L"p");
    RMAssetListMarkup markup;
    // Guards the sort arrays, which have entries for the known tabs only. With any other tab
    // number the old labels stay and the rows page is left empty.
    if (m_tab <= BuildingTab)
    {
        const std::unique_ptr<VX5XMLTree> header =
            markup.BuildHeader(m_tab, m_sortColumn[m_tab], m_sortReverse[m_tab]);
        VX5XMLTree labels;
        labels.AddChild(header->Clone());
        m_columnLabels->SetString(labels, true);
    }
    if (m_tab == TroopTab)
        markup.AppendRows(m_troopRows, assets, jumps);
    else if (m_tab == BuildingTab)
        markup.AppendRows(m_buildingRows, assets, jumps);
    // The documents were changed in place, so the pages have to be told of it.
    m_assets->GetPageTexture().MarkChanged();
    m_jumpButtons->GetPageTexture().MarkChanged();
}

void RMAssetList::OnTabClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    const std::optional<int32_t> id = IntAttribute(link, L"id");
    // A click on the current tab does nothing, so its scroll position is not disturbed.
    if (!id || static_cast<uint32_t>(*id) == m_tab)
        return;
    m_tab = static_cast<uint32_t>(*id);
    BuildMarkup();
    // Restored after the mark-up has been built, so the position applies to the rows of the new
    // tab. The position of the tab just left was already stored by Think.
    if (m_tab <= BuildingTab)
        m_assets->SetScrollPosition(m_savedScroll[m_tab]);
    SaveSettings();
}

void RMAssetList::OnColumnClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    const std::optional<int32_t> id = IntAttribute(link, L"id");
    if (!id || m_tab > BuildingTab)
        return;
    const auto column = static_cast<uint32_t>(*id);
    // Compared before the new column is stored. With column 2 sorted forwards, a click on 2
    // reverses it and another turns it back, while a click on 3 sorts by 3 forwards.
    m_sortReverse[m_tab] = column == m_sortColumn[m_tab] ? !m_sortReverse[m_tab] : false;
    m_sortColumn[m_tab] = column;
    // The rows are sorted again from their present order, not gathered anew. As the sort is
    // stable, rows equal in the new column stay in the order of the column clicked before.
    SortRows(false);
    BuildMarkup();
    SaveSettings();
}

void RMAssetList::OnJumpClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    // Jump links carry their object's id under another attribute than the row links, which use
    // "select".
    const std::optional<int32_t> id = IntAttribute(link, L"gotoid");
    RMGame* game = Game();
    if (id && game != nullptr)
        game->GotoObjectById(static_cast<uint32_t>(*id));
}

void RMAssetList::OnRowClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link)
{
    const std::optional<int32_t> id = IntAttribute(link, L"select");
    if (!id)
        return;
    if (RMGame* game = Game())
        game->SelectById(static_cast<uint32_t>(*id));
    // The sound depends only on the link having an id, so it is also played when there is no game
    // to select in.
    RMApp* application = App();
    if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundCommandSelect);
}

bool RMAssetList::BuildTooltip(RMEntityGameScene& scene, RMTooltipRecord& record)
{
    RMGame* game = Game();
    const VX5XMLTree* hovered = m_assets != nullptr ? m_assets->GetPageTexture().GetHoveredLink() : nullptr;
    const VX5XMLDataAny* id = hovered != nullptr ? hovered->GetAttribute(L"select") : nullptr;
    if (game == nullptr || id == nullptr)
        return false;
    // The object is looked up by id at each call because it may have gone since the rows were
    // gathered. In that case the answer is false and the record is left untouched.
    RMCmdObject* object = game->FindCmdObjectById(static_cast<uint32_t>(id->GetInt())).Get();
    if (object == nullptr)
        return false;
    const RMTooltipRecord& tooltip = object->BuildTooltip(&scene, ListedTooltipForm);
    // Only these three fields are set; the others keep what the caller put there.
    record.text = tooltip.text;
    record.value = tooltip.value;
    record.flag = 1;
    return true;
}

VX5Vector RMAssetList::RowsViewSize() const
{
    // A bar takes room only while it is visible. A page 600 wide with a visible vertical bar of 16
    // leaves 584 for the rows.
    VX5Vector size = m_assets->GetSize();
    if (const VX5EntityGUIWindow* bar = m_assets->GetVerticalBar(); IsShown(bar))
        size.x -= bar->GetSize().x;
    if (const VX5EntityGUIWindow* bar = m_assets->GetHorizontalBar(); IsShown(bar))
        size.y -= bar->GetSize().y;
    return size;
}

void RMAssetList::Think(float frameTime)
{
    // Before Initialize has found the pages, only the base class has work to do.
    if (m_assets == nullptr)
    {
        RMDialogBase::Think(frameTime);
        return;
    }
    const VX5Vector view = RowsViewSize();
    RMDialogBase::Think(frameTime);
    // Read after the base class has run, so scrolling done in that call is followed in the same
    // frame.
    const VX5Point& scroll = m_assets->GetPageTexture().GetScrollPosition();
    // The labels get the width left for the rows and follow only the sideways scroll, which keeps
    // them above their columns while the rows move up and down.
    m_columnLabels->SetSize(view.x, m_columnLabels->GetSize().y);
    m_columnLabels->GetPageTexture().SetScrollPosition(VX5Point{scroll.x, 0});
    m_columnLabels->Think(0.0f);
    // The jump buttons do the same the other way round: they share the height and the vertical
    // scroll of the rows, so each button stays beside its row.
    m_jumpButtons->SetSize(m_jumpButtons->GetSize().x, view.y);
    m_jumpButtons->GetPageTexture().SetScrollPosition(VX5Point{0, scroll.y});
    // Stored on each call for the current tab, which is what OnTabClicked relies on when the
    // player comes back to it.
    if (m_tab <= BuildingTab)
        m_savedScroll[m_tab] = scroll;
}

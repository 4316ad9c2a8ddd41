// RMAssetList: the in-game list of the player's brigades and holdings, in two sortable tabs.
#pragma once

#include "game/frontend/RMAssetListRows.h"
#include "game/frontend/RMDialogBase.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/types/VX5Point.h"

#include <array>
#include <cstdint>
#include <vector>

class RMApp;
class RMAssetListType;
class RMGame;

/*
 Tab 0 lists the player's brigades, tab 1 the player's cities, forts, villas, mines and farms, one
 line per object under a header of column labels. A click on a line selects its object, the arrow
 beside it moves the view there, hovering a line shows the object's tooltip; a click on a label
 sorts by that column, a second one on the same label reverses the order. The rows are a snapshot:
 gathered at the set-up and on the refresh link only, so objects that change show their old state
 until then, and links keep only object ids (a gone object's link changes nothing).

 The layout must hold five page layouts as direct children: "Tabs", "Reload", "ColumnLabels",
 "JumpButtons" and "Assets"; without one the set-up fails with "Dialog control not found: <name>".
 The tab and both tabs' sort columns and directions are read from the settings at the set-up
 (clamped to the columns there are) and written back after each tab change and label click; the
 scroll position of each tab lives as long as the window. A string the game's table lacks raises
 the table's error out of the set-up or the handler that needed it. Main thread only.
*/
class RMAssetList : public RMDialogBase
{
public:
    using TroopRow = RMAssetTroopRow;
    using BuildingRow = RMAssetBuildingRow;

    static constexpr uint32_t TroopTab = 0;
    static constexpr uint32_t BuildingTab = 1;

    explicit RMAssetList(RMAssetListType* type);

    // The dialog's set-up: title, tab links, refresh link, handlers, the settings, then Reload; 1.
    uint32_t Initialize() override;
    // The scene's update; the labels follow the rows' horizontal scroll and the arrows their
    // vertical one, and the tab's scroll position is remembered.
    void Think(float frameTime) override;
    // The tooltip of the object whose line is under the pointer, boxed; false elsewhere.
    bool BuildTooltip(RMEntityGameScene& scene, RMTooltipRecord& record) override;

    // The link handlers of the five pages.
    void OnTabClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);
    void OnColumnClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);
    void OnJumpClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);
    void OnRowClicked(const VX5EntityGUIPageLayout::AnchorCallbackStruct& link);
    // Gathers both tabs again, sorts both and rebuilds the mark-up; the settings are not written.
    void Reload();

    // Both tabs' rows from the running game (none without one).
    void GatherRows();
    // Stable sorts by the sort column: the shown tab, or both with force. Reversed, the sort runs
    // from the last row to the first, so equal rows keep their order in both directions.
    void SortRows(bool force);
    // The shown tab's labels, lines and arrows.
    void BuildMarkup();
    // The tab, sort columns and directions into the settings, and the settings file written.
    void SaveSettings() const;

    uint32_t GetTab() const { return m_tab; }
    uint32_t GetSortColumn(uint32_t tab) const { return m_sortColumn.at(tab); }
    bool GetSortReverse(uint32_t tab) const { return m_sortReverse.at(tab); }
    const std::vector<TroopRow>& GetTroopRows() const { return m_troopRows; }
    const std::vector<BuildingRow>& GetBuildingRows() const { return m_buildingRows; }
    const VX5Point& GetSavedScroll(uint32_t tab) const { return m_savedScroll.at(tab); }

private:
    VX5EntityGUIPageLayout& RequirePage(const char* name) const;
    void BuildTabs();
    void BuildReload();
    void ReadSettings();
    // The size of the rows' page less its shown scroll bars.
    VX5Vector RowsViewSize() const;
    RMApp* App() const;
    RMGame* Game() const;

    VX5EntityGUIPageLayout* m_tabs = nullptr;
    VX5EntityGUIPageLayout* m_reload = nullptr;
    VX5EntityGUIPageLayout* m_columnLabels = nullptr;
    VX5EntityGUIPageLayout* m_jumpButtons = nullptr;
    VX5EntityGUIPageLayout* m_assets = nullptr;
    uint32_t m_tab = TroopTab;
    std::vector<TroopRow> m_troopRows;
    std::vector<BuildingRow> m_buildingRows;
    std::array<uint32_t, 2> m_sortColumn{};
    std::array<bool, 2> m_sortReverse{};
    std::array<VX5Point, 2> m_savedScroll{};
};

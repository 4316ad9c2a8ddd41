// RMAssetListMarkup: the mark-up of the asset list's column labels, rows and jump arrows.
#pragma once

#include "game/frontend/RMAssetListRows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VX5XMLTree;

/*
 Builds what the asset list's three pages show of one tab: the header of column label links
 (each link's "id" its column number, the sorted column's label followed by the sort arrow), one
 "a" line per row whose "select" is the row's object id, and beside each line an arrow whose
 "gotoid" is the same id, so that row i and arrow i stand on the same line. Strings of the game's
 table are read as mark-up once per builder and copied into every cell that shows them; a
 missing string raises the table's error. Main thread only.
*/
class RMAssetListMarkup
{
public:
    RMAssetListMarkup();
    ~RMAssetListMarkup();
    RMAssetListMarkup(const RMAssetListMarkup&) = delete;
    RMAssetListMarkup& operator=(const RMAssetListMarkup&) = delete;

    // The "p" of the tab's column label links; the sort arrow follows the label of sortColumn
    // (none when it is out of range). A tab other than 0 and 1 has no columns.
    std::unique_ptr<VX5XMLTree> BuildHeader(uint32_t tab, uint32_t sortColumn, bool reverse);
    // Appends the rows' lines to assets and their arrows to jumps, each followed by a "br".
    void AppendRows(const std::vector<RMAssetTroopRow>& rows, VX5XMLTree& assets, VX5XMLTree& jumps);
    void AppendRows(const std::vector<RMAssetBuildingRow>& rows, VX5XMLTree& assets, VX5XMLTree& jumps);

    // The children of the string's mark-up, copied to the end of target.
    void AppendString(VX5XMLTree& target, const char* name);

private:
    // The string's mark-up, read once.
    const VX5XMLTree& Markup(const char* name);
    void AppendTroopCell(VX5XMLTree& line, const RMAssetTroopRow& row, uint32_t column);
    void AppendBuildingCell(VX5XMLTree& line, const RMAssetBuildingRow& row, uint32_t column);
    // A number, or "not applicable" for a negative one.
    void AppendNumber(VX5XMLTree& line, int32_t value);
    void AppendOccupancy(VX5XMLTree& line, const RMAssetBuildingRow& row);

    std::map<std::string, std::unique_ptr<VX5XMLTree>> m_strings;
};

// RMAssetListMarkup: the header, the row lines and the arrows of the asset list.
#include "game/frontend/RMAssetListMarkup.h"

#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

namespace
{
// Turns gathered rows into the mark-up trees of the labels, the lines and the arrows. BuildHeader
// picks a tab's column table and writes its labels, while both AppendRows overloads run one
// template that places the cells by the same table and calls back for their content. The column
// number ties this together: it is the index into the table, the value of the enums below and the
// id of a label link. Strings from the game's table pass through one cache, m_strings, which lives
// as long as the builder.
constexpr uint32_t TroopTab = 0;
constexpr uint32_t BuildingTab = 1;
constexpr double Percent = 100.0;

// The values are positions in RMAssetListColumns::Troops(), so both lists must keep the same
// order: TroopSize is 10, the last of the 11 entries there. A column inserted in one list alone
// would put cells under the wrong labels.
enum TroopColumn : uint32_t
{
    TroopName,
    TroopHome,
    TroopFaction,
    TroopStation,
    TroopSkillPoints,
    TroopInitiative,
    TroopLogistics,
    TroopHeroics,
    TroopEngineering,
    TroopXp,
    TroopSize,
};

// Positions in RMAssetListColumns::Buildings(), under the same rule: BuildingUnrest is 4, the last
// of 5.
enum BuildingColumn : uint32_t
{
    BuildingKind,
    BuildingName,
    BuildingOccupancy,
    BuildingFood,
    BuildingUnrest,
};

// Comes back without a parent; callers pass it to AddChild or, in BuildHeader, to a unique_ptr.
VX5XMLTree* Element(const wchar_t* name)
{
    auto* element = new VX5XMLTree();
    element->SetName(name);
    return element;
}

void SetText(VX5XMLTree& element, const wchar_t* name, const wchar_t* value)
{
    element.SetAttribute(name, new VX5XMLCData(value));
}

VX5XMLTree* Image(const wchar_t* source)
{
    VX5XMLTree* image = Element(L"img");
    SetText(*image, L"src", source);
    return image;
}

// Labels and cells take fromLeft from the same table entry, which keeps a column's cells under its
// label.
VX5XMLTree* Move(float fromLeft)
{
    VX5XMLTree* move = Element(L"move");
    move->SetAttribute(L"fromleft", new VX5XMLFloat(fromLeft));
    return move;
}

VX5XMLTree* SortArrow(bool reverse)
{
    VX5XMLTree* arrow = Image(reverse ? L"sortarrowup" : L"sortarrowdown");
    SetText(*arrow, L"oversrc", reverse ? L"sortarrowuplit" : L"sortarrowdownlit");
    return arrow;
}

// A row's line: selects its object, white and yellow under the pointer.
VX5XMLTree* RowLink(uint32_t id)
{
    VX5XMLTree* line = Element(L"a");
    line->SetAttribute(L"select", new VX5XMLInt(static_cast<int32_t>(id)));
    SetText(*line, L"up", L"#fff");
    SetText(*line, L"over", L"#ff0");
    return line;
}

VX5XMLTree* JumpArrow(uint32_t id)
{
    VX5XMLTree* arrow = Element(L"a");
    arrow->SetAttribute(L"gotoid", new VX5XMLInt(static_cast<int32_t>(id)));
    arrow->AddChild(Image(L"pedia_GotoArrow.png"));
    return arrow;
}

// Count is deduced from the table, so the loop follows the table's length. The cell callback gets
// the column number and must handle each one the table has.
template <class Row, size_t Count, class Cell>
void AppendLines(const std::vector<Row>& rows, const std::array<RMAssetColumn<Row>, Count>& columns,
                 float rowEnd, VX5XMLTree& assets, VX5XMLTree& jumps, Cell appendCell)
{
    for (const Row& row : rows)
    {
        VX5XMLTree* line = RowLink(row.id);
        // The line is attached first and filled through the pointer afterwards, so a missing
        // string's error leaves it in the tree that assets holds.
        assets.AddChild(line);
        for (uint32_t column = 0; column < Count; ++column)
        {
            // The first column starts at 0.0, where the line begins, and needs no move.
            if (column > 0)
                line->AddChild(Move(columns[column].fromLeft));
            appendCell(*line, row, column);
        }
        // Carries the line on to 140.0 for troops or 72.0 for buildings, past the last column's
        // start at 132.5 or 57.0.
        line->AddChild(Move(rowEnd));
        // One break goes to each of the two pages per row; an extra one in either would shift the
        // later arrows against their lines.
        assets.AddChild(Element(L"br"));
        jumps.AddChild(JumpArrow(row.id));
        jumps.AddChild(Element(L"br"));
    }
}

template <class Row, size_t Count>
void AppendLabels(VX5XMLTree& header, const std::array<RMAssetColumn<Row>, Count>& columns,
                  uint32_t sortColumn, bool reverse, RMAssetListMarkup& markup)
{
    for (uint32_t column = 0; column < Count; ++column)
    {
        if (column > 0)
            header.AddChild(Move(columns[column].fromLeft));
        VX5XMLTree* label = Element(L"a");
        label->SetAttribute(L"id", new VX5XMLInt(static_cast<int32_t>(column)));
        header.AddChild(label);
        markup.AppendString(*label, columns[column].label);
        // The arrow goes inside the link, after the label's text, so it belongs to the same link
        // as the label.
        if (column == sortColumn)
            label->AddChild(SortArrow(reverse));
    }
}

// The fraction is cut off, not rounded: 3 of 8 gives 37. A count above the capacity gives 100, and
// a capacity of 0 gives 0 instead of a division by zero.
int32_t PercentOf(uint32_t count, uint32_t capacity)
{
    if (capacity == 0)
        return 0;
    return static_cast<int32_t>(static_cast<double>(std::min(count, capacity)) / capacity * Percent);
}

void FillById(VX5XMLTree& tree, const wchar_t* id, int32_t value)
{
    // An element the string's mark-up lacks is passed over, so a translation may leave out a
    // number.
    if (VX5XMLTree* element = tree.FindChildByAttribute(id, true))
        element->AddChild(new VX5XMLInt(value));
}
} // namespace

// Defined here, where VX5XMLTree is complete: the header only declares it, and destroying the
// map's unique_ptrs needs the full type.
RMAssetListMarkup::RMAssetListMarkup() = default;
RMAssetListMarkup::~RMAssetListMarkup() = default;

const VX5XMLTree& RMAssetListMarkup::Markup(const char* name)
{
    // A new name gets an empty entry first. If the lookup then raises its error, the entry stays
    // empty and the next call tries again.
    std::unique_ptr<VX5XMLTree>& markup = m_strings[name];
    if (markup == nullptr)
        markup = std::make_unique<VX5XMLTree>(
            VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name), true);
    return *markup;
}

void RMAssetListMarkup::AppendString(VX5XMLTree& target, const char* name)
{
    // Clones go into the target so that the cached tree keeps its own children and can serve the
    // next cell.
    for (const VX5XMLElement* child : Markup(name).GetChildren())
        target.AddChild(child->Clone());
}

std::unique_ptr<VX5XMLTree> RMAssetListMarkup::BuildHeader(uint32_t tab, uint32_t sortColumn, bool reverse)
{
    // Owned before the labels go in, so a missing string's error releases the half-built header.
    // An unknown tab returns this "p" empty, not null.
    std::unique_ptr<VX5XMLTree> header(Element(L"p"));
    if (tab == TroopTab)
        AppendLabels(*header, RMAssetListColumns::Troops(), sortColumn, reverse, *this);
    else if (tab == BuildingTab)
        AppendLabels(*header, RMAssetListColumns::Buildings(), sortColumn, reverse, *this);
    return header;
}

void RMAssetListMarkup::AppendRows(const std::vector<RMAssetTroopRow>& rows, VX5XMLTree& assets,
                                   VX5XMLTree& jumps)
{
    // The lambda captures this because the cells draw their strings from the builder's cache.
    AppendLines(rows, RMAssetListColumns::Troops(), RMAssetListColumns::TroopRowEnd, assets, jumps,
                [this](VX5XMLTree& line, const RMAssetTroopRow& row, uint32_t column)
                { AppendTroopCell(line, row, column); });
}

void RMAssetListMarkup::AppendRows(const std::vector<RMAssetBuildingRow>& rows, VX5XMLTree& assets,
                                   VX5XMLTree& jumps)
{
    AppendLines(rows, RMAssetListColumns::Buildings(), RMAssetListColumns::BuildingRowEnd, assets, jumps,
                [this](VX5XMLTree& line, const RMAssetBuildingRow& row, uint32_t column)
                { AppendBuildingCell(line, row, column); });
}

void RMAssetListMarkup::AppendNumber(VX5XMLTree& line, int32_t value)
{
    // Zero is a real value and is shown as 0; the rows mark a number that does not apply with -1.
    if (value < 0)
        AppendString(line, "AssetList::NA");
    else
        line.AddChild(new VX5XMLInt(value));
}

void RMAssetListMarkup::AppendTroopCell(VX5XMLTree& line, const RMAssetTroopRow& row, uint32_t column)
{
    switch (column)
    {
    case TroopName:
        line.AddChild(new VX5XMLCData(row.name));
        break;
    case TroopHome:
        line.AddChild(new VX5XMLCData(row.home));
        break;
    case TroopFaction:
        AppendString(line, row.captor ? "AssetList::MercenaryTrue" : "AssetList::MercenaryFalse");
        break;
    case TroopStation:
        // The icon precedes the text for a brigade inside a holding; elsewhere the station is the
        // region's name alone.
        if (row.garrisoned)
            line.AddChild(Image(L"unitsicon"));
        line.AddChild(new VX5XMLCData(row.station));
        break;
    case TroopSkillPoints:
        AppendNumber(line, row.skillPoints);
        break;
    case TroopInitiative:
        AppendNumber(line, row.initiative);
        break;
    case TroopLogistics:
        AppendNumber(line, row.logistics);
        break;
    case TroopHeroics:
        AppendNumber(line, row.heroics);
        break;
    case TroopEngineering:
        AppendNumber(line, row.engineering);
        break;
    case TroopXp:
        AppendNumber(line, row.experience);
        break;
    case TroopSize:
        // The size is unsigned and applies to every brigade, so it skips the test for negative
        // numbers.
        line.AddChild(new VX5XMLInt(static_cast<int32_t>(row.size)));
        break;
    default:
        break;
    }
}

// The kinds before the fraction are fixed strings. OccupancyNone, as for a farm or a city with
// walls below 1, falls to the default and shows "not applicable".
void RMAssetListMarkup::AppendOccupancy(VX5XMLTree& line, const RMAssetBuildingRow& row)
{
    switch (row.occupancy)
    {
    case RMAssetBuildingRow::OccupancyVacant:
        AppendString(line, "AssetList::FormatOccupancyVacant");
        return;
    case RMAssetBuildingRow::OccupancyGeneralAbroad:
        AppendString(line, "AssetList::FormatOccupancyGeneralAbroad");
        return;
    case RMAssetBuildingRow::OccupancyOccupied:
        AppendString(line, "AssetList::FormatOccupancyOccupied");
        return;
    case RMAssetBuildingRow::OccupancyFraction:
    {
        // The numbers are filled into a local copy; written into the cached tree, they would pile
        // up from row to row. With 12 in a capacity of 10 the cell gets percentage 100, occupancy
        // 12 and max 10, since only the percentage is capped.
        VX5XMLTree fraction;
        AppendString(fraction, "AssetList::FormatOccupancyFraction");
        FillById(fraction, L"percentage", PercentOf(row.occupancyCount, row.occupancyCapacity));
        FillById(fraction, L"occupancy", static_cast<int32_t>(row.occupancyCount));
        FillById(fraction, L"max", static_cast<int32_t>(row.occupancyCapacity));
        for (const VX5XMLElement* child : fraction.GetChildren())
            line.AddChild(child->Clone());
        return;
    }
    default:
        AppendString(line, "AssetList::NA");
        return;
    }
}

void RMAssetListMarkup::AppendBuildingCell(VX5XMLTree& line, const RMAssetBuildingRow& row, uint32_t column)
{
    switch (column)
    {
    case BuildingKind:
        line.AddChild(new VX5XMLCData(row.kind));
        break;
    case BuildingName:
        line.AddChild(new VX5XMLCData(row.name));
        break;
    case BuildingOccupancy:
        AppendOccupancy(line, row);
        break;
    case BuildingFood:
        AppendNumber(line, row.food);
        break;
    case BuildingUnrest:
        // The number decides whether there is unrest to show, but the cell shows the text. Without
        // unrest the value is negative infinity, while 0 still shows its text.
        if (row.unrest >= 0.0f)
            line.AddChild(new VX5XMLCData(row.unrestText));
        else
            AppendString(line, "AssetList::NA");
        break;
    default:
        break;
    }
}

// Benchmark: the asset list's refresh work over 1,000 and 5,000 rows (two stable sorts and the mark-up of
// the rows, labels and arrows), and the natural-order compare of two names.
#include "game/frontend/RMAssetListMarkup.h"
#include "game/frontend/RMAssetListRows.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The strings the troops tab shows, as the sample game words them.
std::string TroopStrings()
{
    std::string text = "%%LANGUAGE=en\n";
    const char* const names[] = {"AssetList::ColumnTroopClassAndName", "AssetList::ColumnTroopHome",
                                 "AssetList::ColumnTroopFaction",      "AssetList::ColumnTroopStation",
                                 "AssetList::ColumnTroopSkillPoints",  "AssetList::ColumnTroopInitiative",
                                 "AssetList::ColumnTroopLogistics",    "AssetList::ColumnTroopHeroics",
                                 "AssetList::ColumnTroopEngineering",  "AssetList::ColumnTroopXp",
                                 "AssetList::ColumnTroopSize",         "AssetList::MercenaryTrue",
                                 "AssetList::MercenaryFalse",          "AssetList::NA"};
    // Each string is its own name in bold, so a row's mark-up shows which string was looked up.
    for (const char* name : names)
        text += std::string("%%NAME=") + name + "\n%%STRING=<b>" + name + "</b>\n";
    return text;
}

// Fills the rows from the index alone, so each run sorts the same data. The fields repeat with
// short periods, which gives the sorts many equal keys to keep in order.
std::vector<RMAssetTroopRow> Rows(int64_t count)
{
    std::vector<RMAssetTroopRow> rows(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
    {
        RMAssetTroopRow& row = rows[static_cast<size_t>(i)];
        row.id = static_cast<uint32_t>(0x10000 + i);
        // 997 is prime and does not divide 7919, so 997 different names come in scattered order
        // before one repeats: row 0 has 0, row 1 has 940, and row 997 has 0 again.
        row.name = L"The " + std::to_wstring((i * 7919) % 997) + L"th Guard of Ostia";
        row.home = L"City " + std::to_wstring(i % 40);
        row.station = L"Plain of " + std::to_wstring(i % 13);
        row.garrisoned = i % 3 == 0;
        // Rows 0, 5, 10 and so on get -1, the others 0 to 3; row 6 gets 2.
        row.skillPoints = i % 5 == 0 ? -1 : static_cast<int32_t>(i % 4);
        row.initiative = static_cast<int32_t>(i % 5);
        row.experience = static_cast<int32_t>(i % 300);
        row.size = static_cast<uint32_t>(i % 60);
    }
    return rows;
}

// The table knows a file once: every run after the first finds the strings there.
void LoadStringsOnce()
{
    static const bool loaded = []
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("assetbench.str", TroopStrings(), "en");
        return true;
    }();
    (void)loaded;
}

void Refresh(benchmark::State& state)
{
    LoadStringsOnce();
    const std::vector<RMAssetTroopRow> gathered = Rows(state.range(0));
    const auto& columns = RMAssetListColumns::Troops();
    for (auto _ : state)
    {
        // The sorts work in place, so each iteration needs a fresh copy; otherwise later ones
        // would sort rows already in order. The copy is timed too.
        std::vector<RMAssetTroopRow> rows = gathered;
        std::stable_sort(rows.begin(), rows.end(), columns[1].less);
        // The later sort decides and the earlier one orders its ties, since both are stable. Going
        // through reverse iterators turns an ascending compare into a descending result: keys 1,
        // 3, 2 end as 3, 2, 1.
        std::stable_sort(rows.rbegin(), rows.rend(), columns[0].less);
        RMAssetListMarkup markup;
        VX5XMLTree assets;
        VX5XMLTree jumps;
        const auto header = markup.BuildHeader(0, 0, true);
        markup.AppendRows(rows, assets, jumps);
        benchmark::DoNotOptimize(header.get());
        benchmark::DoNotOptimize(assets.GetChildren().size());
    }
}
BENCHMARK(Refresh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void NaturalCompare(benchmark::State& state)
{
    // Both names share everything up to the last word, so the compare must pass the number 12 and
    // most of the text before it meets a difference.
    const std::wstring a = L"The 12th Legion of the North";
    const std::wstring b = L"The 12th Legion of the north, 2";
    for (auto _ : state)
        benchmark::DoNotOptimize(RMAssetListOrder::NaturalLess(a, b));
}
BENCHMARK(NaturalCompare);
} // namespace

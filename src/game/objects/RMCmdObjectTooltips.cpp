// RMCmdObject: the stockpile and contents tooltip texts, and the scan of a text up to a terminator.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMTextReader.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

#include <vector>

namespace
{
// The test is strict and made on the raw rate, before WeeklyAmount converts it, so a rate of
// exactly 0.1 gives no line.
constexpr float LineThreshold = 0.1f;
// More brigades than this (generals included) are counted, not named.
constexpr uint32_t MostListedLines = 6;

// The minus sign is part of the text, so the number filled in has to be positive.
constexpr const wchar_t* StolenLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#f00\">-%d"
    L"</color>/wk stolen by nearby enemies</size></p></dd>\n";
// Opens the tags that LineClosing closes in reverse order; a change to one needs the matching
// change in the other.
constexpr const wchar_t* LineOpening = L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">";
constexpr const wchar_t* LineClosing = L"</size></p></dd>\n";
constexpr const wchar_t* GeneralImage = L"<img src=\"pedia_GeneralPortrait\"/>&nbsp;";
constexpr const wchar_t* SpacerLine = L"<dd><p style=\"margin-bottom:0.1\"></p></dd>";
// The counts closing the contents, in the order they are told.
constexpr const wchar_t* TriremesLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">Triremes (%d)</size></p></dd>\n";
constexpr const wchar_t* CatapultsLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">Catapults (%d)</size></p></dd>\n";
constexpr const wchar_t* WorkersLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">Workers (%d)</size></p></dd>\n";
constexpr const wchar_t* SlavesLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">Slaves (%d)</size></p></dd>\n";
constexpr const wchar_t* MoreLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">Plus %d more ...</size></p></dd>\n";

using RMHoldingTexts::Index;

// A definition list round the lines, or no text without lines.
std::wstring Section(const std::wstring& lines)
{
    // Empty lines give an empty text, so callers can join sections without testing them and no
    // empty list is shown.
    return lines.empty() ? std::wstring() : L"<p align=\"left\"><dl>" + lines + L"</dl></p>";
}

// The TITLE entry of the buff's article; raises the table's error when the article has none.
std::wstring BuffTitle(uint32_t article)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    return VX5WideFromUTF8(strings.GetStringByName(strings.GetName(article) + "::TITLE"));
}

// What the contents tell by count rather than by name.
struct ContentCounts
{
    // Counts the generals and the brigades told by name, and is what the limit of MostListedLines
    // is tested against.
    uint32_t listed = 0;
    uint32_t slaves = 0;
    uint32_t workers = 0;
    uint32_t catapults = 0;
    uint32_t triremes = 0;
    uint32_t more = 0;
};

// The line must hold exactly one %d, as the count is its only argument. A count of zero gives no
// text, which lets the caller chain all the lines without conditions.
std::wstring CountLine(const wchar_t* line, uint32_t count)
{
    return count == 0 ? std::wstring() : VX5FormatWString(line, static_cast<int32_t>(count));
}
} // namespace

// Fills the shared g_cmdObjectTooltip and returns a reference to it, so the next call overwrites
// what an earlier caller still holds. Entries of routes must not be null: unlike in
// DistributeSupplies, they are dereferenced without a test.
RMTooltipRecord& RMCmdObject::BuildSupplyTooltip(float garrisonRate, float nearbyRate, float stolenRate,
                                                 RMTradeRoute* const* routes, uint32_t count)
{
    std::wstring consumption = RMCity::FeedLines(garrisonRate, nearbyRate);
    if (stolenRate > LineThreshold)
        consumption += VX5FormatWString(StolenLine, static_cast<int32_t>(RMCity::WeeklyAmount(stolenRate)));
    // Kept apart from the consumption lines so that each group gets a definition list of its own,
    // or none when it is empty.
    std::wstring routeLines;
    for (uint32_t k = 0; k < count; ++k)
    {
        const RMTradeRoute& route = *routes[k];
        RMCmdObject* other = route.GetOtherEnd(GetID());
        routeLines += RMCity::RouteLine(RMCity::ViewRoute(route, *this), other->GetDisplayName().Expand());
    }
    VX5MacroString& text = g_cmdObjectTooltip.text;
    text.SetString(Index("Formatting::StockpileTooltip"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", Index("Stat_Stockpile::TITLE"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", Index("Stat_Stockpile::TOOLTIP"), VX5LanguageGameTable);
    // Both lists go into the one placeholder, consumption first.
    text.SetArgument(L"%ROUTES%", Section(consumption) + Section(routeLines));
    // The holdings' own consumption and trade rollovers fill the same text's %DETAILS%.
    text.SetArgument(L"%DETAILS%", std::wstring());
    return g_cmdObjectTooltip;
}

// Builds the text in one pass over the buffs and one over the contents. Named brigades are written
// as they are met, while the others are only tallied and told after the loop, so the count lines
// stand last whatever the order of the contents.
std::wstring RMCmdObject::BuildCompositionTooltip()
{
    // A hidden or undiscovered object gives away nothing, not even its buffs.
    if (fogHidden != 0 || discovered == 0)
        return {};
    std::wstring text;
    for (const auto& [kind, buff] : buffs)
    {
        const RMEntityBuffType* type = buff != nullptr ? buff->GetBuffType() : nullptr;
        // The test for article 0 has to come before BuffTitle, which raises an error for an
        // article without a title.
        if (type == nullptr || type->article == 0 || !type->showTooltip || type->sprite.typeName.empty())
            continue;
        text += LineOpening + (L"<img src=\"" + VX5ToWide(type->sprite.typeName) + L"\"/>&nbsp;") +
                BuffTitle(type->article) + LineClosing;
    }
    // Taken before the brigade loop, because text grows there and would no longer tell whether
    // buffs were written.
    const bool buffLines = !text.empty();
    bool firstBrigade = true;
    ContentCounts counts;
    for (const Link& entry : contents)
    {
        RMBrigade* brigade = GetLinkedBrigade(entry);
        if (brigade == nullptr)
            continue;
        // Added at most once, before the first live brigade, even if that brigade is only counted:
        // a buff and two slaves give the buff line, the spacer and "Slaves (2)".
        if (firstBrigade && buffLines)
            text += SpacerLine;
        firstBrigade = false;
        const uint32_t subclass = brigade->GetSubclass();
        // The order of the cases decides: a captive general is still named, and an enslaved worker
        // counts as a slave, not as a worker.
        if (subclass == RMBrigadeType::SubclassGeneral)
        {
            const auto& skills = brigade->skillLevels;
            // Skill levels are stored from 0 and shown from 1, so 0, 2, 1, 0 reads (1/3/2/1).
            text += LineOpening + std::wstring(GeneralImage) + brigade->GetDisplayName().Expand() +
                    L"&nbsp;" +
                    VX5FormatWString(L"(%d/%d/%d/%d)", static_cast<int32_t>(skills[0] + 1),
                                     static_cast<int32_t>(skills[1] + 1), static_cast<int32_t>(skills[2] + 1),
                                     static_cast<int32_t>(skills[3] + 1)) +
                    LineClosing;
            // Generals are named without a test of the limit but use up its places: with seven
            // generals met first, two ordinary brigades after them become "Plus 2 more ...".
            ++counts.listed;
        }
        else if (brigade->GetCaptiveState() == RMBrigade::CaptiveSlave)
            ++counts.slaves;
        else if (subclass == RMBrigadeType::SubclassWorker)
            ++counts.workers;
        else if (subclass == RMBrigadeType::SubclassCatapult)
            ++counts.catapults;
        else if (subclass == RMBrigadeType::SubclassTrireme)
            ++counts.triremes;
        else if (!brigade->dummy)
        {
            // Dummy brigades never get here and are neither named nor counted.
            if (counts.listed < MostListedLines)
            {
                text += LineOpening + brigade->GetDisplayName().Expand() + LineClosing;
                ++counts.listed;
            }
            else
                ++counts.more;
        }
    }
    text += CountLine(TriremesLine, counts.triremes) + CountLine(CatapultsLine, counts.catapults) +
            CountLine(WorkersLine, counts.workers) + CountLine(SlavesLine, counts.slaves) +
            CountLine(MoreLine, counts.more);
    return Section(text);
}

// Appends the text before the terminator to out, which is not cleared first, and returns true with
// the terminator read but not appended. Returns false if the reader ends first. Each character is
// read once, with no stepping back, by the Knuth-Morris-Pratt method.
bool RMCmdObject::ScanUntil(RMTextReader& reader, const std::u16string& terminator, std::u16string& out)
{
    // An empty terminator matches at once with nothing read; the loop below could not index it.
    if (terminator.empty())
        return true;
    // The longest proper prefix of terminator[0, k] that is also its suffix, for each k: where a
    // broken match may go on without reading anything again.
    std::vector<size_t> fallback(terminator.size(), 0);
    // For "abab" the table becomes 0, 0, 1, 2: after a full "abab", the last "ab" could already be
    // the start of another match.
    for (size_t k = 1, length = 0; k < terminator.size(); ++k)
    {
        while (length > 0 && terminator[k] != terminator[length])
            length = fallback[length - 1];
        if (terminator[k] == terminator[length])
            ++length;
        fallback[k] = length;
    }
    size_t matched = 0;
    while (!reader.AtEnd())
    {
        const char16_t c = reader.Read();
        // matched is below the terminator's length here, since a full match returns, so the index
        // is valid. With terminator "aab" and text "aaab", the third "a" breaks a match of 2;
        // fallback[1] keeps 1, one "a" goes to out, and the match then completes with out holding
        // "a".
        while (matched > 0 && c != terminator[matched])
        {
            // The part that can no longer begin the terminator belongs to the text.
            const size_t kept = fallback[matched - 1];
            // Matched characters were held back from out; they equal the terminator's own
            // beginning, so they can be copied from there.
            out.append(terminator, 0, matched - kept);
            matched = kept;
        }
        if (c == terminator[matched])
            ++matched;
        else
            out.push_back(c);
        if (matched == terminator.size())
            return true;
    }
    // A partial match at the end is text like any other.
    out.append(terminator, 0, matched);
    return false;
}

// RMHoldingTexts: the small text, menu and route helpers that the mine, outpost, shrine and villa share.
#pragma once

#include "game/app/RMApp.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5NumericHelpers.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace RMHoldingTexts
{
// The status colours of the income lines.
inline constexpr const wchar_t* Neutral = L"#fff";
inline constexpr const wchar_t* CutOff = L"#f00";
inline constexpr const wchar_t* Expense = L"#ff4";
inline constexpr const wchar_t* Gain = L"#4f4";
inline constexpr const wchar_t* Loss = L"#f44";

// The index of the game table's entry of that name; raises the table's error when it has none.
inline uint32_t Index(const std::string& name)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

// The sub-entry of the entry of that index ("Mines" and "TOOLTIP": "Mines::TOOLTIP").
inline uint32_t SubEntry(uint32_t entry, const char* sub)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    return strings.FindIndex(strings.GetName(entry) + "::" + sub);
}

// A text argument that shows nothing.
inline void SetNoText(VX5MacroString& text, const wchar_t* argument)
{
    text.SetStringArgument(argument, VX5MacroString::None, VX5MacroString::None);
}

// The basic tooltip with a title and a description, each an entry of the game's table, and no
// command hint.
inline void SetBasic(VX5MacroString& text, const std::string& title, const std::string& tooltip)
{
    text.SetString(Index("Formatting::BasicTooltip"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", Index(title), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", Index(tooltip), VX5LanguageGameTable);
    SetNoText(text, L"%TIPCOMMAND%");
}

// The income line: the signed daily amount, its direction ("+", "-" or none) and colour.
inline void SetIncome(VX5MacroString& line, int32_t income, const wchar_t* direction, const wchar_t* colour)
{
    line.SetString(Index("Formatting::income"), VX5LanguageGameTable);
    line.SetArgument(L"%INCOME%", income);
    line.SetArgument(L"%DIR%", std::wstring(direction));
    line.SetArgument(L"%CLR%", std::wstring(colour));
}

// The rule constant as a daily amount: rounded, halves away from zero.
inline int32_t DailyAmount(std::string_view constant)
{
    return VX5IRound(RMTradeRouteSupport::RuleConstant(constant));
}

// Appends the text as a new text child of the message's element whose attribute value is id;
// nothing when the message has no such element.
inline void AppendToElement(VX5XMLTree& message, const wchar_t* id, const std::wstring& text)
{
    if (VX5XMLTree* element = message.FindChildByAttribute(id, true))
        element->AddChild(new VX5XMLCData(text));
}

// Sets the grid cell when the game defines the command type: a cell naming a type that the
// definitions lack could not be given, and the grid would refuse it.
inline void SetKnownCommand(RMCommandMenu& menu, const RMApp* application, size_t position, const char* keyword,
                            uint32_t code)
{
    const VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities != nullptr &&
        entities->FindType({.className = "command", .typeName = keyword}, RMEntityCommandType::ClassId) != nullptr)
        menu.Set(position, keyword, code);
}

// The route behind the link earns: it is live, active and not interrupted.
inline bool RouteWorks(const VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>& link)
{
    const RMTradeRoute* route = link.Get();
    return route != nullptr && route->GetState() == RMTradeRoute::StateActive && !route->IsInterrupted();
}
} // namespace RMHoldingTexts

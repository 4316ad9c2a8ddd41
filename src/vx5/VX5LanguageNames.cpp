// VX5LanguageNames: the compiled name lists, their codes and the loading of the four tables.
#include "vx5/VX5LanguageNames.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <iterator>
#include <map>
#include <string_view>

namespace
{
// The position in the list is the string's index, counted from 1: "StringNotFound" is 4 and
// "HACK::HACK" is 5. The constants that VX5Language passes to the core table rely on these
// positions, so inserting or moving a name changes what they refer to. Both parts of a compound
// name must also be listed alone, or VX5MakeNameCodes raises.
constexpr const char* VX5CoreStringsList[] = {
    "HACK", "StringIndexNotFound", "StringNameWithIndexNotFound", "StringNotFound", "HACK::HACK",
};
} // namespace
// constinit requires the span to be set at compile time, so code that runs during static
// initialisation already sees the full list. The span only points at the array, which lives as
// long as the program.
constinit const std::span<const char* const> VX5CoreStrings::Names(VX5CoreStringsList);
// Catches a name added or removed on one side only. It compares counts, not order, so two swapped
// names would still compile.
static_assert(std::size(VX5CoreStringsList) == VX5CoreStrings::Count);

namespace
{
// Indices are separate for each table: "HACK" is 1 in the core list but 8 here. "HACK::HACK" at
// position 46 therefore yields the code with category 8, member 8 and index 46. An index or code
// only has meaning together with its table.
constexpr const char* VX5EngineStringsList[] = {
    "CRCDoesntMatch",
    "ConsoleEchoCommand",
    "ConsoleExceptionErrorParsing",
    "ConsoleWelcomeMessage",
    "EnumNotFoundNum",
    "EnumNotFoundString",
    "ErrorSpriteGroupCache",
    "HACK",
    "InputAxisFormat",
    "InputAxisJoiner",
    "InputAxisNegative",
    "InputAxisPositive",
    "InputAxisUnknown",
    "InputBindingFormat",
    "InputBindingHold",
    "InputBindingJoiner",
    "InputBindingUnbound",
    "InputBodyJoiner",
    "InputButtonDoubleClick",
    "InputButtonFormat",
    "InputButtonHatDown",
    "InputButtonHatLeft",
    "InputButtonHatRight",
    "InputButtonHatUp",
    "InputButtonJoiner",
    "InputButtonUnknown",
    "InputCharCallbackExists",
    "InputDeviceController",
    "InputDeviceKeyboard",
    "InputDeviceMouse",
    "InvalidAxisID",
    "MessageBoxButtons",
    "NoFileTextureParam",
    "ScriptDebugOff",
    "ScriptDebugOn",
    "ScriptDialogExceptionCouldNotCreate",
    "ScriptExceptionCouldNotOpen",
    "ScriptExceptionErrorOnLine",
    "ScriptExceptionGameNotInitialized",
    "ScriptExceptionUnknownCommand",
    "ScriptSetHistoryExceptionTooSmall",
    "UnexpectedEndOfParams",
    "UnknownException",
    "UnnamedMatrixParam",
    "UnnamedTextureParam",
    "HACK::HACK",
};
} // namespace
constinit const std::span<const char* const> VX5EngineStrings::Names(VX5EngineStringsList);
// As for the core list, a new name needs the count raised to match before the program builds.
static_assert(std::size(VX5EngineStringsList) == VX5EngineStrings::Count);

namespace
{
// Here "HACK" is first and "HACK::HACK" is 17th, giving category 1, member 1 and index 17. The
// other names have no "::" and so get no code; they are reached by index or by name.
constexpr const char* VX5XMLStringsList[] = {
    "HACK",
    "XMLCannotIterateEmptyTree",
    "XMLChildIsNotCDATA",
    "XMLErrorAtChar",
    "XMLErrorInFile",
    "XMLErrorInvalidReference",
    "XMLInvalidChar",
    "XMLInvalidCharSequence",
    "XMLSecondTagFoundAfterRoot",
    "XMLTagMismatch",
    "XMLTooManyChildrenForCDATA",
    "XMLUnexpectedBOM",
    "XMLUnexpectedEOSCDATA",
    "XMLUnexpectedEOSComment",
    "XMLUnexpectedEOSDoctype",
    "XMLUnexpectedEOSPI",
    "HACK::HACK",
};
} // namespace
constinit const std::span<const char* const> VX5XMLStrings::Names(VX5XMLStringsList);
static_assert(std::size(VX5XMLStringsList) == VX5XMLStrings::Count);

namespace
{
// Single names come first, then the compound names made from them. "CategoryTutorial_Tips" is 12th
// and "COMMAND" 11th, so "CategoryTutorial_Tips::COMMAND" is coded as category 12, member 11. Only
// listed pairs get a code: "CmdErrRouted" has TITLE and TOOLTIP but no ERRMSG, so HasStringCode
// answers false for that pair. A language file may still define such a name, but it is then found
// by name or index, not by code. Adding a compound name means adding any part not yet listed.
constexpr const char* VX5GameStringsList[] = {
    "ADJECTIVE",
    "ARTICLETITLE",
    "AutoSave",
    "AutoSaveMessage",
    "AutoSavingMessage",
    "BuffForest",
    "BuffLowMorale",
    "BuffNoSupply",
    "BuffSprinting",
    "Building",
    "COMMAND",
    "CategoryTutorial_Tips",
    "City",
    "CmdErrCantCarryCargo",
    "CmdErrCantDropSupply",
    "CmdErrExitBusy",
    "CmdErrInCombat",
    "CmdErrInsufficientGold",
    "CmdErrNoCargo",
    "CmdErrNoMorale",
    "CmdErrNotAllGroup",
    "CmdErrNotOnShore",
    "CmdErrNotSupported",
    "CmdErrOnlyGenerals",
    "CmdErrPathNotFound",
    "CmdErrRecentlyDefeated",
    "CmdErrRouted",
    "CmdErrShipFull",
    "CmdErrSlavesFull",
    "CmdErrTerrainBlocked",
    "CmdErrTradeAlreadyConnected",
    "CmdErrTradeDifferentTypes",
    "CmdErrTradeFire",
    "CmdErrTradeTwoFarms",
    "CmdErrTradeUnavailable",
    "CmdErrUnknown",
    "DifficultyMsgBox",
    "DifficultyMsgBoxTitle",
    "ERRMSG",
    "Error",
    "ErrorInsufficientShaders",
    "ErrorNotice",
    "ErrorSavingDump",
    "FactionHostility_High",
    "FactionHostility_Low",
    "FactionHostility_Med",
    "FactionHostility_VeryHigh",
    "FactionKorthenia",
    "FactionMarchmen",
    "FactionWanderers",
    "FactionWardens",
    "Farm",
    "Formatting",
    "Fort",
    "FullMemoryDumpQuestion",
    "FullMemoryDumpTitle",
    "GenerateDumpQuestion",
    "GenerateDumpTitle",
    "GenericError",
    "LoadingDone",
    "MenuBack",
    "MenuButtons",
    "MenuDeleteConfirm",
    "MenuLoadGame",
    "MenuNameSavedGame",
    "MenuNewSavedGame",
    "MenuOptionsAutoSaveDisabled",
    "MenuOptionsAutoSaveFrequency",
    "MenuOptionsControls",
    "MenuOptionsDesktopResolution",
    "MenuOptionsDetailCustom",
    "MenuOptionsDetailHigh",
    "MenuOptionsDetailLow",
    "MenuOptionsDetailLowest",
    "MenuOptionsDetailMedium",
    "MenuOptionsDetailOff",
    "MenuOptionsDifficultyCasual",
    "MenuOptionsDifficultyExpert",
    "MenuOptionsDifficultyNormal",
    "MenuOptionsEdgePanAuto",
    "MenuOptionsEdgePanOff",
    "MenuOptionsEdgePanPush",
    "MenuOptionsFooter",
    "MenuOptionsGameplay",
    "MenuOptionsGraphicsAdvanced",
    "MenuOptionsGraphicsSimple",
    "MenuOptionsHeader",
    "MenuOptionsMousePanCamera",
    "MenuOptionsMousePanTerrain",
    "MenuOptionsResolutionChanged",
    "MenuOptionsSound",
    "MenuSaveGame",
    "MenuSavedGameBlank",
    "MenuSavedGameExists",
    "MessageLogBuildingCaptured",
    "MessageLogBuildingCompleted",
    "MessageLogBuildingDestroyed",
    "MessageLogBuildingDismantled",
    "MessageLogBuildingLost",
    "MessageLogBuildingStarted",
    "MessageLogWatchtowerAbandoned",
    "Mine",
    "NAME",
    "NewConfirm",
    "Num1030",
    "Num1031",
    "Num1034",
    "Num1045",
    "Num1046",
    "Outpost",
    "QuickSave",
    "QuickSaveMessage",
    "QuitQuickSave",
    "SavedGameInfo",
    "ScenarioFileEmpty",
    "ScenarioLoadError",
    "ScenarioLoadUnrecoverableError",
    "ScriptBrigadeNotFound",
    "ScriptExceptionNoScene",
    "ScriptScreenshotOff",
    "ScriptScreenshotOn",
    "ScriptSwitchFactionExceptionFactionNotFound",
    "Shrine",
    "Strings",
    "TITLE",
    "TOOLTIP",
    "TipBuilding",
    "TipEnemySurrendered",
    "TipFires",
    "TipForts",
    "TipGeneral",
    "TipGroups",
    "TipHomeless",
    "TipMergingGenerals",
    "TipMigrants",
    "TipMilkRipe",
    "TipMines",
    "TipObjectives",
    "TipOutOfFood",
    "TipOutOfGold",
    "TipOutOfMorale",
    "TipResupply",
    "TipShrines",
    "TipSkills",
    "TipUnitDefeated",
    "TipVillas",
    "TipWalls",
    "TipWinter",
    "UnknownException",
    "UnknownExceptionTitle",
    "Version",
    "Villa",
    "WorldObjects",

    "CategoryTutorial_Tips::COMMAND",
    "CategoryTutorial_Tips::TOOLTIP",
    "CmdErrCantCarryCargo::ERRMSG",
    "CmdErrCantCarryCargo::TITLE",
    "CmdErrCantCarryCargo::TOOLTIP",
    "CmdErrCantDropSupply::ERRMSG",
    "CmdErrCantDropSupply::TITLE",
    "CmdErrCantDropSupply::TOOLTIP",
    "CmdErrExitBusy::ERRMSG",
    "CmdErrExitBusy::TITLE",
    "CmdErrExitBusy::TOOLTIP",
    "CmdErrInCombat::ERRMSG",
    "CmdErrInCombat::TITLE",
    "CmdErrInCombat::TOOLTIP",
    "CmdErrInsufficientGold::ERRMSG",
    "CmdErrInsufficientGold::TITLE",
    "CmdErrInsufficientGold::TOOLTIP",
    "CmdErrNoCargo::ERRMSG",
    "CmdErrNoCargo::TITLE",
    "CmdErrNoCargo::TOOLTIP",
    "CmdErrNoMorale::ERRMSG",
    "CmdErrNoMorale::TITLE",
    "CmdErrNoMorale::TOOLTIP",
    "CmdErrNotAllGroup::ERRMSG",
    "CmdErrNotAllGroup::TITLE",
    "CmdErrNotAllGroup::TOOLTIP",
    "CmdErrNotOnShore::ERRMSG",
    "CmdErrNotOnShore::TITLE",
    "CmdErrNotOnShore::TOOLTIP",
    "CmdErrNotSupported::ERRMSG",
    "CmdErrNotSupported::TITLE",
    "CmdErrNotSupported::TOOLTIP",
    "CmdErrOnlyGenerals::ERRMSG",
    "CmdErrOnlyGenerals::TITLE",
    "CmdErrOnlyGenerals::TOOLTIP",
    "CmdErrPathNotFound::ERRMSG",
    "CmdErrPathNotFound::TITLE",
    "CmdErrPathNotFound::TOOLTIP",
    "CmdErrRecentlyDefeated::ERRMSG",
    "CmdErrRecentlyDefeated::TITLE",
    "CmdErrRecentlyDefeated::TOOLTIP",
    "CmdErrRouted::TITLE",
    "CmdErrRouted::TOOLTIP",
    "CmdErrShipFull::ERRMSG",
    "CmdErrShipFull::TITLE",
    "CmdErrShipFull::TOOLTIP",
    "CmdErrSlavesFull::ERRMSG",
    "CmdErrSlavesFull::TITLE",
    "CmdErrSlavesFull::TOOLTIP",
    "CmdErrTerrainBlocked::ERRMSG",
    "CmdErrTerrainBlocked::TITLE",
    "CmdErrTerrainBlocked::TOOLTIP",
    "CmdErrTradeAlreadyConnected::ERRMSG",
    "CmdErrTradeAlreadyConnected::TITLE",
    "CmdErrTradeAlreadyConnected::TOOLTIP",
    "CmdErrTradeDifferentTypes::ERRMSG",
    "CmdErrTradeDifferentTypes::TITLE",
    "CmdErrTradeDifferentTypes::TOOLTIP",
    "CmdErrTradeFire::ERRMSG",
    "CmdErrTradeFire::TITLE",
    "CmdErrTradeFire::TOOLTIP",
    "CmdErrTradeTwoFarms::ERRMSG",
    "CmdErrTradeTwoFarms::TITLE",
    "CmdErrTradeTwoFarms::TOOLTIP",
    "CmdErrTradeUnavailable::ERRMSG",
    "CmdErrTradeUnavailable::TITLE",
    "CmdErrTradeUnavailable::TOOLTIP",
    "CmdErrUnknown::ERRMSG",
    "CmdErrUnknown::TITLE",
    "CmdErrUnknown::TOOLTIP",
    "FactionHostility_High::NAME",
    "FactionHostility_Low::NAME",
    "FactionHostility_Med::NAME",
    "FactionHostility_VeryHigh::NAME",
    "FactionKorthenia::ADJECTIVE",
    "FactionKorthenia::NAME",
    "FactionMarchmen::ADJECTIVE",
    "FactionMarchmen::NAME",
    "FactionWanderers::ADJECTIVE",
    "FactionWanderers::NAME",
    "FactionWardens::ADJECTIVE",
    "FactionWardens::NAME",
    "Formatting::ErrorNotice",
    "Num1030::Num1031",
    "Num1030::Num1034",
    "Num1045::Num1031",
    "Num1045::Num1034",
    "Num1046::Num1031",
    "Num1046::Num1034",
    "Strings::ErrorSavingDump",
    "Strings::FullMemoryDumpQuestion",
    "Strings::FullMemoryDumpTitle",
    "Strings::GenerateDumpQuestion",
    "Strings::GenerateDumpTitle",
    "Strings::GenericError",
    "Strings::LoadingDone",
    "Strings::ScenarioFileEmpty",
    "Strings::ScenarioLoadError",
    "Strings::ScenarioLoadUnrecoverableError",
    "Strings::ScriptBrigadeNotFound",
    "Strings::ScriptExceptionNoScene",
    "Strings::ScriptScreenshotOff",
    "Strings::ScriptScreenshotOn",
    "Strings::ScriptSwitchFactionExceptionFactionNotFound",
    "Strings::UnknownException",
    "Strings::UnknownExceptionTitle",
    "TipBuilding::ARTICLETITLE",
    "TipEnemySurrendered::ARTICLETITLE",
    "TipFires::ARTICLETITLE",
    "TipForts::ARTICLETITLE",
    "TipGeneral::ARTICLETITLE",
    "TipGroups::ARTICLETITLE",
    "TipHomeless::ARTICLETITLE",
    "TipMergingGenerals::ARTICLETITLE",
    "TipMigrants::ARTICLETITLE",
    "TipMilkRipe::ARTICLETITLE",
    "TipMines::ARTICLETITLE",
    "TipObjectives::ARTICLETITLE",
    "TipOutOfFood::ARTICLETITLE",
    "TipOutOfGold::ARTICLETITLE",
    "TipOutOfMorale::ARTICLETITLE",
    "TipResupply::ARTICLETITLE",
    "TipShrines::ARTICLETITLE",
    "TipSkills::ARTICLETITLE",
    "TipUnitDefeated::ARTICLETITLE",
    "TipVillas::ARTICLETITLE",
    "TipWalls::ARTICLETITLE",
    "TipWinter::ARTICLETITLE",
    "WorldObjects::Building",
    "WorldObjects::City",
    "WorldObjects::Farm",
    "WorldObjects::Fort",
    "WorldObjects::Mine",
    "WorldObjects::Outpost",
    "WorldObjects::Shrine",
    "WorldObjects::Villa",
};
} // namespace
// The length travels with the span, so the loader follows the list as it grows without any change
// on its side.
constinit const std::span<const char* const> VX5GameStrings::Names(VX5GameStringsList);

// Ties each table id to its language file and its names. The core table stands first because the
// other tables take their error texts from it; once it is loaded, a failure in a later one can be
// reported with the core texts.
std::span<const VX5LanguageNameList> VX5CompiledNameLists()
{
    // Static because the returned span refers to this array; a plain local array would be gone
    // when the caller walks the span.
    static const VX5LanguageNameList lists[] = {
        {VX5LanguageCoreTable, "Resources/Entities/vx5corestrings.str", VX5CoreStrings::Names},
        {VX5LanguageEngineTable, "Resources/Entities/vx5strings.str", VX5EngineStrings::Names},
        {VX5LanguageXMLTable, "Resources/Entities/vx5xmlstrings.str", VX5XMLStrings::Names},
        {VX5LanguageGameTable, "Resources/Entities/language.str", VX5GameStrings::Names},
    };
    return lists;
}

// Works in two passes: every name is numbered first, then the compound names are split and looked
// up. A part may therefore stand anywhere in the list, even after the compound name that uses it.
std::vector<VX5LanguageCode> VX5MakeNameCodes(std::span<const char* const> names)
{
    std::map<std::string_view, uint32_t> indices;
    // The numbering starts at 1 to match RegisterNames. For a repeated name emplace keeps the
    // first position; the repetition itself is reported by RegisterNames, which receives the same
    // list.
    for (size_t k = 0; k < names.size(); ++k)
        indices.emplace(names[k], static_cast<uint32_t>(k + 1));

    // Turns a name into its index for a code. The compound name is passed along only so that the
    // error can say which entry of the list has the unknown part.
    auto indexOf = [&indices](std::string_view name, std::string_view compound) -> uint16_t
    {
        const auto found = indices.find(name);
        if (found == indices.end())
            throw VX5LanguageException(L"The compound string name '" + VX5ToWide(std::string(compound)) +
                                       L"' has a part that is not in its name list.");
        // Codes hold 16-bit indices. Without this test the cast would wrap, and index 65536 would
        // become 0, which names no string.
        if (found->second > 0xFFFF)
            throw VX5LanguageException(L"The string name '" + VX5ToWide(std::string(name)) +
                                       L"' has an index too large for a code.");
        return static_cast<uint16_t>(found->second);
    };

    std::vector<VX5LanguageCode> codes;
    for (const char* name : names)
    {
        const std::string_view compound(name);
        // For "Strings::GenericError" the separator is at 7, so the parts are the first 7
        // characters and everything from position 9. The second search starts behind the
        // separator, and "A::B::C" is passed over because it finds another one. A name ending in
        // "::" has an empty second part, which indexOf refuses unless the list holds an empty
        // name.
        const size_t separator = compound.find("::");
        // Only two-part names are coded; a deeper name is found by its name alone.
        if (separator == std::string_view::npos ||
            compound.find("::", separator + 2) != std::string_view::npos)
            continue;
        VX5LanguageCode code;
        code.category = indexOf(compound.substr(0, separator), compound);
        code.member = indexOf(compound.substr(separator + 2), compound);
        // The compound name was numbered in the first pass, so this look-up finds it; only the
        // 16-bit limit can still make it raise.
        code.index = indexOf(compound, compound);
        codes.push_back(code);
    }
    return codes;
}

// Meant to run once per process. A second call would replace the core table's names and then
// raise, because that table still remembers its file as loaded. An exception from any table ends
// the loop: the tables before it stay loaded, and those after it are not touched.
void VX5LoadLanguageTables(const std::string& language)
{
    for (const VX5LanguageNameList& list : VX5CompiledNameLists())
    {
        VX5Language& table = VX5Language::FindTable(list.tableId);
        // Has to come before the file is loaded, since it replaces all entries and would discard
        // the texts. It also reserves the compiled indices: names the file shares with the list
        // keep their positions, and new ones are appended behind them.
        table.RegisterNames(list.names, VX5MakeNameCodes(list.names));
        // The language is compared exactly with the "%%LANGUAGE" values in the file. With a code
        // that the file does not use, loading still succeeds, but the entries stay without text.
        table.LoadLanguageFile(list.fileName, language);
    }
}

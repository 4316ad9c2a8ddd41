// VX5LanguageNames: the compiled string-name lists of the four language tables, their index
// constants, and the start-up step that registers each list and loads its language file.
#pragma once

#include "vx5/VX5Language.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The engine's tables are addressed by these index constants; their lists end with "HACK::HACK",
// whose code pairs the index of "HACK" with itself. Names that a language file adds beyond a
// list get the indices after it.

// Indices of the core table "VX5C": the language layer's own error texts.
namespace VX5CoreStrings
{
enum Index : uint32_t
{
    HACK = 1,
    StringIndexNotFound,
    StringNameWithIndexNotFound,
    StringNotFound,
    HACK_HACK,
    Count = HACK_HACK,
};
// The names in index order, name k at position k - 1.
extern const std::span<const char* const> Names;
} // namespace VX5CoreStrings

// Indices of the engine table "VX5".
namespace VX5EngineStrings
{
enum Index : uint32_t
{
    CRCDoesntMatch = 1,
    ConsoleEchoCommand,
    ConsoleExceptionErrorParsing,
    ConsoleWelcomeMessage,
    EnumNotFoundNum,
    EnumNotFoundString,
    ErrorSpriteGroupCache,
    HACK,
    InputAxisFormat,
    InputAxisJoiner,
    InputAxisNegative,
    InputAxisPositive,
    InputAxisUnknown,
    InputBindingFormat,
    InputBindingHold,
    InputBindingJoiner,
    InputBindingUnbound,
    InputBodyJoiner,
    InputButtonDoubleClick,
    InputButtonFormat,
    InputButtonHatDown,
    InputButtonHatLeft,
    InputButtonHatRight,
    InputButtonHatUp,
    InputButtonJoiner,
    InputButtonUnknown,
    InputCharCallbackExists,
    InputDeviceController,
    InputDeviceKeyboard,
    InputDeviceMouse,
    InvalidAxisID,
    MessageBoxButtons,
    NoFileTextureParam,
    ScriptDebugOff,
    ScriptDebugOn,
    ScriptDialogExceptionCouldNotCreate,
    ScriptExceptionCouldNotOpen,
    ScriptExceptionErrorOnLine,
    ScriptExceptionGameNotInitialized,
    ScriptExceptionUnknownCommand,
    ScriptSetHistoryExceptionTooSmall,
    UnexpectedEndOfParams,
    UnknownException,
    UnnamedMatrixParam,
    UnnamedTextureParam,
    HACK_HACK,
    Count = HACK_HACK,
};
// The names in index order, name k at position k - 1.
extern const std::span<const char* const> Names;
} // namespace VX5EngineStrings

// Indices of the XML table "VX5X".
namespace VX5XMLStrings
{
enum Index : uint32_t
{
    HACK = 1,
    XMLCannotIterateEmptyTree,
    XMLChildIsNotCDATA,
    XMLErrorAtChar,
    XMLErrorInFile,
    XMLErrorInvalidReference,
    XMLInvalidChar,
    XMLInvalidCharSequence,
    XMLSecondTagFoundAfterRoot,
    XMLTagMismatch,
    XMLTooManyChildrenForCDATA,
    XMLUnexpectedBOM,
    XMLUnexpectedEOSCDATA,
    XMLUnexpectedEOSComment,
    XMLUnexpectedEOSDoctype,
    XMLUnexpectedEOSPI,
    HACK_HACK,
    Count = HACK_HACK,
};
// The names in index order, name k at position k - 1.
extern const std::span<const char* const> Names;
} // namespace VX5XMLStrings

// The game's table "RM". The game looks its strings up by name, never by index, so this list only
// has to hold every name the program uses and may grow freely. Keep it in its two sorted runs:
// first the single names in character-code order (every part of a compound name among them), then
// the compound names "Category::Member" in character-code order.
namespace VX5GameStrings
{
extern const std::span<const char* const> Names;
} // namespace VX5GameStrings

// One table as the start-up code registers and loads it.
struct VX5LanguageNameList
{
    uint32_t tableId;
    // Path of the language file, relative to the current folder.
    const char* fileName;
    std::span<const char* const> names;
};

// The four tables in loading order: "VX5C", "VX5", "VX5X", "RM".
std::span<const VX5LanguageNameList> VX5CompiledNameLists();

// The code of every two-part name "A::B" of a list: (index of A, index of B) → index of A::B.
// Raises VX5LanguageException when a part is not in the list or an index does not fit 16 bits.
std::vector<VX5LanguageCode> VX5MakeNameCodes(std::span<const char* const> names);

// For each of the four tables in order: registers its compiled list with its codes, then loads
// its language file for the language code (core table first, so the later files' errors already
// have the core texts).
void VX5LoadLanguageTables(const std::string& language);

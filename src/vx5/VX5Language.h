// VX5Language: a language string table, the process-wide registry of tables and the table ids.
#pragma once

#include "vx5/VX5UTF8String.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A table id: one to four ASCII characters packed like a multi-character constant, the last
// character in the lowest byte ("RM" is 0x524D).
constexpr uint32_t VX5LanguageId(std::string_view characters)
{
    uint32_t id = 0;
    for (char c : characters)
        id = (id << 8) | static_cast<unsigned char>(c);
    return id;
}

// The tables of the engine and the game.
constexpr uint32_t VX5LanguageCoreTable = VX5LanguageId("VX5C");
constexpr uint32_t VX5LanguageEngineTable = VX5LanguageId("VX5");
constexpr uint32_t VX5LanguageXMLTable = VX5LanguageId("VX5X");
constexpr uint32_t VX5LanguageGameTable = VX5LanguageId("RM");

// One code of a compiled name list: the compound name "A::B" whose parts have the indices
// category (A) and member (B) is the string of the given index.
struct VX5LanguageCode
{
    uint16_t category = 0;
    uint16_t member = 0;
    uint16_t index = 0;
};

// One string table: numbered, named UTF-8 strings for one language, loaded from language files.
// Strings are found by 1-based index (index 0 never names a string), by name, or by the pair of
// indices of a compound name's two parts. Names get their indices from the program's compiled
// name list first, then in the order language files define new ones. The loaded file contents
// stay in memory for the table's life and the entries point into them; texts are decoded to
// wide text on each request. Look-ups that fail raise VX5LanguageException, with texts taken
// from the core table "VX5C" when it has them. A table is never unloaded; each file is loaded
// into it once. Not thread-safe: the tables belong to the main thread.
//
// Besides the texts, a table keeps the categories that "%%CATEGORY" lines give: a line between a
// "%%NAME" line and its "%%STRING" line, under the loaded language, puts that name into the
// category. A "%%CATEGORY" line where no name is current (a section heading) puts nothing
// anywhere. Categories change nothing that the look-ups above see.
class VX5Language
{
public:
    VX5Language() = default;
    VX5Language(const VX5Language&) = delete;
    VX5Language& operator=(const VX5Language&) = delete;
    // Moving keeps every entry valid: the file contents and names move without being copied.
    VX5Language(VX5Language&&) = default;
    VX5Language& operator=(VX5Language&&) = default;

    // The table of that id from the process-wide registry, created empty when absent.
    static VX5Language& FindTable(uint32_t id);
    // The entry of that name in the first table, in id order, that has it.
    static VX5UTF8String GetStringFromAllTables(const std::string& name);
    static bool FindStringInAllTables(const std::string& name, VX5UTF8String& entry);

    // Replaces the table's names with a compiled list: name k (from 1) gets index k and an entry
    // without text, and each code maps its pair of part indices to its index. Raises
    // VX5LanguageException for a duplicate or empty name or a code outside the list.
    void RegisterNames(std::span<const char* const> names, std::span<const VX5LanguageCode> codes);
    // Loads one language file, opened raw relative to the current folder, taking the strings of
    // the given language code (Algorithms of the file format in the source). The name is resolved
    // as every content path is: "\" or "/" between folders, names in any letter case. The table
    // knows the file by the name as given.
    void LoadLanguageFile(const std::string& fileName, const std::string& language);
    // LoadLanguageFile with the file's bytes already read; fileName names them in the table.
    void LoadLanguageContent(const std::string& fileName, std::string content, const std::string& language);
    // Registers name (and the categories of a compound name) with the text [begin, end), which
    // must stay in place for the table's life (null for no text); clears name. With definesText
    // a text already present is replaced; without, only a missing one.
    void AddString(std::string& name, const char* begin, const char* end, bool definesText);

    // Look-up by index.
    VX5UTF8String GetString(uint32_t index) const;
    // An entry without text counts as present.
    bool TryGetString(uint32_t index, VX5UTF8String& entry) const;
    // The name of the entry at index; the empty text for index 0.
    std::string GetName(uint32_t index) const;

    // Look-up by name; the empty name is index 0.
    uint32_t FindIndex(const std::string& name) const;
    bool TryFindIndex(const std::string& name, uint32_t& index) const;
    VX5UTF8String GetStringByName(const std::string& name) const;
    bool TryFindString(const std::string& name, VX5UTF8String& entry) const;

    // Look-up by code: the index of the compound string whose parts have these indices.
    uint32_t FindIndexByCode(uint16_t category, uint16_t member) const;
    bool HasStringCode(uint16_t category, uint16_t member) const;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }

    // The categories of a string name, in file order; empty when it has none.
    const std::vector<std::string>& GetCategories(const std::string& name) const;
    // The string names in a category, in file order; empty for an unknown category.
    const std::vector<std::string>& GetCategoryMembers(const std::string& category) const;

private:
    // Raises VX5LanguageException when fileName was loaded into this table before.
    void RaiseIfLoaded(const std::string& fileName) const;
    static std::wstring CodeKey(uint16_t category, uint16_t member);
    // Puts the name into the category once; a second line for the same pair adds nothing.
    void AddToCategory(const std::string& name, const std::string& category);

    // File name as passed to the loader → the file's whole content.
    std::map<std::string, std::string> m_files;
    // Entry of index i is element i - 1.
    std::vector<VX5UTF8String> m_entries;
    std::map<std::string, uint32_t> m_names;
    // Two-unit key (category index, member index) → index of the compound string.
    std::map<std::wstring, uint16_t> m_codes;
    // String name → its categories, and category → its string names, both in file order.
    std::map<std::string, std::vector<std::string>> m_categoriesOfName;
    std::map<std::string, std::vector<std::string>> m_membersOfCategory;
};

// VX5Language: the table registry, the language-file reader, registration and the look-ups.
#include "vx5/VX5Language.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFiles.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
// Built on first use, so a table can be requested even while other static objects are being
// initialised. Map nodes do not move when tables are added, so references handed out by FindTable
// stay valid.
std::map<uint32_t, VX5Language>& Registry()
{
    static std::map<uint32_t, VX5Language> tables;
    return tables;
}

// The text of the core table's entry with placeholder replaced by value; fallback when the core
// table has no such entry (for instance while the core file itself is being loaded).
std::wstring CoreMessage(uint32_t index, const wchar_t* placeholder, const std::wstring& value,
                         const std::wstring& fallback)
{
    VX5UTF8String entry;
    // FindTable creates the core table if it is absent, and an empty table fails this test. A
    // failed look-up therefore ends in the fallback text instead of raising a second error from
    // here.
    if (!VX5Language::FindTable(VX5LanguageCoreTable).TryGetString(index, entry))
        return fallback;
    std::wstring text = VX5WideFromUTF8(entry);
    VX5StringReplaceAll(text, placeholder, value);
    return text;
}

// One "key=value" entry of a language file, with the positions of its text in the content.
struct LanguageFileEntry
{
    std::string key;
    std::string value;
    // Unlike value, which is a copy, these point into the content given to the reader. They are
    // what AddString stores, so the content has to outlive the entries.
    const char* textBegin = nullptr;
    const char* textEnd = nullptr;
};

// Reads the entries of a language file one by one. Lines end with a line feed; a carriage return
// before it belongs to the line. The end of the content acts as a last line feed, so a file that
// does not end with one loses nothing.
class LanguageFileReader
{
public:
    LanguageFileReader(const char* begin, const char* end) : m_position(begin), m_end(end) {}

    // Fills entry and answers true, or answers false at the end of the content.
    bool Next(LanguageFileEntry& entry)
    {
        if (m_position >= m_end)
            return false;
        entry.key.clear();
        entry.value.clear();
        entry.textBegin = nullptr;
        entry.textEnd = nullptr;

        // Key collects characters up to "=". FirstValueLine takes the rest of that line, which is
        // either the whole value or a "<<" marker. HereDocument then collects whole lines until
        // one equals the marker's word.
        enum class State
        {
            Key,
            FirstValueLine,
            HereDocument,
        };
        State state = State::Key;
        std::string line;
        std::string terminator;
        // Set when a text starts with the next character. The position is taken on the next pass,
        // so an empty value still gets a begin that is not null: in "k=\n" both begin and end lie
        // on the line feed.
        bool marksBegin = false;
        for (;;)
        {
            // At the end a line feed is simulated without moving m_position, so here equals m_end,
            // which is still a valid end for a text range.
            const bool atEnd = m_position >= m_end;
            const char* here = m_position;
            const char c = atEnd ? '\n' : *m_position;
            if (!atEnd)
                ++m_position;

            if (state == State::Key)
            {
                if (atEnd)
                    return false; // a last line without "=" is no entry
                // A line without "=" is dropped here, so blank lines and free text between entries
                // are skipped.
                if (c == '\n')
                    entry.key.clear();
                else if (c == '=')
                {
                    state = State::FirstValueLine;
                    marksBegin = true;
                }
                else
                    entry.key += c;
                continue;
            }

            if (marksBegin)
            {
                entry.textBegin = here;
                marksBegin = false;
            }

            if (state == State::FirstValueLine)
            {
                if (c != '\n')
                {
                    line += c;
                    continue;
                }
                // At least one character must follow "<<", so "k=<<" has the plain value "<<". A
                // marker on the very last line is also a plain value, since no lines follow it.
                if (!atEnd && line.size() > 2 && line.compare(0, 2, "<<") == 0)
                {
                    terminator = line.substr(2);
                    line.clear();
                    marksBegin = true;
                    state = State::HereDocument;
                    continue;
                }
                entry.value = line;
                entry.textEnd = here;
                return true;
            }

            // Here-document.
            if (c != '\n')
            {
                line += c;
                continue;
            }
            // The whole line has to match, including any spaces or carriage return, because the
            // terminator was cut from its own line in the same way.
            if (line == terminator)
                return Finish(entry);
            if (atEnd && line.empty())
                return Finish(entry); // the content ended after a line feed, without the terminator
            if (!entry.value.empty())
                entry.value += '\n';
            entry.value += line;
            // The range ends at the line feed that closed the latest line, leaving out that line
            // feed and the terminator. For "k=<<E\nab\ncd\nE\n" it runs from offset 6 to 11, and
            // value is "ab\ncd".
            entry.textEnd = here;
            line.clear();
            if (atEnd)
                return Finish(entry);
        }
    }

private:
    // A here-document whose terminator follows its first line directly has the empty text.
    static bool Finish(LanguageFileEntry& entry)
    {
        // An empty range rather than a null one keeps "defined as empty" apart from the null
        // pointers that AddString receives for "no text".
        if (entry.textEnd == nullptr)
            entry.textEnd = entry.textBegin;
        return true;
    }

    const char* m_position;
    const char* m_end;
};

std::wstring Decimal(uint32_t value)
{
    return std::to_wstring(value);
}
} // namespace

VX5Language& VX5Language::FindTable(uint32_t id)
{
    return Registry()[id];
}

bool VX5Language::FindStringInAllTables(const std::string& name, VX5UTF8String& entry)
{
    // The map runs through the ids as ascending numbers, so "RM" (0x524D) comes before "VX5"
    // (0x565835), then "VX5C" and "VX5X". For a name in several tables, such as
    // "UnknownException", the game's entry is found first. An entry without text also ends the
    // search.
    for (auto& [id, table] : Registry())
    {
        if (table.TryFindString(name, entry))
            return true;
    }
    entry = VX5UTF8String();
    return false;
}

VX5UTF8String VX5Language::GetStringFromAllTables(const std::string& name)
{
    VX5UTF8String entry;
    if (FindStringInAllTables(name, entry))
        return entry;
    const std::wstring wideName = VX5ToWide(name);
    throw VX5LanguageException(CoreMessage(VX5CoreStrings::StringNotFound, L"%STRINGNAME%", wideName,
                                           L"Could not find string named '" + wideName + L"'."));
}

void VX5Language::RegisterNames(std::span<const char* const> names, std::span<const VX5LanguageCode> codes)
{
    // Built aside and moved in at the end, so that a faulty list leaves the table as it was.
    std::map<std::string, uint32_t> newNames;
    std::vector<VX5UTF8String> newEntries;
    std::map<std::wstring, uint16_t> newCodes;
    for (const char* name : names)
    {
        if (name == nullptr || *name == '\0')
            throw VX5LanguageException(L"A compiled string name list holds an empty name.");
        // Taken from the size before insertion, so the first name gets 1. VX5MakeNameCodes numbers
        // the same list by position, and both must agree for the codes to fit.
        const uint32_t index = static_cast<uint32_t>(newNames.size() + 1);
        if (!newNames.emplace(name, index).second)
            throw VX5LanguageException(L"A compiled string name list holds the name '" + VX5ToWide(name) +
                                       L"' twice.");
    }
    newEntries.resize(newNames.size());
    // newNames iterates in sorted order, not list order, hence the placement by index. Each entry
    // gets the address of the map's key; moving the map below keeps its nodes, and so these
    // addresses, in place.
    for (const auto& [name, index] : newNames)
        newEntries[index - 1] = VX5UTF8String(nullptr, nullptr, &name);
    for (const VX5LanguageCode& code : codes)
    {
        // The lower bound matters as much as the upper one: a code left at its default of 0 is
        // refused, since indices start at 1.
        const auto inList = [&newEntries](uint16_t index)
        { return index >= 1 && index <= newEntries.size(); };
        if (!inList(code.category) || !inList(code.member) || !inList(code.index))
            throw VX5LanguageException(L"A compiled string code names an index outside its name list.");
        newCodes[CodeKey(code.category, code.member)] = code.index;
    }
    // Replacing the entries drops texts loaded earlier, but m_files keeps its file names, so the
    // same file cannot be loaded again afterwards. Names must therefore be registered before any
    // file is loaded.
    m_names = std::move(newNames);
    m_entries = std::move(newEntries);
    m_codes = std::move(newCodes);
}

void VX5Language::LoadLanguageFile(const std::string& fileName, const std::string& language)
{
    // Tested before opening, so that a second load reports itself and not the file.
    RaiseIfLoaded(fileName);
    // Like every content path, the name may use either separator and any letter case.
    std::unique_ptr<FILE, int (*)(FILE*)> file(PlatformOpenFile(fileName, "rb"), &std::fclose);
    std::string content;
    bool failed = file == nullptr;
    if (!failed)
    {
        char buffer[65536];
        size_t got = 0;
        // fread returns 0 both at the end of the file and on an error; ferror below tells them
        // apart, so a partly read file is not loaded.
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
            content.append(buffer, got);
        failed = std::ferror(file.get()) != 0;
    }
    if (failed)
        throw VX5LanguageException(L"Could not open language file '" + VX5ToWide(fileName) + L"'.");
    LoadLanguageContent(fileName, std::move(content), language);
}

// The message is looked up in this table, not in the core table. File names are compared exactly
// as given, so two spellings of one path count as two files.
void VX5Language::RaiseIfLoaded(const std::string& fileName) const
{
    if (m_files.count(fileName) == 0)
        return;
    const std::wstring wideName = VX5ToWide(fileName);
    VX5UTF8String twice;
    std::wstring message;
    if (TryFindString("VX5Strings::LanguageLoadedTwice", twice))
    {
        message = VX5WideFromUTF8(twice);
        VX5StringReplaceAll(message, L"%FILENAME%", wideName);
    }
    else
        message = L"Language file named '" + wideName + L"' was loaded twice!";
    throw VX5LanguageException(message);
}

void VX5Language::LoadLanguageContent(const std::string& fileName, std::string content,
                                      const std::string& language)
{
    RaiseIfLoaded(fileName);
    // The content is put in its final place before it is parsed, because the entries will point
    // into it. From here on the file counts as loaded, even if a later step throws.
    const std::string& text = m_files.emplace(fileName, std::move(content)).first->second;
    std::string currentLanguage;
    std::string currentName;
    LanguageFileReader reader(text.data(), text.data() + text.size());
    LanguageFileEntry entry;
    while (reader.Next(entry))
    {
        if (entry.key == "%%LANGUAGE")
            currentLanguage = entry.value;
        else if (entry.key == "%%NAME")
            currentName = entry.value;
        else if (entry.key == "%%STRING")
        {
            // A text in another language leaves currentName set, so one name can be followed by
            // several language and text pairs until the requested one arrives. AddString then
            // clears the name, and further texts without a new "%%NAME" line add nothing.
            if (currentLanguage == language)
                AddString(currentName, entry.textBegin, entry.textEnd, true);
        }
        else if (entry.key == "%%CATEGORY")
        {
            if (currentLanguage == language && !currentName.empty() && !entry.value.empty())
                AddToCategory(currentName, entry.value);
        }
        // Every other key changes nothing.
    }
    // A name left over at the end (its text was under another language, or never came) is
    // registered without text; giving it the last value read could overwrite a text of the
    // requested language with another language's.
    AddString(currentName, nullptr, nullptr, false);
}

void VX5Language::AddString(std::string& name, const char* begin, const char* end, bool definesText)
{
    if (name.empty())
        return;
    // Everything before the last "::" is registered first, recursively. In an empty table
    // "A::B::C" gives "A" index 1, "A::B" index 2 and itself index 3. The parts after a separator
    // are not registered on their own.
    const size_t separator = name.rfind("::");
    if (separator != std::string::npos)
    {
        std::string category = name.substr(0, separator);
        AddString(category, nullptr, nullptr, false);
    }
    const auto found = m_names.find(name);
    if (found == m_names.end())
    {
        // Computed only after the recursion above, which may have appended entries. The new entry
        // sits at element index - 1, keeping names and entries in step.
        const uint32_t index = static_cast<uint32_t>(m_entries.size() + 1);
        const auto inserted = m_names.emplace(name, index).first;
        m_entries.emplace_back(begin, end, &inserted->first);
    }
    else
    {
        VX5UTF8String& entry = m_entries[found->second - 1];
        if (definesText && entry.HasText())
            PlatformDebugOutput("Test\n"); // a language file defines this name twice
        // A text replaces whatever is there, while a call without text leaves an existing text
        // alone. The index does not change, so indices from the compiled list remain valid after
        // loading.
        if (definesText || !entry.HasText())
            entry = VX5UTF8String(begin, end, &found->first);
    }
    name.clear();
}

VX5UTF8String VX5Language::GetString(uint32_t index) const
{
    VX5UTF8String entry;
    if (TryGetString(index, entry))
        return entry;
    throw VX5LanguageException(CoreMessage(VX5CoreStrings::StringIndexNotFound, L"%INDEX%", Decimal(index),
                                           L"Could not find string with index '" + Decimal(index) + L"'."));
}

bool VX5Language::TryGetString(uint32_t index, VX5UTF8String& entry) const
{
    // Zero is tested first because index - 1 would wrap around to the largest unsigned value.
    if (index == 0 || index > m_entries.size())
    {
        entry = VX5UTF8String();
        return false;
    }
    entry = m_entries[index - 1];
    return true;
}

std::string VX5Language::GetName(uint32_t index) const
{
    if (index == 0)
        return std::string();
    if (index <= m_entries.size() && m_entries[index - 1].GetName() != nullptr)
        return *m_entries[index - 1].GetName();
    throw VX5LanguageException(
        CoreMessage(VX5CoreStrings::StringNameWithIndexNotFound, L"%INDEX%", Decimal(index),
                    L"No string name found for string with index " + Decimal(index) + L"."));
}

// The empty name counts as not found here, although FindIndex answers 0 for it without raising.
bool VX5Language::TryFindIndex(const std::string& name, uint32_t& index) const
{
    const auto found = m_names.find(name);
    if (name.empty() || found == m_names.end())
    {
        index = 0;
        return false;
    }
    index = found->second;
    return true;
}

uint32_t VX5Language::FindIndex(const std::string& name) const
{
    if (name.empty())
        return 0;
    uint32_t index = 0;
    if (TryFindIndex(name, index))
        return index;
    throw VX5LanguageException(CoreMessage(VX5CoreStrings::StringNotFound, L"%STRINGNAME%", VX5ToWide(name),
                                           L"Could not find the specified string."));
}

VX5UTF8String VX5Language::GetStringByName(const std::string& name) const
{
    // For the empty name FindIndex gives 0, which GetString refuses, so the error speaks of an
    // index and not of a name.
    return GetString(FindIndex(name));
}

bool VX5Language::TryFindString(const std::string& name, VX5UTF8String& entry) const
{
    uint32_t index = 0;
    if (TryFindIndex(name, index))
        return TryGetString(index, entry);
    entry = VX5UTF8String();
    return false;
}

// Both maps are always extended together, so checking the name's own list is enough to keep
// duplicates out of either.
void VX5Language::AddToCategory(const std::string& name, const std::string& category)
{
    std::vector<std::string>& categories = m_categoriesOfName[name];
    if (std::find(categories.begin(), categories.end(), category) != categories.end())
        return;
    categories.push_back(category);
    m_membersOfCategory[category].push_back(name);
}

const std::vector<std::string>& VX5Language::GetCategories(const std::string& name) const
{
    // A shared empty list lets the method return a reference for unknown names too. A reference to
    // a real list shows later additions, as files loaded afterwards append to it.
    static const std::vector<std::string> none;
    const auto found = m_categoriesOfName.find(name);
    return found != m_categoriesOfName.end() ? found->second : none;
}

const std::vector<std::string>& VX5Language::GetCategoryMembers(const std::string& category) const
{
    static const std::vector<std::string> none;
    const auto found = m_membersOfCategory.find(category);
    return found != m_membersOfCategory.end() ? found->second : none;
}

std::wstring VX5Language::CodeKey(uint16_t category, uint16_t member)
{
    // The braces build a string of exactly two characters, so an index of 0 is kept as a character
    // and does not end the key. The first is the category, the second the member, and
    // FindIndexByCode reads them back in that order.
    return std::wstring{static_cast<wchar_t>(category), static_cast<wchar_t>(member)};
}

bool VX5Language::HasStringCode(uint16_t category, uint16_t member) const
{
    return m_codes.count(CodeKey(category, member)) != 0;
}

uint32_t VX5Language::FindIndexByCode(uint16_t category, uint16_t member) const
{
    const auto found = m_codes.find(CodeKey(category, member));
    if (found != m_codes.end())
        return found->second;

    VX5UTF8String core;
    // Without the core text there is no template to fill, so the pair is reported by its plain
    // numbers.
    if (!FindTable(VX5LanguageCoreTable).TryGetString(VX5CoreStrings::StringNameWithIndexNotFound, core))
        throw VX5LanguageException(L"No string name found for string with index " + Decimal(category) + L"#" +
                                   Decimal(member) + L".");
    // Names the pair as "category#member" from the compound names that share each part.
    std::wstring categoryText = Decimal(category);
    std::wstring memberText = Decimal(member);
    bool categorySeen = false;
    bool memberSeen = false;
    // Searches for any compound name sharing one part, since the pair itself is unknown. If
    // "Strings::GenericError" has the wanted category but no name has member 999, the message says
    // "Strings#999": a part that is never seen keeps its number.
    for (const auto& [key, index] : m_codes)
    {
        if (!categorySeen && static_cast<uint16_t>(key[0]) == category)
        {
            const std::string name = GetName(index);
            categoryText = VX5ToWide(name.substr(0, name.find(':')));
            categorySeen = true;
        }
        if (!memberSeen && static_cast<uint16_t>(key[1]) == member)
        {
            const std::string name = GetName(index);
            const size_t colon = name.rfind(':');
            memberText = VX5ToWide(colon == std::string::npos ? name : name.substr(colon + 1));
            memberSeen = true;
        }
    }
    std::wstring message = VX5WideFromUTF8(core);
    VX5StringReplaceAll(message, L"%INDEX%", categoryText + L"#" + memberText);
    throw VX5LanguageException(message);
}

// VX5MacroString: a string-table text with named, typed arguments that replace its macro tokens.
#pragma once

#include "vx5/types/VX5MacroArgumentBase.h"
#include "vx5/types/VX5MacroDataArgument.h"
#include "vx5/types/VX5MacroFloatArgument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A reference to a text of a language string table (table id and string index) with arguments
// in the order they were added. Expanding fetches the text and replaces every occurrence of each
// argument's token with the argument's text, one argument after the other, so text inserted by
// an earlier argument may hold tokens that a later one replaces, never the reverse. An argument
// may itself be a macro string, which expands its own text. Game code keeps macro strings in
// its objects and refills their arguments when values change; the setters answer the macro
// string so that calls chain. The checksum sums the arguments' names and kinds so that two macro
// strings of the same structure copy argument by argument; it is never stored. The macro string
// owns its arguments. It does not keep the fetched text: each expansion reads the table again.
class VX5MacroString final : public VX5MacroArgumentBase
{
public:
    // The string index and table id of a macro string without text.
    static constexpr uint32_t None = 0xFFFFFFFFu;

    VX5MacroString() : VX5MacroArgumentBase(std::wstring()) {}
    VX5MacroString(std::wstring name, uint32_t stringIndex, uint32_t tableId);
    // Takes the given name, then assigns other (Assign).
    VX5MacroString(std::wstring name, const VX5MacroString& other);
    VX5MacroString(const VX5MacroString& other) : VX5MacroString(other.GetName(), other) {}
    // Assign: keeps this name.
    VX5MacroString& operator=(const VX5MacroString& other)
    {
        Assign(other);
        return *this;
    }
    ~VX5MacroString() override = default;

    // No text and no arguments, as a new macro string; holders reset one before giving it another
    // text.
    void Reset();
    // A new index discards the arguments; the same index with another table keeps them.
    VX5MacroString& SetString(uint32_t stringIndex, uint32_t tableId);
    // The argument of that name and kind gets the value; without one a new argument is appended.
    // An argument of that name but another kind is replaced by one appended at the end.
    VX5MacroString& SetArgument(const std::wstring& name, uint32_t value);
    VX5MacroString& SetArgument(const std::wstring& name, int32_t value);
    VX5MacroString& SetArgument(const std::wstring& name, const std::wstring& value);
    // The text must outlive the macro string's expansions: only the pointer is kept.
    VX5MacroString& SetArgument(const std::wstring& name, const wchar_t* value);
    // A nested macro string: an existing one is assigned from value, a new one copies it.
    VX5MacroString& SetArgument(const std::wstring& name, const VX5MacroString& value);
    VX5MacroString& SetFloatArgument(const std::wstring& name, float value, int32_t precision);
    // A nested macro string given by its text: an existing one gets SetString.
    VX5MacroString& SetStringArgument(const std::wstring& name, uint32_t stringIndex, uint32_t tableId);

    // The first argument of that name when it is of kind Kind; one of another kind is deleted
    // and removed, and the answer is null, as for a name without argument.
    template <class Kind> Kind* FindArgument(const std::wstring& name);

    // The text with every argument substituted; the empty text for an empty macro string.
    // Raises VX5LanguageException for a string the table lacks, and VX5Exception "Error
    // expanding macro: ..." for any other engine error while fetching the text.
    std::wstring Expand() const override;
    // Takes other's text and its arguments (Algorithms in the source); raises VX5Exception when
    // the two argument lists claim the same structure but differ.
    void Assign(const VX5MacroString& other);

    // Same table, index, argument count and checksum, and pairwise equal arguments.
    bool Equals(const VX5MacroArgumentBase& other) const override;
    bool NotEquals(const VX5MacroArgumentBase& other) const override { return !Equals(other); }
    // Assign from another macro string; raises VX5Exception for another kind.
    void AssignFrom(const VX5MacroArgumentBase& other) override;
    std::unique_ptr<VX5MacroArgumentBase> Clone() const override;
    const char* GetKindName() const override { return "VX5MacroString"; }

    bool IsEmpty() const { return m_stringIndex == None; }
    uint32_t GetStringIndex() const { return m_stringIndex; }
    uint32_t GetTableId() const { return m_tableId; }
    uint32_t GetChecksum() const { return m_checksum; }
    size_t GetArgumentCount() const { return m_arguments.size(); }
    const VX5MacroArgumentBase& GetArgument(size_t position) const { return *m_arguments.at(position); }

private:
    template <class T> VX5MacroString& SetDataArgument(const std::wstring& name, T value);
    void Append(std::unique_ptr<VX5MacroArgumentBase> argument);
    void ClearArguments();
    void UpdateChecksum();
    // Raises when arguments exist under a zero checksum.
    void CheckChecksum() const;

    uint32_t m_stringIndex = None;
    uint32_t m_tableId = None;
    uint32_t m_checksum = 0;
    std::vector<std::unique_ptr<VX5MacroArgumentBase>> m_arguments;
};

template <class Kind> Kind* VX5MacroString::FindArgument(const std::wstring& name)
{
    for (auto at = m_arguments.begin(); at != m_arguments.end(); ++at)
    {
        if ((*at)->GetName() != name)
            continue;
        if (auto* same = dynamic_cast<Kind*>(at->get()))
            return same;
        m_arguments.erase(at);
        UpdateChecksum();
        return nullptr;
    }
    return nullptr;
}

// VX5MacroString: setters, checksum, expansion and the copying rules of macro strings.
#include "vx5/types/VX5MacroString.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <typeinfo>

// Keeps a reference to a table text together with an ordered list of arguments, and turns both
// into the final text on demand. The setters look an argument up by name and kind, and either
// change it in place or append a new one. Each change to the list's names or kinds must be
// followed by a new checksum, because Assign uses it to choose between copying values pairwise and
// rebuilding the list from clones. Nested macro strings go through the same methods, so expanding,
// copying and comparing are recursive.
VX5MacroString::VX5MacroString(std::wstring name, uint32_t stringIndex, uint32_t tableId)
    : VX5MacroArgumentBase(std::move(name)), m_stringIndex(stringIndex), m_tableId(tableId)
{
}

VX5MacroString::VX5MacroString(std::wstring name, const VX5MacroString& other)
    : VX5MacroArgumentBase(std::move(name))
{
    // The member initializers have already set up an empty list with checksum 0, so Assign either
    // finds other empty too or clones its whole list.
    Assign(other);
}

void VX5MacroString::Reset()
{
    m_stringIndex = None;
    m_tableId = None;
    ClearArguments();
}

VX5MacroString& VX5MacroString::SetString(uint32_t stringIndex, uint32_t tableId)
{
    // The comparison has to come before the index is overwritten.
    if (stringIndex != m_stringIndex)
        ClearArguments();
    m_stringIndex = stringIndex;
    m_tableId = tableId;
    return *this;
}

template <class T> VX5MacroString& VX5MacroString::SetDataArgument(const std::wstring& name, T value)
{
    // A value changed in place needs no new checksum, since only names and kinds are summed.
    // FindArgument may remove an argument of another kind first, so the append below never leaves
    // the removed one beside the new one.
    if (auto* existing = FindArgument<VX5MacroDataArgument<T>>(name))
        existing->SetValue(std::move(value));
    else
        Append(std::make_unique<VX5MacroDataArgument<T>>(name, std::move(value)));
    return *this;
}

VX5MacroString& VX5MacroString::SetArgument(const std::wstring& name, uint32_t value)
{
    // T is deduced from value, so uint32_t and int32_t are different kinds: setting a name first
    // with one and then with the other moves the argument to the end of the list, which also
    // changes the order of replacement.
    return SetDataArgument(name, value);
}

VX5MacroString& VX5MacroString::SetArgument(const std::wstring& name, int32_t value)
{
    return SetDataArgument(name, value);
}

VX5MacroString& VX5MacroString::SetArgument(const std::wstring& name, const std::wstring& value)
{
    // Here T is std::wstring and the argument owns a copy of the text, unlike in the pointer
    // overload.
    return SetDataArgument(name, value);
}

VX5MacroString& VX5MacroString::SetArgument(const std::wstring& name, const wchar_t* value)
{
    return SetDataArgument(name, value);
}

VX5MacroString& VX5MacroString::SetArgument(const std::wstring& name, const VX5MacroString& value)
{
    if (auto* existing = FindArgument<VX5MacroString>(name))
        existing->Assign(value);
    else
        Append(std::make_unique<VX5MacroString>(name, value));
    return *this;
}

VX5MacroString& VX5MacroString::SetFloatArgument(const std::wstring& name, float value, int32_t precision)
{
    if (auto* existing = FindArgument<VX5MacroFloatArgument>(name))
        existing->Set(value, precision);
    else
        Append(std::make_unique<VX5MacroFloatArgument>(name, value, precision));
    return *this;
}

VX5MacroString& VX5MacroString::SetStringArgument(const std::wstring& name, uint32_t stringIndex,
                                                  uint32_t tableId)
{
    // Changing the nested text leaves this macro string's checksum valid, because the nested one
    // counts only by its name and kind.
    if (auto* existing = FindArgument<VX5MacroString>(name))
        existing->SetString(stringIndex, tableId);
    else
        Append(std::make_unique<VX5MacroString>(name, stringIndex, tableId));
    return *this;
}

void VX5MacroString::Append(std::unique_ptr<VX5MacroArgumentBase> argument)
{
    m_arguments.push_back(std::move(argument));
    UpdateChecksum();
}

void VX5MacroString::ClearArguments()
{
    m_arguments.clear();
    // The same value UpdateChecksum computes for an empty list.
    m_checksum = 0;
}

// Sums the characters of each name and kind name and weights the sum by the argument's position,
// so that order counts. For example, "%A%" sums to 139 and "VX5MacroString" to 1356, so such an
// argument adds 149500000 in first place and 299000000 in second.
void VX5MacroString::UpdateChecksum()
{
    // Unsigned 32-bit arithmetic throughout: the sum may wrap.
    uint32_t checksum = 0;
    uint32_t position = 1;
    for (const auto& argument : m_arguments)
    {
        uint32_t nameSum = 0;
        for (wchar_t c : argument->GetName())
            nameSum += static_cast<uint32_t>(c);
        uint32_t kindSum = 0;
        for (const char* c = argument->GetKindName(); *c != '\0'; ++c)
            kindSum += static_cast<unsigned char>(*c);
        checksum += (nameSum + kindSum) * position * 100000u;
        ++position;
    }
    m_checksum = checksum;
}

void VX5MacroString::CheckChecksum() const
{
    // Zero stands for an empty list, so a filled list with that checksum is refused before Assign
    // can take it for an empty one.
    if (m_checksum == 0 && !m_arguments.empty())
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"MacroString with arguments should not have 0 checksum. (%s - %d)",
                                   m_name.c_str(), static_cast<int>(m_arguments.size())));
}

std::wstring VX5MacroString::Expand() const
{
    // Only the string index decides; without this return the table lookup would run with None.
    if (IsEmpty())
        return std::wstring();
    std::wstring text;
    try
    {
        VX5Language::FindTable(m_tableId).GetString(m_stringIndex).ToWString(text);
    }
    catch (const VX5Exception& e)
    {
        // A VX5LanguageException is no VX5Exception and passes unchanged.
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Error expanding macro: %s\n%s", m_name.c_str(), e.GetMessage().c_str()));
    }
    // This loop is outside the try block, so an exception from a nested macro string keeps the
    // message that names the nested one and is not wrapped again.
    for (const auto& argument : m_arguments)
        VX5StringReplaceAll(text, argument->GetName(), argument->Expand());
    return text;
}

void VX5MacroString::Assign(const VX5MacroString& other)
{
    m_stringIndex = other.m_stringIndex;
    m_tableId = other.m_tableId;
    CheckChecksum();
    other.CheckChecksum();

    // Two empty lists both have checksum 0 and also take this branch, where the loops then do
    // nothing.
    if (m_checksum == other.m_checksum)
    {
        // Same structure claimed: copy value by value. Every pair is checked before any value
        // is copied, so a failed copy leaves the arguments as they were.
        if (m_arguments.size() != other.m_arguments.size())
            VX5_THROW(VX5Exception,
                      VX5FormatWString(
                          L"Error copying MacroStrings. MacroStrings have different numbers of arguments. "
                          L"(%s - %d) (%s - %d)",
                          m_name.c_str(), static_cast<int>(m_arguments.size()), other.m_name.c_str(),
                          static_cast<int>(other.m_arguments.size())));
        for (size_t k = 0; k < m_arguments.size(); ++k)
        {
            const VX5MacroArgumentBase& mine = *m_arguments[k];
            const VX5MacroArgumentBase& theirs = *other.m_arguments[k];
            // Equal checksums do not prove equal names: "%AB%" and "%BA%" have the same character
            // sum.
            if (mine.GetName() != theirs.GetName())
                VX5_THROW(VX5Exception,
                          VX5FormatWString(
                              L"Error copying MacroStrings. Arguments have different macro names. (%s / %s)",
                              mine.GetName().c_str(), theirs.GetName().c_str()));
            // typeid on these references gives the dynamic class, so two data arguments with
            // different value types count as different kinds.
            if (typeid(mine) != typeid(theirs))
                RaiseDifferentKinds(mine, theirs);
        }
        // Assigning a macro string to itself leaves nothing to copy.
        if (this != &other)
        {
            for (size_t k = 0; k < m_arguments.size(); ++k)
                m_arguments[k]->AssignFrom(*other.m_arguments[k]);
        }
        return;
    }

    // Another structure: rebuild the list as a copy. The clones are made first, because other
    // may be one of this macro string's own arguments.
    std::vector<std::unique_ptr<VX5MacroArgumentBase>> copies;
    copies.reserve(other.m_arguments.size());
    // Each clone keeps its name and kind and the order stays the same, so other's checksum holds
    // for the copies too.
    for (const auto& argument : other.m_arguments)
        copies.push_back(argument->Clone());
    // Read before the list is replaced: if other is one of the old arguments, the move below
    // destroys it.
    const uint32_t checksum = other.m_checksum;
    m_arguments = std::move(copies);
    m_checksum = checksum;
}

bool VX5MacroString::Equals(const VX5MacroArgumentBase& other) const
{
    const auto* same = dynamic_cast<const VX5MacroString*>(&other);
    // The count is compared before the loop so that one index is valid in both lists. The names
    // take part through the checksum; the loop compares kinds and values.
    if (same == nullptr || same->m_tableId != m_tableId || same->m_stringIndex != m_stringIndex ||
        same->m_arguments.size() != m_arguments.size() || same->m_checksum != m_checksum)
        return false;
    for (size_t k = 0; k < m_arguments.size(); ++k)
    {
        if (m_arguments[k]->NotEquals(*same->m_arguments[k]))
            return false;
    }
    return true;
}

void VX5MacroString::AssignFrom(const VX5MacroArgumentBase& other)
{
    const auto* same = dynamic_cast<const VX5MacroString*>(&other);
    if (same == nullptr)
        RaiseDifferentKinds(*this, other);
    Assign(*same);
}

std::unique_ptr<VX5MacroArgumentBase> VX5MacroString::Clone() const
{
    // The copy constructor passes on the name and runs Assign, which clones the arguments in turn,
    // so the result shares no argument object with this one.
    return std::make_unique<VX5MacroString>(*this);
}

// RMLCommandLine: the launcher's arguments read as key and value pairs.
#pragma once

#include <map>
#include <string>
#include <vector>

/*
 The arguments after the program's path, read in pairs (1 and 2, 3 and 4, ...) while a value
 follows its key; an unpaired last argument is ignored. A "remove" pair adds its value to the
 removal list, in order; any other pair stores its value under its key, a later pair replacing an
 earlier one. Keys are compared by their exact text.
*/
class RMLCommandLine
{
public:
    static constexpr const wchar_t* CopyKey = L"copy";
    static constexpr const wchar_t* RemoveKey = L"remove";

    // arguments[0] is the program's path.
    explicit RMLCommandLine(const std::vector<std::wstring>& arguments);

    bool Has(const std::wstring& key) const { return m_values.count(key) != 0; }
    // The value of key; empty when it was not given.
    std::wstring Get(const std::wstring& key) const;
    const std::vector<std::wstring>& GetRemovals() const { return m_removals; }

private:
    std::map<std::wstring, std::wstring> m_values;
    std::vector<std::wstring> m_removals;
};

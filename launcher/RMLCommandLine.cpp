// RMLCommandLine: pairing the launcher's arguments.
#include "RMLCommandLine.h"

// Sorts the arguments into pairs once, in the constructor; later lookups only read the stored
// result, and an absent key gives the same empty text as an empty value.
RMLCommandLine::RMLCommandLine(const std::vector<std::wstring>& arguments)
{
    for (size_t key = 1; key + 1 < arguments.size(); key += 2)
    {
        if (arguments[key] == RemoveKey)
            m_removals.push_back(arguments[key + 1]);
        else
            m_values[arguments[key]] = arguments[key + 1];
    }
}

std::wstring RMLCommandLine::Get(const std::wstring& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::wstring() : found->second;
}

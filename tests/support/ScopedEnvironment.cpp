// ScopedEnvironment: saving and restoring variables through the C library's environment calls.
#include "ScopedEnvironment.h"

#include <cstdlib>

// Each change first records the variable's present state, and the destructor undoes the records
// newest first. With A=1, Set to 2 and then to 3 saves 1 and 2; undoing writes 2, then 1, so the
// oldest state wins.
ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
    {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

void ScopedEnvironment::Remember(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // The text is copied because a later setenv may invalidate getenv's pointer. An absent
    // variable is stored as nullopt, which keeps it distinct from one set to empty text.
    m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name)
{
    Remember(name);
    unsetenv(name.c_str());
}

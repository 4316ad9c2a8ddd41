// ScopedEnvironmentVariable: an environment variable set or removed for one scope.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or, given no value, removes) an environment variable for the scope and puts the previous
// state back afterwards. Tests run one per process, so the change reaches nothing else.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name))
    {
        if (const char* previous = std::getenv(m_name.c_str()))
            m_previous = previous;
        Apply(value);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;
    ~ScopedEnvironmentVariable() { Apply(m_previous); }

private:
    void Apply(const std::optional<std::string>& value) const
    {
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};

// ScopedEnvironment: sets environment variables for one test and restores them afterwards.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Logs the state before each change so that the destructor can undo them all; copying is deleted
// because two objects would replay the same log.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    void Remember(const std::string& name);
    // In order of change; a name changed twice has two entries.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

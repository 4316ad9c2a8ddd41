// VX5ConfigIncludeChain: the files whose reading led to the configuration text being read now.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/*
 * Configuration files pull in other files while they are read: included files (whose text or
 * tree takes the place of the include) and required files (read to define an entity type that
 * the file needs). A file that, directly or through others, includes or requires itself would be
 * read without end. The readers therefore carry this chain down every such step, from the
 * outermost file inward, and refuse a file that is already in it.
 *
 * Paths are compared as the file manager finds them: ignoring letter case, with "\" and "/" alike.
 * The chain also counts how deep the includes nest; a required file starts a new count, because
 * it is read as a file of its own.
 */
class VX5ConfigIncludeChain
{
public:
    // How deep includes may nest below a file read on its own.
    static constexpr uint32_t MaxIncludeDepth = 10;

    // The includes followed since the last required file of the chain (or since its start).
    uint32_t GetIncludeDepth() const;
    bool IsEmpty() const { return m_entries.empty(); }
    // Whether path is one of the files of the chain.
    bool Contains(const std::string& path) const;

    // The chain with the included file path added. Raises VX5Exception "Configuration file '%s'
    // includes itself (it is already being read)." when path is in the chain.
    VX5ConfigIncludeChain WithInclude(const std::string& path) const;
    // The same for a required file: "Required file '%s' requires itself (it is already being
    // read)."
    VX5ConfigIncludeChain WithRequire(const std::string& path) const;
    // Raises VX5Exception "Configuration file '%s' is included more than 10 levels deep." when
    // one more include would nest deeper than MaxIncludeDepth.
    void CheckIncludeDepth(const std::string& path) const;

private:
    struct Entry
    {
        std::string key;
        bool required = false;
    };

    // The form of a path under which the chain compares it.
    static std::string KeyOf(const std::string& path);

    std::vector<Entry> m_entries;
};

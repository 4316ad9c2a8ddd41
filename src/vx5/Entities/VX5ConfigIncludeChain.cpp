// VX5ConfigIncludeChain: the files being read around a configuration text, and the refusals.
#include "vx5/Entities/VX5ConfigIncludeChain.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

// Keeps the files being read, outermost first, as normalized paths. The With methods refuse a path
// already present and otherwise return a longer copy, leaving this chain as it was, so two
// includes side by side may name the same file. CheckIncludeDepth is a separate step that they do
// not perform.
uint32_t VX5ConfigIncludeChain::GetIncludeDepth() const
{
    uint32_t depth = 0;
    // Counts back from the innermost file and stops at a required one: include, require, include,
    // include gives 2.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend() && !entry->required; ++entry)
        ++depth;
    return depth;
}

bool VX5ConfigIncludeChain::Contains(const std::string& path) const
{
    const std::string key = KeyOf(path);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry.key == key; });
}

VX5ConfigIncludeChain VX5ConfigIncludeChain::WithInclude(const std::string& path) const
{
    if (Contains(path))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Configuration file '%s' includes itself (it is already being read).",
                                  path.c_str()));
    VX5ConfigIncludeChain chain = *this;
    chain.m_entries.push_back({KeyOf(path), false});
    return chain;
}

VX5ConfigIncludeChain VX5ConfigIncludeChain::WithRequire(const std::string& path) const
{
    if (Contains(path))
        VX5_THROW(
            VX5Exception,
            VX5FormatString("Required file '%s' requires itself (it is already being read).", path.c_str()));
    VX5ConfigIncludeChain chain = *this;
    chain.m_entries.push_back({KeyOf(path), true});
    return chain;
}

void VX5ConfigIncludeChain::CheckIncludeDepth(const std::string& path) const
{
    // At depth 10 the next include would be the eleventh, so equality already refuses.
    if (GetIncludeDepth() >= MaxIncludeDepth)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Configuration file '%s' is included more than %u levels deep.",
                                  path.c_str(), MaxIncludeDepth));
}

std::string VX5ConfigIncludeChain::KeyOf(const std::string& path)
{
    std::string key = path;
    // Folding case and slashes makes "Data\A.xml" and "data/a.xml" one key.
    VX5StringToLower(key);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// RMScenarioChildren: the children of a saved game's root element filed by name in one pass.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

class VX5XMLTree;

/*
 The load reads a few dozen keys and lists from the root of a saved game, which holds an element
 for every holding and brigade: walking all of them for each key would make the load grow faster
 than the game. One pass files the element children by name, in document order; each look-up is
 then one find. The document must outlive the filing and keep its children while it is used.
*/
class RMScenarioChildren
{
public:
    using Elements = std::vector<const VX5XMLTree*>;

    explicit RMScenarioChildren(const VX5XMLTree& element);

    // The children of that name, in document order; empty when there are none.
    const Elements& All(std::wstring_view name) const;
    // The last child of that name, or null.
    const VX5XMLTree* Last(std::wstring_view name) const;
    // A new element of the root's name holding copies of the children of these names, each
    // name's in document order: a key read from it reads as it would from the whole root.
    std::unique_ptr<VX5XMLTree> CopyNamed(std::span<const wchar_t* const> names) const;

private:
    const VX5XMLTree& m_element;
    std::unordered_map<std::wstring_view, Elements> m_byName;
};

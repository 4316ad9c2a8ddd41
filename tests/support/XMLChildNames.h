// XMLChildNames: the names of an element's child elements, for tests that check what a writer wrote and in what order.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <string>
#include <vector>

// The names of the element's child elements in document order; text children are passed over.
inline std::vector<std::wstring> ChildNames(const VX5XMLTree& element)
{
    std::vector<std::wstring> names;
    for (const VX5XMLElement* child : element.GetChildren())
        if (const VX5XMLTree* tree = child->AsTree())
            names.push_back(tree->GetName());
    return names;
}

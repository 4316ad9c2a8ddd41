// VX5EntitySpec: the pair of class keyword and type name that names an entity type.
#pragma once

#include <string>

// A plain record, copied by value. The class keyword is the one under which a prototype is
// registered ("guiwindow"); the type name is the definition's own name. Both compare exactly
// (case-sensitive). Build it with named fields, VX5EntitySpec{.className = "guiwindow",
// .typeName = "x"}, so that the two texts cannot change places unnoticed.
struct VX5EntitySpec
{
    std::string className;
    std::string typeName;

    // The key under which the entity manager keeps the type: class keyword, "|", type name.
    std::string GetKey() const { return className + "|" + typeName; }

    bool operator==(const VX5EntitySpec& other) const = default;
};

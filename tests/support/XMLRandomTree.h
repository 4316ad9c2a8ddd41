// XMLRandomTree: random element trees with every node kind, and the trees they read back as from text and
// from Fast Infoset.
#pragma once

#include "vx5/VX5Random.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>

struct XMLRandomTreeShape
{
    int32_t maxDepth = 4;
    int32_t maxChildren = 5;
    int32_t maxAttributes = 3;
    // Only characters that XML 1.0 allows in a document (no control characters but tab, line
    // feed and carriage return, no U+FFFF, no surrogate values) and names without colons (which
    // namespace-aware parsers take for prefixes), so that an independent parser reads what is
    // written as this system does. No boolean list is empty: the reference Fast Infoset decoder
    // refuses the one octet that stands for an empty one.
    bool strictXML = false;
};

// A tree of elements, character data (markup characters, white space, "]]>", text beyond the
// basic plane and, unless excluded, control characters), typed values and typed lists, with
// attributes of all value kinds. Element and attribute names are valid XML names.
std::unique_ptr<VX5XMLTree> XMLRandomTree(VX5Random& random, const XMLRandomTreeShape& shape);

// What the text reader gives back for a tree written in the compact form: every value node
// becomes character data holding its text form, runs of value children become one node, and
// empty texts disappear.
std::unique_ptr<VX5XMLTree> XMLTreeAsReadFromCompactText(const VX5XMLTree& tree);
// The same for the indented document form, whose line feeds and tabs come back as text.
std::unique_ptr<VX5XMLTree> XMLTreeAsReadFromIndentedText(const VX5XMLTree& tree);

// What the Fast Infoset reader gives back for a tree the Fast Infoset writer wrote: children that
// are empty texts or lists without items disappear, attribute values that are lists without items
// become empty character data, one-item lists become the single value of their kind; everything
// else comes back unchanged.
std::unique_ptr<VX5XMLTree> XMLTreeAsReadFromFastInfoset(const VX5XMLTree& tree);

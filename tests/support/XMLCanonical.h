// XMLCanonical: canonical XML text (W3C Canonical XML 1.0) of element trees, to compare with an independent
// parser.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <string>

// The canonical form of the tree as UTF-8: attributes in name order between double quotation
// marks, every element as a start and an end tag, the value nodes' text forms as character data,
// and the canonical escapes ("&amp;", "&lt;", "&gt;", "&quot;", "&#x9;", "&#xA;", "&#xD;").
std::string XMLCanonicalText(const VX5XMLTree& tree);

// The canonical text that another tool printed, without its comments and processing
// instructions and the line feeds that separate them from the root element: what remains of a
// document in the tree the text reader builds.
std::string XMLCanonicalWithoutCommentsAndInstructions(const std::string& canonical);

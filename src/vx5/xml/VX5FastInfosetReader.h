// VX5FastInfosetReader: the entry point through which documents in the Fast Infoset encoding are read.
#pragma once

#include <istream>

class VX5XMLTree;

// Clears tree and reads into it the Fast Infoset document that starts at the stream's current
// position (its first octets E0 00); the tree becomes the document's root element. Raises
// VX5XMLException when the document cannot be read.
void VX5XMLReadFastInfoset(VX5XMLTree& tree, std::istream& in);

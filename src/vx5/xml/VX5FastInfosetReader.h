// VX5FastInfosetReader: the entry point through which documents in the Fast Infoset encoding are read.
#pragma once

#include <istream>

class VX5XMLTree;

/*
 Reads a version 1 Fast Infoset document in the subset the writer produces, and beyond it the
 element and attribute names given as indexes into their name tables, as other encoders write
 them. Values of the built-in encoding algorithms come back as typed value nodes (one item as the
 single kind, more or none as the list kind); text comes back as VX5XMLCData; a value given by
 index as a copy of the value it refers to.

 Outside input is never trusted: a document that ends early, an index that is not (yet) in its
 table, a length beyond what is left of the input and a boolean value whose unused-bit count
 cannot be are refused, and nothing is allocated for a length before its octets are known to be
 there. Processing instructions, comments, entity references, prefixes, namespaces, UTF-16 and
 restricted alphabets are refused as unsupported. Nothing after the document terminator is read.
*/

// Clears tree and reads into it the Fast Infoset document that starts at the stream's current
// position (its first octets E0 00); the tree becomes the document's root element. Raises
// VX5XMLException when the document cannot be read (VX5Exception when it ends early, the UTF-8
// decoder's errors for bad text); the tree then holds what was read before the failure.
void VX5XMLReadFastInfoset(VX5XMLTree& tree, std::istream& in);

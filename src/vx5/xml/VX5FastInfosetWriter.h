// VX5FastInfosetWriter: stores an XML tree as a complete Fast Infoset document.
#pragma once

#include <ostream>

class VX5XMLTree;

/*
 Writes root and everything below it as a version 1 Fast Infoset document: the header
 E0 00 00 01 00, the root element, the document terminator. Names are always literal qualified
 names without prefix or namespace, their local names going through one local-name table;
 attribute values and character chunks each go through a value table (FIValueTable), so that
 whatever occurs again costs only its index. Typed values are written with the built-in encoding
 algorithms and read back with their kinds.

 Character data with empty text and lists without items are not written as children (a chunk
 cannot be empty) and go out as the empty text as attribute values, so that they read back as
 they do from the text form; attribute carriers placed among the children write nothing. The tree must not
 change while it is written.

 Failures raise VX5XMLException (or VX5Exception from the bit stream when the destination refuses
 an octet); the stream then holds a partial document, its last octet completed.
*/
void VX5XMLWriteFastInfoset(const VX5XMLTree& root, std::ostream& out);

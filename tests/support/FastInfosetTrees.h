// FastInfosetTrees: documents written and read in memory, a tree holding every node kind, and octet helpers,
// for the Fast Infoset tests.
#pragma once

#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>

// The document VX5XMLTree::WriteFastInfoset writes for tree.
std::string FastInfosetWrite(const VX5XMLTree& tree);
// The tree VX5XMLTree::ReadFastInfoset reads from document.
std::unique_ptr<VX5XMLTree> FastInfosetRead(const std::string& document);

// A tree with every kind of value node both as attribute value and as child, nested elements,
// mixed content, repeated names and values (written by index the second time), texts in several
// scripts and texts and lists long enough for the wider length forms. It holds none of the forms
// that change on the way through Fast Infoset (empty text children, one-item or empty lists, NaN),
// so it reads back exactly equal.
std::unique_ptr<VX5XMLTree> FastInfosetTreeOfEveryKind();

// "E0 00 00 01 00": octets in hexadecimal, for messages and expectations.
std::string FastInfosetHex(const std::string& octets);
// Octets from a text of '0' and '1' (spaces ignored), completed with 0 bits to an octet.
std::string FastInfosetOctetsOfBits(const std::string& bits);

// The items of a document holding tree, one per line, as the Java peer lists them
// (FastInfosetPeerDump): "(name", "@name=value" in name order, the children, ")"; a value is '"'
// and its text (backslash, tab, line feed, carriage return and other characters below U+0020
// escaped with a backslash), or "#int:" and its items (single values as one item; floating items
// as the hexadecimal digits of their bits).
std::string FastInfosetDumpOf(const VX5XMLTree& tree);

// VX5XMLTextParser: reading XML text into an element tree, from octets in memory, a stream or a wide text.
#pragma once

#include <istream>
#include <string_view>

class VX5XMLTree;

/*
 * A small non-validating reader: elements, attributes, character data, CDATA sections,
 * comments, processing instructions, a document type declaration that is skipped, the entities
 * quot, apos, amp, lt, gt and nbsp, and decimal ("&#65;") and hexadecimal ("&#x41;") character
 * references. No namespaces, no DTD, no normalisation: what stands between tags reaches the tree
 * character for character, each run of it (CDATA sections joined in, comments and processing
 * instructions dropped) one VX5XMLCData. Attribute values become VX5XMLCData too.
 *
 * Parse errors leave as a VX5XMLException that gives the line, the column and the text near the
 * error; an error at the very end of the input (an unclosed comment or element, a cut-off tag)
 * leaves as the VX5XMLParsingException itself. A doubled byte-order mark raises VX5XMLException,
 * malformed UTF-8 VX5UnicodeException. After a failure the target holds what was read before it.
 */

// Whether a text is one whole document or element content.
enum class VX5XMLTextMode
{
    // White space, comments, processing instructions and a DOCTYPE around one root element; the
    // target is cleared and becomes the root. Text without any element leaves it cleared.
    Document,
    // Character data and elements mixed, as between the tags of an element; they are appended to
    // the target's children and the target's name is not touched.
    Content,
};

// UTF-8 octets held in memory.
void VX5XMLParseText(VX5XMLTree& target, std::string_view text, VX5XMLTextMode mode);
// One document read from the stream's current position to its end. Errors are located counting
// from that position; for a stream that cannot go back there, parse errors leave unlocated.
void VX5XMLParseText(VX5XMLTree& target, std::istream& in);
// One document held in a wide text, each unit one character (no UTF-8 decoding).
void VX5XMLParseWideText(VX5XMLTree& target, std::wstring_view text);

// VX5ConfigXMLReader: the configuration tree's own reader of its XML form: tokens, tree building,
// includes and required definitions.
#pragma once

#include "vx5/Entities/VX5ConfigIncludeChain.h"
#include "vx5/Entities/VX5XMLBlock.h"

#include <cstdint>
#include <string>

class VX5App;
class VX5ConfigNode;
class VX5XMLTag;

/*
 * A forgiving subset of XML: text runs, CDATA sections, tags with attributes; comments are
 * dropped, declarations become empty-named nodes, nothing is validated beyond the nesting of
 * start and end tags. Elements become VX5ConfigString nodes (no "type", "string", "stringlist")
 * or VX5ConfigBinary nodes (number types); empty elements become plain nodes.
 *
 * Two kinds of inclusion: an empty "_include" element with dontcache="true" is replaced, while
 * tokenizing, by the tokens of its file; any other "_include" element adds copies of the top-level
 * nodes of its file, which is read once and kept in the entity manager's include cache. Includes
 * nest at most 10 levels deep, and a file that is already being read is refused; both raise
 * VX5Exception naming the file. Elements nest at most VX5ConfigNode::MaxNesting deep.
 *
 * The reader belongs to one loading step: it carries the owner and the chain of files being read.
 */
class VX5ConfigXMLReader
{
public:
    VX5ConfigXMLReader(VX5App* owner, const VX5ConfigIncludeChain& chain) : m_owner(owner), m_chain(chain) {}

    // Appends the tokens of text to the list. Answers 0 when a tag or comment is not closed before
    // the end of the text (the tokens read so far stay), 1 otherwise.
    uint32_t Tokenize(const char* text, uint32_t length, VX5XMLBlockList& tokens);
    // Consumes tokens into node, up to node's end tag; depth is node's nesting below the file's
    // root. Answers node, or null when the tokens ran out first. Raises "Error Parsing XML. End tag
    // (%s) does not match start tag (%s).", "Entity include file not found: %s." and the nesting
    // and include refusals.
    VX5ConfigNode* Build(VX5ConfigNode& node, VX5XMLBlockList& tokens, uint32_t depth);
    // Defines the entity types that node's "_requires" children name and that are not defined
    // yet, reading (and first resolving the requirements of) the definitions of each file.
    // Answers 0 without an owner with a file manager and an entity manager, else 1.
    uint32_t ProcessRequires(VX5ConfigNode& node);

private:
    void IncludeCached(VX5ConfigNode& node, const VX5XMLTag& tag);
    void IncludeInline(const VX5XMLTag& tag, VX5XMLBlockList& tokens);
    void RequireDefinitions(const std::string& fileName);

    VX5App* m_owner;
    VX5ConfigIncludeChain m_chain;
};

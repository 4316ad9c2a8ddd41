// VX5ConfigXMLReader: tokenizing the XML form, building nodes from the tokens, includes and
// required definitions.
#include "vx5/Entities/VX5ConfigXMLReader.h"

#include "vx5/Entities/VX5ConfigBinary.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5ConfigString.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/Entities/VX5XMLTag.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <cstring>
#include <exception>
#include <memory>

namespace
{
bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether text holds word at position (and position + word's length stays inside length).
bool HasAt(const char* text, uint32_t length, uint32_t position, const char* word)
{
    const size_t size = std::strlen(word);
    // The length test runs before the memcmp, so a word that would reach past the text is a plain
    // mismatch and no byte beyond length is read.
    return position + size <= length && std::memcmp(text + position, word, size) == 0;
}
} // namespace

// Cuts the text from left to right into text, CDATA and tag tokens. The order of the tests at a
// '<' matters: CDATA and comments may contain '>' and so have to be recognised before the general
// tag case, which ends at the first '>'.
uint32_t VX5ConfigXMLReader::Tokenize(const char* text, uint32_t length, VX5XMLBlockList& tokens)
{
    // A null text counts as an empty one: success, with no tokens added.
    if (text == nullptr)
        return 1;
    // The pending text run: leading white space is dropped, trailing white space stays.
    uint32_t runStart = 0;
    // Zero also means that no run is open, which is what makes leading white space skippable.
    uint32_t runLength = 0;
    uint32_t position = 0;
    while (position < length)
    {
        const char c = text[position];
        if (c != '<')
        {
            if (runLength == 0)
            {
                if (IsWhite(c))
                {
                    ++position;
                    continue;
                }
                runStart = position;
            }
            ++runLength;
            ++position;
            continue;
        }
        if (runLength > 0)
        {
            // Any markup ends the run, comments included, so "a<!--x-->b<c>" gives two text
            // tokens, "a" and "b". For "  ab <c>" the run starts at 2 with length 3 and the token
            // is "ab ".
            tokens.push_back(std::make_unique<VX5XMLData>(std::string(text + runStart, runLength)));
            runLength = 0;
        }

        // The opening mark is 9 characters long, and at least one character has to follow it. The
        // sum is made in 64 bits so that it cannot wrap for a position near the top of the 32-bit
        // range.
        if (static_cast<uint64_t>(position) + 9 < length && HasAt(text, length, position + 1, "![CDATA["))
        {
            const uint32_t contentStart = position + 9;
            uint32_t contentEnd = length;
            // For "<![CDATA[a]]>" (13 characters) contentStart is 9, the end mark is found at 10,
            // the token holds "a" and reading goes on at 13.
            for (uint32_t i = contentStart; static_cast<uint64_t>(i) + 2 < length; ++i)
                if (text[i] == ']' && text[i + 1] == ']' && text[i + 2] == '>')
                {
                    contentEnd = i;
                    break;
                }
            tokens.push_back(std::make_unique<VX5XMLDataUnparsed>(
                std::string(text + contentStart, contentEnd - contentStart)));
            // A section without an end mark takes the rest of the text as its content and ends the
            // loop; unlike an unclosed comment it does not make the answer 0.
            position = contentEnd == length ? length : contentEnd + 3;
            continue;
        }

        if (static_cast<uint64_t>(position) + 3 < length && HasAt(text, length, position + 1, "!--"))
        {
            // A comment ends at the first "-->" from its '<' on; it leaves no token.
            uint32_t end = position;
            // The search starts at the '<' itself, so the dashes of the opening can also serve the
            // end: "<!-->" matches at offset 2 and is a complete comment.
            while (static_cast<uint64_t>(end) + 2 < length && !HasAt(text, length, end, "-->"))
                ++end;
            if (static_cast<uint64_t>(end) + 2 >= length)
                return 0;
            position = end + 3;
            continue;
        }

        const void* found = std::memchr(text + position, '>', length - position);
        if (found == nullptr)
            return 0;
        const uint32_t close = static_cast<uint32_t>(static_cast<const char*>(found) - text);
        // The tag gets its whole source text, both angle brackets included.
        auto tag = std::make_unique<VX5XMLTag>(text + position, close - position + 1);
        position = close + 1;
        if (tag->GetName() == "_include" && tag->GetAttribute("dontcache") == "true")
        {
            // The include tag itself is not added; the file's tokens take its place in the list,
            // so Build cannot tell them from tokens of the including text.
            IncludeInline(*tag, tokens);
            continue;
        }
        tokens.push_back(std::move(tag));
    }
    return 1;
}

// Puts the tokens of another file at the end of the list being filled. A file that cannot be
// opened is passed over silently here, whereas IncludeCached raises an exception for it.
void VX5ConfigXMLReader::IncludeInline(const VX5XMLTag& tag, VX5XMLBlockList& tokens)
{
    const std::string path = tag.GetAttribute("file");
    VX5ConfigFilePtr file = VX5OpenConfigFile(m_owner, path);
    if (!file)
        return;
    m_chain.CheckIncludeDepth(path);
    // The nested reader gets the chain with this file added, so includes inside the file are
    // checked against the files above them.
    const VX5ConfigIncludeChain chain = m_chain.WithInclude(path);
    std::string content;
    VX5ReadWholeConfigFile(*file, content);
    // The content is in memory by now, so the file is let go before nested includes open theirs.
    file.reset();
    VX5ConfigXMLReader(m_owner, chain)
        .Tokenize(content.c_str(), static_cast<uint32_t>(content.size()), tokens);
}

// Recursive descent over one shared list: each call removes tokens until it meets its own node's
// end tag, and the caller goes on with what is left. In "<a><b>x</b></a>" the call for b takes "x"
// and "</b>", and the call for a takes "</a>". If the list runs out inside an element, each
// enclosing call finds it empty too and answers null, so the outermost caller sees it.
VX5ConfigNode* VX5ConfigXMLReader::Build(VX5ConfigNode& node, VX5XMLBlockList& tokens, uint32_t depth)
{
    // Each element level is one more call on the stack, so this limit also bounds the recursion. A
    // depth equal to MaxNesting is still accepted.
    if (depth > VX5ConfigNode::MaxNesting)
        VX5_THROW(VX5Exception, VX5FormatString("Error Parsing XML. Elements nest more than %u levels deep.",
                                                VX5ConfigNode::MaxNesting));
    while (!tokens.empty())
    {
        // The token leaves the list but stays owned here, which keeps the tag reference below
        // valid while nested calls empty the list further.
        std::unique_ptr<VX5XMLBlock> token = std::move(tokens.front());
        tokens.pop_front();
        if (token->GetKind() == VX5XMLBlock::KindText)
        {
            node.AppendText(static_cast<const VX5XMLData&>(*token).GetText());
            continue;
        }
        if (token->GetKind() == VX5XMLBlock::KindUnparsed)
        {
            node.AppendString(static_cast<const VX5XMLDataUnparsed&>(*token).GetText());
            continue;
        }

        // Whatever is neither text nor unparsed is taken to be a tag; a new block kind needs its
        // own branch before this cast.
        const auto& tag = static_cast<const VX5XMLTag&>(*token);
        if (tag.IsEndTag())
        {
            // Case is ignored, so "</Entity>" closes "<entity>".
            if (!VX5StringEqualsNoCase(tag.GetName(), node.GetName()))
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error Parsing XML. End tag (%s) does not match start tag (%s).",
                                          tag.GetName().c_str(), node.GetName().c_str()));
            return &node;
        }
        if (tag.IsEmptyElement())
        {
            if (tag.GetName() == "_include")
                IncludeCached(node, tag);
            else
                node.AddChild(new VX5ConfigNode(m_owner, tag));
            continue;
        }

        const std::string type = tag.GetAttributeById(VX5ConfigAttribute::IdType);
        VX5ConfigNode* child = nullptr;
        if (type.empty() || VX5StringEqualsNoCase(type, "string") ||
            VX5StringEqualsNoCase(type, "stringlist"))
            child = new VX5ConfigString(m_owner, tag);
        else
            child = new VX5ConfigBinary(m_owner, tag);
        // The child joins the tree before it is filled, so an exception from the nested call
        // leaves it with its parent and not without an owner.
        node.AddChild(child);
        Build(*child, tokens, depth + 1);
    }
    return nullptr;
}

// Adds copies of a file's top-level nodes to node, loading the file only when the cache does not
// hold it. A load that answers false adds nothing and stores nothing, so the next include of that
// path tries again.
void VX5ConfigXMLReader::IncludeCached(VX5ConfigNode& node, const VX5XMLTag& tag)
{
    std::string path = tag.GetAttribute("file");
    // The lower-case path is the cache key, so spellings that differ only in case share one entry.
    VX5StringToLower(path);
    VX5EntityManager* entities = m_owner ? m_owner->GetEntityManager() : nullptr;
    VX5ConfigNode* included = entities ? entities->FindInclude(path) : nullptr;
    // Without an entity manager there is no cache: the file is read for this include only.
    std::unique_ptr<VX5ConfigNode> uncached;
    if (included == nullptr)
    {
        VX5ConfigFilePtr file = VX5OpenConfigFile(m_owner, path);
        if (!file)
            VX5_THROW(VX5Exception, VX5FormatString("Entity include file not found: %s.", path.c_str()));
        m_chain.CheckIncludeDepth(path);
        const VX5ConfigIncludeChain chain = m_chain.WithInclude(path);
        // A nameless holder node, whose children become the top-level nodes of the file.
        auto loaded = std::make_unique<VX5ConfigNode>(m_owner, std::string(), 0);
        if (loaded->LoadWithin(file.get(), std::string(), VX5ConfigNode::LoadAcceptLegacy, chain))
        {
            // The plain pointer is taken first because both branches below empty loaded.
            included = loaded.get();
            if (entities != nullptr)
                entities->StoreInclude(path, loaded.release());
            else
                uncached = std::move(loaded);
        }
    }
    if (included == nullptr)
        return;
    // The loaded tree may serve later includes as well, so node gets clones and the original stays
    // as it is.
    for (const auto& child : included->GetChildren())
        node.AddChild(child->Clone());
}

uint32_t VX5ConfigXMLReader::ProcessRequires(VX5ConfigNode& node)
{
    VX5EntityManager* entities = m_owner ? m_owner->GetEntityManager() : nullptr;
    if (m_owner == nullptr || m_owner->GetFileManager() == nullptr || entities == nullptr)
        return 0;
    node.Rewind();
    while (node.NextChild("_requires"))
    {
        std::string className;
        std::string typeName;
        std::string fileName;
        if (node.Scan("%s %s %s", &className, &typeName, &fileName) != 1)
            continue;
        // Types already known cost no file access. When two entries name types from the same file,
        // reading it for the first normally defines the second as well.
        if (entities->FindType(VX5EntitySpec{.className = className, .typeName = typeName},
                               VX5EntityManager::AnyClass) != nullptr)
            continue;
        try
        {
            RequireDefinitions(fileName);
        }
        catch (const std::exception& caught)
        {
            // Each level of required files puts its own file name in front of the message, so a
            // failure deep down shows the path that led to it.
            VX5_THROW(VX5Exception, "Error caught while parsing required file named '" + fileName + "':\n\n" +
                                        caught.what());
        }
        // A file can load without error and still not define the type that was asked for, hence
        // the second lookup.
        if (entities->FindType(VX5EntitySpec{.className = className, .typeName = typeName},
                               VX5EntityManager::AnyClass) == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Required entity (%s - %s) was not found in given file (%s).",
                                      className.c_str(), typeName.c_str(), fileName.c_str()));
    }
    return 1;
}

// Loads one file into a temporary tree and creates a type from each definition in it, not just the
// one required. It uses m_owner unchecked, relying on the test at the start of ProcessRequires.
void VX5ConfigXMLReader::RequireDefinitions(const std::string& fileName)
{
    VX5EntityManager* entities = m_owner->GetEntityManager();
    VX5ConfigFilePtr file = VX5OpenConfigFile(m_owner, fileName);
    if (!file)
        VX5_THROW(VX5Exception, "Unable to open required file '" + fileName + "'.\n");
    const VX5ConfigIncludeChain chain = m_chain.WithRequire(fileName);
    VX5ConfigNode definitions(m_owner, "entity", 0);
    definitions.LoadWithin(file.get(), std::string(), VX5ConfigNode::LoadRequireClassOrType, chain);
    file.reset();
    for (const auto& definition : definitions.GetChildren())
    {
        if (definition->GetName() != "entity" && definition->GetName() != "legacy")
            continue;
        // Requirements come first, so the types a definition names are there when its own type is
        // created. The chain passed on includes this file.
        definition->ProcessRequiresWithin(chain);
        entities->CreateTypeFromNode(definition.get(), false);
    }
}

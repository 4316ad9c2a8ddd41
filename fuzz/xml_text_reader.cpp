// Fuzz target: the XML text reader either builds a tree or raises one of its own errors, reads the
// same from octets, a stream and a wide text, and what it builds is written as text that reads
// again: unchanged in the compact form, with the same elements in the indented form. Each tree
// read is cloned, compared with its copy and written back from it, however deep it is.
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTextParser.h"
#include "vx5/xml/VX5XMLTextWriter.h"
#include "vx5/xml/VX5XMLTree.h"
#include "vx5/xml/VX5XMLTreeWalker.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace
{
// Message texts with every placeholder, so that filling them in is exercised too.
const char* const Messages =
    "%%LANGUAGE=en\n"
    "%%NAME=XMLErrorAtChar\n%%STRING=line %LINE% column %COLUMN% near %NEAR%: %ERROR%\n"
    "%%NAME=XMLErrorInvalidReference\n%%STRING=reference %REFNAME%\n"
    "%%NAME=XMLInvalidChar\n%%STRING=character %CHAR%\n"
    "%%NAME=XMLInvalidCharSequence\n%%STRING=sequence %SEQUENCE%\n"
    "%%NAME=XMLSecondTagFoundAfterRoot\n%%STRING=second root\n"
    "%%NAME=XMLTagMismatch\n%%STRING=mismatch %START% %END%\n"
    "%%NAME=XMLUnexpectedBOM\n%%STRING=second mark\n"
    "%%NAME=XMLUnexpectedEOSCDATA\n%%STRING=open CDATA\n"
    "%%NAME=XMLUnexpectedEOSComment\n%%STRING=open comment\n"
    "%%NAME=XMLUnexpectedEOSDoctype\n%%STRING=open DOCTYPE\n"
    "%%NAME=XMLUnexpectedEOSPI\n%%STRING=open instruction\n";

bool LoadMessages()
{
    VX5Language& table = VX5Language::FindTable(VX5LanguageXMLTable);
    table.RegisterNames(VX5XMLStrings::Names, VX5MakeNameCodes(VX5XMLStrings::Names));
    table.LoadLanguageContent("fuzz XML messages", Messages, "en");
    return true;
}

// The outcome of one read: the tree, or the message of the error.
struct Outcome
{
    std::unique_ptr<VX5XMLTree> tree;
    std::wstring error;
};

template <class Read> Outcome Attempt(Read&& read)
{
    Outcome outcome;
    outcome.tree = std::make_unique<VX5XMLTree>();
    try
    {
        read(*outcome.tree);
    }
    catch (const VX5XMLException& error)
    {
        outcome.tree.reset();
        outcome.error = error.GetMessage();
    }
    catch (const VX5UnicodeException& error)
    {
        outcome.tree.reset();
        outcome.error = error.GetMessage();
    }
    return outcome;
}

bool Same(const Outcome& a, const Outcome& b)
{
    if (a.tree && b.tree)
        return a.tree->Equals(*b.tree);
    return !a.tree && !b.tree && a.error == b.error;
}

// The children of a content-mode tree as compact text.
std::string CompactContent(const VX5XMLTree& tree)
{
    std::stringbuf out;
    for (const VX5XMLElement* child : tree.GetChildren())
    {
        if (const VX5XMLDataAny* value = child->AsDataAny())
            VX5XMLWriteEscapedText(*value->GetText(), out);
        else
            child->WriteContent(out);
    }
    return out.str();
}

// Trees read from text hold only elements and single, non-empty runs of character data, so their
// compact form reads back as the very same tree.
void CheckCompactRoundTrip(const VX5XMLTree& tree, VX5XMLTextMode mode)
{
    std::string text;
    if (mode == VX5XMLTextMode::Document)
    {
        std::ostringstream out;
        tree.WriteContent(out);
        text = out.str();
    }
    else
    {
        text = CompactContent(tree);
    }
    VX5XMLTree again;
    VX5XMLParseText(again, text, mode);
    if (!again.Equals(tree))
        __builtin_trap();
}

// Counted with the walk, which keeps its own stack: read trees may be very deep.
size_t CountElements(const VX5XMLTree& tree)
{
    size_t count = 0;
    for (VX5XMLTreeWalker walker(const_cast<VX5XMLTree*>(&tree)); !walker.IsOver(); walker.Advance())
    {
        if (walker.IsOpening() && walker.GetCurrent()->AsTree())
            ++count;
    }
    return count;
}

std::string Compact(const VX5XMLTree& tree)
{
    std::ostringstream out;
    tree.WriteContent(out);
    return out.str();
}

// A clone equals the tree both ways and writes the same text; an element assigned from one of its
// own descendants becomes equal to that descendant; searching finds the first element again.
void CheckCopies(const VX5XMLTree& tree)
{
    const std::unique_ptr<VX5XMLTree> copy(tree.Clone());
    if (!copy->Equals(tree) || !tree.Equals(static_cast<const VX5XMLElement&>(*copy)) ||
        Compact(*copy) != Compact(tree))
        __builtin_trap();
    const VX5XMLTree* firstElement = nullptr;
    for (const VX5XMLElement* child : copy->GetChildren())
    {
        if ((firstElement = child->AsTree()))
            break;
    }
    if (!firstElement)
        return;
    if (copy->FindChild(firstElement->GetName(), true) != firstElement)
        __builtin_trap();
    const std::string expected = Compact(*firstElement);
    copy->Assign(*firstElement);
    if (Compact(*copy) != expected || copy->Equals(tree))
        __builtin_trap();
}

// The indented form adds line feeds and tabs as text, so it reads back with more text than the
// tree had, but always reads, with the same root and the same number of elements.
void CheckIndentedRoundTrip(const VX5XMLTree& tree)
{
    std::ostringstream out;
    tree.WriteText(out, "");
    VX5XMLTree read;
    VX5XMLParseText(read, out.str(), VX5XMLTextMode::Document);
    if (read.GetName() != tree.GetName() || CountElements(read) != CountElements(tree))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = LoadMessages();
    (void)loaded;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Outcome fromBytes =
        Attempt([&](VX5XMLTree& tree) { VX5XMLParseText(tree, text, VX5XMLTextMode::Document); });
    const Outcome fromStream = Attempt(
        [&](VX5XMLTree& tree)
        {
            std::istringstream in{std::string(text)};
            tree.ReadText(in);
        });
    if (!Same(fromBytes, fromStream))
        __builtin_trap();

    // A wide text is read unit by unit with the same grammar; only its byte-order-mark test
    // differs, so texts that start with either form of the mark are left out.
    std::wstring wide;
    try
    {
        wide = VX5ToWide(std::string(text));
    }
    catch (const VX5UnicodeException&)
    {
        wide.clear();
    }
    if (!wide.empty() && wide.front() != L'\uFEFF' && !wide.starts_with(L"\u00EF\u00BB\u00BF"))
    {
        const Outcome fromWide = Attempt([&](VX5XMLTree& tree) { tree.ReadWideText(wide); });
        if (fromBytes.tree && !Same(fromBytes, fromWide))
            __builtin_trap();
    }

    if (fromBytes.tree && !fromBytes.tree->GetName().empty())
    {
        CheckCompactRoundTrip(*fromBytes.tree, VX5XMLTextMode::Document);
        CheckIndentedRoundTrip(*fromBytes.tree);
        CheckCopies(*fromBytes.tree);
    }

    const Outcome content =
        Attempt([&](VX5XMLTree& tree) { VX5XMLParseText(tree, text, VX5XMLTextMode::Content); });
    // Content whose text begins with U+FEFF (written by a reference) would begin with a
    // byte-order mark when written out.
    if (content.tree && !CompactContent(*content.tree).starts_with("\xEF\xBB\xBF"))
        CheckCompactRoundTrip(*content.tree, VX5XMLTextMode::Content);
    return 0;
}

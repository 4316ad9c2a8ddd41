// XMLCanonical: writes canonical XML text and strips comments and instructions from it.
#include "support/XMLCanonical.h"

#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLDataAny.h"

namespace
{
// Writes a tree as text by depth-first recursion into one shared output string, and cuts comments
// and instructions out of text that is already canonical. Escaping depends on where the text
// stands: quotation marks, tabs and line feeds are replaced only in attribute values, ">" only in
// character data, and "&", "<" and carriage returns in both. The cutting relies on this escaping
// to recognise markup by its first characters alone.
void AppendEscaped(const std::wstring& text, bool attributeValue, std::string& out)
{
    for (const wchar_t c : text)
    {
        switch (c)
        {
        case L'&':
            out += "&amp;";
            break;
        case L'<':
            out += "&lt;";
            break;
        case L'>':
            out += attributeValue ? ">" : "&gt;";
            break;
        case L'"':
            out += attributeValue ? "&quot;" : "\"";
            break;
        // A parser turns a bare tab or line feed in an attribute value into a space, so only a
        // character reference brings it back unchanged.
        case L'\t':
            out += attributeValue ? "&#x9;" : "\t";
            break;
        case L'\n':
            out += attributeValue ? "&#xA;" : "\n";
            break;
        case L'\r':
            out += "&#xD;";
            break;
        default:
            VX5AppendUTF8(c, out);
            break;
        }
    }
}

// Attributes are written in the order GetAttributes gives them; nothing is sorted here.
void AppendCanonical(const VX5XMLTree& element, std::string& out)
{
    const std::string name = VX5ToNarrow(element.GetName());
    out += '<';
    out += name;
    for (const auto& [attribute, value] : element.GetAttributes())
    {
        out += ' ';
        out += VX5ToNarrow(attribute);
        out += "=\"";
        AppendEscaped(*value->GetText(), true, out);
        out += '"';
    }
    out += '>';
    for (const VX5XMLElement* child : element.GetChildren())
    {
        if (const VX5XMLDataAny* value = child->AsDataAny())
            AppendEscaped(*value->GetText(), false, out);
        else if (const VX5XMLTree* tree = child->AsTree())
            AppendCanonical(*tree, out);
    }
    out += "</";
    out += name;
    out += '>';
}
} // namespace

std::string XMLCanonicalText(const VX5XMLTree& tree)
{
    std::string out;
    AppendCanonical(tree, out);
    return out;
}

std::string XMLCanonicalWithoutCommentsAndInstructions(const std::string& canonical)
{
    // Canonical text escapes every "<" in character data and attribute values, so each "<!--"
    // and "<?" left in it begins a comment or an instruction.
    std::string out;
    for (size_t at = 0; at < canonical.size();)
    {
        const char* end = nullptr;
        if (canonical.compare(at, 4, "<!--") == 0)
            end = "-->";
        else if (canonical.compare(at, 2, "<?") == 0)
            end = "?>";
        if (!end)
        {
            out += canonical[at++];
            continue;
        }
        // In "a<!--b-->c" the search from 1 finds the end mark at 6, and the copy goes on at 9,
        // giving "ac". Without an end mark the rest is dropped.
        const size_t found = canonical.find(end, at);
        at = found == std::string::npos ? canonical.size() : found + std::char_traits<char>::length(end);
    }
    const size_t first = out.find_first_not_of('\n');
    const size_t last = out.find_last_not_of('\n');
    // Text of line feeds alone has no first position, and substr would throw on npos.
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

// VX5ConfigNode: the tree, its cursor, typed reads and scans, loading either form, and writing XML.
#include "vx5/Entities/VX5ConfigNode.h"

#include "vx5/Entities/VX5ConfigBinary.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigIncludeChain.h"
#include "vx5/Entities/VX5ConfigString.h"
#include "vx5/Entities/VX5ConfigTextReader.h"
#include "vx5/Entities/VX5ConfigXMLReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/Entities/VX5XMLTag.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5NumberText.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// Load looks at this many bytes to tell the XML form from the brace text form.
constexpr uint32_t FormProbeSize = 32;
// A numeric block holds at most this many values.
constexpr uint32_t MaxBlockValues = 50000;
// How much of a data block decides whether it holds text, floats or shorts.
constexpr size_t BlockProbeSize = 52;
// What stands between the numbers of a colour written as one value.
constexpr const char* ColourSeparators = " \t\r\n,";

bool IsBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Works on a copy, because VX5StringToLower changes the string it is given.
std::string Lowered(std::string text)
{
    return VX5StringToLower(text);
}

// The attribute written as name="value"; a value holding a double quote is written in single
// quotes (the readers take attribute values as written, without entities).
std::string AttributeMarkup(const std::string& name, const std::string& value)
{
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    return name + "=" + quote + value + quote;
}

// Puts one blank between the parts unless text is empty or already ends in one; an empty part adds
// nothing, not even the blank.
void Append(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    if (!text.empty() && text.back() != ' ')
        text += ' ';
    text += part;
}

// Checks that the caller's output has the type the conversion needs before anything is written
// through it. The index counts from 0, the message from 1.
template <class Target> Target* ScanTarget(const VX5ConfigScanOutput& output, size_t index, char conversion)
{
    Target* const* target = std::get_if<Target*>(&output);
    if (target == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Output %zu does not fit the conversion %%%c.", index + 1, conversion));
    return *target;
}

[[noreturn]] void ThrowTooFewExpressions(uint32_t expected, uint32_t found)
{
    VX5_THROW(VX5Exception, VX5FormatString("Expected %u expressions, found %u.", expected, found));
}
} // namespace

// Both positions start at the end, so there is no current child until Rewind or FirstChild is
// called.
VX5ConfigNode::VX5ConfigNode(VX5App* owner, const std::string& name, uint32_t nameId)
    : m_owner(owner), m_nameId(nameId), m_name(name), m_cursor(m_children.end()),
      m_searchPosition(m_children.end())
{
}

// The kind comes from the "type" attribute; a tag without one gives an empty text and so the
// string kind.
VX5ConfigNode::VX5ConfigNode(VX5App* owner, const VX5XMLTag& tag)
    : m_owner(owner), m_nameId(tag.GetNameId()), m_name(tag.GetName()), m_cursor(m_children.end()),
      m_searchPosition(m_children.end()), m_attributes(tag.GetAttributes())
{
    m_valueKind = KindFromTypeText(tag.GetAttributeById(VX5ConfigAttribute::IdType));
}

std::unique_ptr<VX5ConfigNode> VX5ConfigNode::FromXMLText(VX5App* owner, const std::string& xmlText)
{
    // The length is passed on in 32 bits, so a longer text would be cut by the cast below.
    if (xmlText.size() >= 0xFFFFFFFFu)
        VX5_THROW(VX5Exception, "Configuration text is larger than 4 GiB.");
    // A node without a name serves as the container for what the text holds. The smart pointer
    // frees it when parsing raises an exception.
    auto node = std::make_unique<VX5ConfigNode>(owner, std::string(), 0);
    node->ParseXML(xmlText.c_str(), static_cast<uint32_t>(xmlText.size()));
    return node;
}

VX5ConfigNode::~VX5ConfigNode() = default;

// The vector types are floats here; how many they hold is worked out by VX5ConfigBinary from the
// same attribute. Anything unrecognized, the empty text included, is a string.
int32_t VX5ConfigNode::KindFromTypeText(const std::string& type)
{
    if (VX5StringEqualsNoCase(type, "float") || VX5StringEqualsNoCase(type, "vector2d") ||
        VX5StringEqualsNoCase(type, "vector3d") || VX5StringEqualsNoCase(type, "vector4d"))
        return VX5ValueKindFloat;
    if (VX5StringEqualsNoCase(type, "int"))
        return VX5ValueKindInt;
    if (VX5StringEqualsNoCase(type, "uint"))
        return VX5ValueKindUInt;
    if (VX5StringEqualsNoCase(type, "short"))
        return VX5ValueKindShort;
    return VX5ValueKindString;
}

// The caller owns the copy. Derived classes override this to add their own values, and Assign
// calls it on each child, so a packed child is copied as a packed child.
VX5ConfigNode* VX5ConfigNode::Clone() const
{
    auto* copy = new VX5ConfigNode(m_owner, m_name, m_nameId);
    copy->Assign(*this);
    return copy;
}

// Makes this node a deep copy of other, except for the owner and the parent, which stay as they
// are.
void VX5ConfigNode::Assign(const VX5ConfigNode& other)
{
    // Everything is copied before the own children go: other may be one of them.
    ChildList children;
    for (const auto& child : other.m_children)
        children.emplace_back(child->Clone());
    std::vector<VX5ConfigAttribute> attributes = other.m_attributes;
    std::string name = other.m_name;
    const uint32_t nameId = other.m_nameId;
    const int32_t valueKind = other.m_valueKind;

    m_children = std::move(children);
    for (const auto& child : m_children)
        child->m_parent = this;
    m_nameId = nameId;
    m_name = std::move(name);
    m_valueKind = valueKind;
    m_attributes = std::move(attributes);
    // The old positions pointed into the children just replaced, so both are reset.
    m_cursor = m_children.end();
    m_searchPosition = m_children.end();
}

uint32_t VX5ConfigNode::Load(VX5File* stream, const std::string& name, uint32_t flags)
{
    return LoadWithin(stream, name, flags, VX5ConfigIncludeChain());
}

// Tells the form from the first bytes, reads the tree below this node and, when a name is given,
// makes this node take the place of the child so named. The chain goes on to whichever reader is
// used, so that files it includes or requires can be checked against those already being read.
uint32_t VX5ConfigNode::LoadWithin(VX5File* stream, const std::string& name, uint32_t flags,
                                   const VX5ConfigIncludeChain& chain)
{
    if (stream == nullptr)
        return 0;
    const uint32_t size = stream->GetSize();
    // A file shorter than the probe is refused in either form, so a complete but tiny "<a/>"
    // answers 0.
    if (size < FormProbeSize || size == 0xFFFFFFFFu)
        return 0;
    char probe[FormProbeSize];
    stream->Seek(VX5File::SeekStart, 0);
    if (stream->ReadRaw(FormProbeSize, probe) != FormProbeSize)
        return 0;
    stream->Seek(VX5File::SeekStart, 0);
    // The first character that is not blank decides: '<' means XML, anything else the brace text
    // form. A probe of 32 blanks also counts as brace text.
    const char* first = std::find_if(probe, probe + FormProbeSize, [](char c) { return !IsBlank(c); });

    uint32_t result = 0;
    if (first != probe + FormProbeSize && *first == '<')
    {
        std::string text;
        VX5ReadWholeConfigFile(*stream, text);
        result = ParseXMLWithin(text.c_str(), static_cast<uint32_t>(text.size()), chain);
    }
    else
        result = LoadTextWithin(stream, flags, chain);

    // Brace text puts its tree under a child called "legacy", which LoadAcceptLegacy accepts in
    // place of the wanted name. If neither is found the answer is 0, but the children that were
    // read stay in this node.
    if (result != 0 && !name.empty())
    {
        if (FirstChild(Lowered(name)))
            AdoptChild();
        else if ((flags & LoadAcceptLegacy) != 0 && FirstChild("legacy"))
            AdoptChild();
        else
            result = 0;
    }
    return result;
}

uint32_t VX5ConfigNode::LoadText(VX5File* stream, uint32_t flags)
{
    return LoadTextWithin(stream, flags, VX5ConfigIncludeChain());
}

uint32_t VX5ConfigNode::LoadTextWithin(VX5File* stream, uint32_t flags, const VX5ConfigIncludeChain& chain)
{
    VX5ConfigTextReader reader(m_owner, chain.GetIncludeDepth(), chain);
    if (!reader.LoadFile(stream))
        return 0;
    // With this flag only the first keyword is tested, and nothing has been added to this node yet
    // if the test fails.
    if ((flags & LoadRequireClassOrType) != 0)
    {
        if (!reader.FindKeywordFromStart(std::string()))
            return 0;
        const std::string keyword = Lowered(reader.ReadKeyword());
        if (keyword != "class" && keyword != "type")
            return 0;
    }
    // The test above has moved the reader past the first keyword; without going back, that keyword
    // would be lost from the tree.
    reader.Rewind();
    auto* legacy = new VX5ConfigNode(m_owner, "legacy", 0);
    // Added before it is filled, so the tree already owns the node if reading raises an exception.
    AddChild(legacy);
    return legacy->ReadTextBlockAt(reader, 0);
}

uint32_t VX5ConfigNode::ReadTextBlock(VX5ConfigTextReader& reader)
{
    return ReadTextBlockAt(reader, 0);
}

// Turns each keyword into a child: one field makes a string node, several make a string list, and
// a block makes a nested node, a text or packed numbers, depending on its content. Nested blocks
// call this method again on a reader of their own.
uint32_t VX5ConfigNode::ReadTextBlockAt(VX5ConfigTextReader& reader, uint32_t depth)
{
    // The outermost text has depth 0 and each nested block one more. The bound limits the
    // recursion, which deeply nested input would otherwise drive without end.
    if (depth > MaxNesting)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Brace text blocks nest more than %u levels deep.", MaxNesting));
    while (reader.FindKeyword(std::string()))
    {
        // Names are stored in lower case because NextChild lowers the name it is asked for and
        // then compares exactly.
        const std::string name = Lowered(reader.ReadKeyword());
        if (!reader.IsBlock())
        {
            std::string field;
            reader.ReadField(field);
            // Whether a value is a list is known only after its first field has been read and
            // another is found to follow.
            if (!reader.NextField())
            {
                AddChild(new VX5ConfigString(m_owner, name, 0, field));
                continue;
            }
            auto* list = new VX5ConfigString(m_owner, name, 0, field);
            // The first field is already in the node through its constructor, so three fields lead
            // to two AppendString calls. The type attribute marks the node as a list when it is
            // written.
            list->AddAttribute({VX5ConfigAttribute::IdType, "type", "stringlist"});
            AddChild(list);
            do
            {
                reader.ReadField(field);
                list->AppendString(field);
            } while (reader.NextField());
            continue;
        }

        std::unique_ptr<VX5ConfigTextReader> block = reader.ExtractBlock();
        if (!block)
            continue;
        // A block with a keyword in it is structure and gets a node; one without is data.
        if (block->FindKeywordFromStart(std::string()))
        {
            auto* child = new VX5ConfigNode(m_owner, name, 0);
            AddChild(child);
            // The search for a keyword moved the block's reader, so it goes back to the start
            // before the real reading.
            block->Rewind();
            child->ReadTextBlockAt(*block, depth + 1);
            continue;
        }

        // A data block: text when a letter comes early, else floats when a '.' does, else shorts.
        const std::string& text = block->GetText();
        const auto probeEnd =
            text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), BlockProbeSize));
        // An exponent counts as a letter too: "1.5e3" near the start makes the whole block a text.
        // Beyond the probe length letters are no longer noticed.
        if (std::any_of(text.begin(), probeEnd, IsLetter))
        {
            AddChild(new VX5ConfigString(m_owner, name, 0, text));
            continue;
        }
        const bool floats = std::find(text.begin(), probeEnd, '.') != probeEnd;
        // The length of the value bounds how many numbers can be in it, as each takes at least one
        // character, so small blocks need little room; large ones are held to 50000 values.
        const uint32_t room = std::min(reader.GetValueLength(), MaxBlockValues);
        uint32_t count = 0;
        std::unique_ptr<uint8_t[]> values;
        uint32_t elementSize = 0;
        if (floats)
        {
            std::vector<float> numbers(room);
            // The numbers are taken from the outer reader, whose current value is the block; the
            // extracted block served only to choose the form.
            count = reader.ReadFloats(numbers.data(), room);
            elementSize = sizeof(float);
            // The vector has room for the largest possible count; the node gets a buffer of
            // exactly the values found.
            values = std::make_unique<uint8_t[]>(count * elementSize);
            std::memcpy(values.get(), numbers.data(), count * elementSize);
        }
        else
        {
            std::vector<int16_t> numbers(room);
            count = reader.ReadShorts(numbers.data(), room);
            elementSize = sizeof(int16_t);
            values = std::make_unique<uint8_t[]>(count * elementSize);
            std::memcpy(values.get(), numbers.data(), count * elementSize);
        }
        // A block that yields no numbers leaves no child behind.
        if (count == 0)
            continue;
        auto* binary = new VX5ConfigBinary(m_owner, name, 0, count, std::move(values), count * elementSize,
                                           floats ? VX5ValueKindFloat : VX5ValueKindShort);
        // The constructor sets the encoding to text, so it is changed afterwards.
        binary->SetEncoding(VX5ConfigBinary::EncodingBase64);
        AddChild(binary);
    }
    return 1;
}

uint32_t VX5ConfigNode::ParseXML(const char* text, uint32_t length)
{
    return ParseXMLWithin(text, length, VX5ConfigIncludeChain());
}

// Tokenize splits the text into blocks and Build makes the tree from them below this node. One
// reader does both, so the same chain applies throughout.
uint32_t VX5ConfigNode::ParseXMLWithin(const char* text, uint32_t length, const VX5ConfigIncludeChain& chain)
{
    VX5ConfigXMLReader reader(m_owner, chain);
    VX5XMLBlockList tokens;
    reader.Tokenize(text, length, tokens);
    reader.Build(*this, tokens, 0);
    return 1;
}

// This and BuildFromTokens are the two halves of ParseXML for callers that want the tokens in
// between. Each makes its own reader with an empty chain, so files read around this text are not
// known to it.
uint32_t VX5ConfigNode::TokenizeXML(const char* text, uint32_t length, VX5XMLBlockList& tokens)
{
    return VX5ConfigXMLReader(m_owner, VX5ConfigIncludeChain()).Tokenize(text, length, tokens);
}

VX5ConfigNode* VX5ConfigNode::BuildFromTokens(VX5XMLBlockList& tokens)
{
    return VX5ConfigXMLReader(m_owner, VX5ConfigIncludeChain()).Build(*this, tokens, 0);
}

uint32_t VX5ConfigNode::ProcessRequires()
{
    return ProcessRequiresWithin(VX5ConfigIncludeChain());
}

uint32_t VX5ConfigNode::ProcessRequiresWithin(const VX5ConfigIncludeChain& chain)
{
    return VX5ConfigXMLReader(m_owner, chain).ProcessRequires(*this);
}

// Derived classes answer false for attributes that their GetAttributeText already writes from
// their own state.
bool VX5ConfigNode::WritesOwnAttribute(const VX5ConfigAttribute&) const
{
    return true;
}

// Attributes generated from the node's state come first, followed by the stored ones that
// WritesOwnAttribute lets through.
std::string VX5ConfigNode::WrittenAttributeText() const
{
    std::string text = GetAttributeText();
    for (const VX5ConfigAttribute& attribute : m_attributes)
        if (WritesOwnAttribute(attribute))
            Append(text, AttributeMarkup(attribute.name, attribute.value));
    return text;
}

void VX5ConfigNode::WriteXML(VX5File& stream, const std::string& indent) const
{
    const void* value = nullptr;
    // The raw value is fetched only to learn whether there is one; the writing itself is left to
    // WriteValue.
    const bool hasValue = GetRawValue(&value) != 0;
    const std::string attributes = WrittenAttributeText();
    // With neither value nor children the element closes itself. A node without a name is written
    // as "unknown" in both branches.
    if (!hasValue && m_children.empty())
    {
        if (!m_name.empty())
            stream.WriteStringRaw(indent + "<" + m_name + " " + attributes + "/>\n");
        else
            stream.WriteStringRaw(indent + "<unknown " + attributes + "/>");
        return;
    }
    const std::string name = m_name.empty() ? std::string("unknown") : m_name;
    stream.WriteStringRaw(indent + "<" + name + " " + attributes + ">");
    // The value follows the start tag directly, without a line break, so no blanks are added to
    // it. Children come after it, one tab deeper, and only then does the end tag get a line and
    // indent of its own.
    WriteValue(stream);
    if (!m_children.empty())
    {
        stream.WriteStringRaw("\n");
        const std::string childIndent = indent + "\t";
        for (const auto& child : m_children)
            child->WriteXML(stream, childIndent);
        stream.WriteStringRaw(indent);
    }
    stream.WriteStringRaw("</" + name + ">\n");
}

uint32_t VX5ConfigNode::WriteValue(VX5File&) const
{
    return 1;
}

// A plain node has no value of its own. The 0 makes WriteXML and ReadValue treat it so; classes
// that hold values override this.
uint32_t VX5ConfigNode::GetRawValue(const void**) const
{
    return 0;
}

uint32_t VX5ConfigNode::AppendText(const std::string&)
{
    return 0;
}

uint32_t VX5ConfigNode::AppendString(const std::string&)
{
    return 0;
}

// Asked for several values, a node with several children takes one from each, in order, and places
// them stride bytes apart: three floats with stride 4 go to offsets 0, 4 and 8. In the other cases
// the node's own single value is converted, whatever the count.
uint32_t VX5ConfigNode::ReadValue(void* out, uint32_t kind, uint32_t stride, uint32_t count) const
{
    if (count > 1 && m_children.size() > 1)
    {
        uint32_t read = 0;
        for (const auto& child : m_children)
        {
            if (read == count)
                break;
            const void* value = nullptr;
            // A child without a value, or one that does not convert, ends the read with 0; the
            // values before it have already been written to out.
            if (!child->GetRawValue(&value) ||
                !ConvertValue(static_cast<uint8_t*>(out) + static_cast<size_t>(read) * stride, kind, value,
                              static_cast<uint32_t>(child->m_valueKind)))
                return 0;
            ++read;
        }
        // Children beyond the count are ignored, but too few of them answer 0.
        return read == count ? 1 : 0;
    }
    const void* value = nullptr;
    if (!GetRawValue(&value))
        return 0;
    return ConvertValue(out, kind, value, static_cast<uint32_t>(m_valueKind));
}

uint32_t VX5ConfigNode::ReadValueAt(uint32_t index, void* out, uint32_t kind, uint32_t stride) const
{
    // A plain node has a value at index 0 at most; classes holding several override this.
    return index == 0 ? ReadValue(out, kind, stride, 1) : 0;
}

// The ReadChild methods work on the child the cursor stands on and answer 0 when there is none. A
// packed child copies without converting, so asking a child of floats for ints answers 0.
uint32_t VX5ConfigNode::ReadChildInts(int32_t* out, uint32_t count) const
{
    const VX5ConfigNode* child = CurrentChild();
    return child ? child->ReadValue(out, VX5ValueKindInt, sizeof(int32_t), count) : 0;
}

uint32_t VX5ConfigNode::ReadChildUInts(uint32_t* out, uint32_t count) const
{
    const VX5ConfigNode* child = CurrentChild();
    return child ? child->ReadValue(out, VX5ValueKindUInt, sizeof(uint32_t), count) : 0;
}

uint32_t VX5ConfigNode::ReadChildShorts(int16_t* out, uint32_t count) const
{
    const VX5ConfigNode* child = CurrentChild();
    return child ? child->ReadValue(out, VX5ValueKindShort, sizeof(int16_t), count) : 0;
}

uint32_t VX5ConfigNode::ReadChildFloats(float* out, uint32_t count) const
{
    const VX5ConfigNode* child = CurrentChild();
    return child ? child->ReadValue(out, VX5ValueKindFloat, sizeof(float), count) : 0;
}

uint32_t VX5ConfigNode::ReadChildString(std::string& out) const
{
    const VX5ConfigNode* child = CurrentChild();
    // The output travels as an untyped pointer, so the kind must match what it points to, here a
    // std::string.
    return child ? child->ReadValue(&out, VX5ValueKindString, 4, 1) : 0;
}

uint32_t VX5ConfigNode::ReadChildBool(bool& out) const
{
    const VX5ConfigNode* child = CurrentChild();
    return child ? child->ReadValue(&out, VX5ValueKindBool, 1, 1) : 0;
}

// Compares exactly, case included, and leaves the cursor alone, unlike FirstChild.
bool VX5ConfigNode::HasChildNamed(const std::string& name) const
{
    return std::any_of(m_children.begin(), m_children.end(),
                       [&](const auto& child) { return child->m_name == name; });
}

uint32_t VX5ConfigNode::ReadClassAndType(VX5EntitySpec& spec)
{
    VX5ConfigNode* child = CurrentChild();
    if (child == nullptr)
        return 0;
    // A child with a "class" but no "type" below it is a definition written in place. One that has
    // both is read as a pair of names further down.
    if (!child->HasChildNamed("type") && child->HasChildNamed("class"))
    {
        // A whole definition: it becomes an anonymous type of its own.
        VX5EntityManager* entities = m_owner ? m_owner->GetEntityManager() : nullptr;
        // spec is replaced only when the entity manager supplies a type; without a manager, or
        // when it supplies none, spec keeps its content and the answer is still 1.
        if (entities != nullptr)
            if (const VX5EntitySpec* defined = entities->CreateTypeFromNode(child, true))
                spec = *defined;
        return 1;
    }
    // Scans the same current child. The outcome is judged by the two names, not by the answer of
    // Scan, so a class name found without a type name stays in spec although the answer is 0.
    Scan("%s %s", &spec.className, &spec.typeName);
    if (spec.className.empty())
        return 0;
    return spec.typeName.empty() ? 0 : 1;
}

// Accepts a text starting with '#', one text listing the numbers, or separate values. rgba is left
// unchanged only when there is no current child.
uint32_t VX5ConfigNode::ReadColor(float (&rgba)[4])
{
    const VX5ConfigNode* child = CurrentChild();
    if (child == nullptr)
        return 0;
    std::string text;
    // The answer is not needed: a child of packed numbers gives no string, text stays empty and
    // the numbers are read below.
    child->ReadValue(&text, VX5ValueKindString, 4, 1);
    if (!text.empty() && text[0] == '#')
    {
        VX5Colour colour;
        colour.SetFromText(text);
        rgba[0] = colour.r;
        rgba[1] = colour.g;
        rgba[2] = colour.b;
        rgba[3] = colour.a;
        return 1;
    }
    // Components that are not supplied keep 1, so "1 0 0" becomes 1, 0, 0, 1, and a packed child
    // of three floats overwrites only the first three.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (child->GetValueCount() == 1)
    {
        // One value may hold the whole list ("1 0 0 1", as a plain XML element gives it): each
        // number of it is one component.
        size_t component = 0;
        size_t start = text.find_first_not_of(ColourSeparators);
        // Stops after four numbers or at the end of the text. For "1, 0.5" the first pass takes
        // "1", skips the comma and blank, and the second takes "0.5" with end at npos, which ends
        // the loop.
        while (component < 4 && start != std::string::npos)
        {
            const size_t end = text.find_first_of(ColourSeparators, start);
            values[component++] = static_cast<float>(VX5ReadDecimal(std::string_view(text).substr(
                start, end == std::string::npos ? std::string::npos : end - start)));
            start = end == std::string::npos ? end : text.find_first_not_of(ColourSeparators, end);
        }
    }
    else
        ReadChildFloats(values, 4);
    std::copy(values, values + 4, rgba);
    return 1;
}

// Answers null when there is no owner or no expression manager.
VX5ExpressionNode* VX5ConfigNode::ParseExpression(const std::string& text) const
{
    VX5ExpressionManager* expressions = m_owner ? m_owner->GetExpressionManager() : nullptr;
    return expressions ? expressions->Parse(text) : nullptr;
}

// Fills chains with raw pointers that the caller must take over. If it raises an exception, the
// entries filled up to then are still the caller's, which is why ReadOwnedExpressions exists.
// Without a current child it answers 0 and touches nothing.
uint32_t VX5ConfigNode::ReadExpressions(VX5ExpressionNode** chains, uint32_t count)
{
    const VX5ConfigNode* child = CurrentChild();
    if (child == nullptr)
        return 0;
    uint32_t parsed = 0;
    std::string text;
    // A child without values of its own holds one expression in each of its children; otherwise
    // each of its values is one expression. Either way, more than count are ignored and fewer
    // raise the exception.
    if (child->GetValueCount() == 0)
    {
        for (const auto& grandchild : child->m_children)
        {
            if (parsed == count)
                break;
            if (!grandchild->ReadValue(&text, VX5ValueKindString, 4, 1))
                ThrowTooFewExpressions(count, parsed);
            // A null result from the parser is stored and counted like any other; only text that
            // cannot be read counts as too few.
            chains[parsed] = ParseExpression(text);
            ++parsed;
        }
        if (parsed < count)
            ThrowTooFewExpressions(count, parsed);
        return 1;
    }
    for (; parsed < count; ++parsed)
    {
        if (!child->ReadValueAt(parsed, &text, VX5ValueKindString, 4))
            ThrowTooFewExpressions(count, parsed);
        chains[parsed] = ParseExpression(text);
    }
    return 1;
}

void VX5ConfigNode::ReadOwnedExpressions(std::unique_ptr<VX5ExpressionNode>* chains, uint32_t count)
{
    // Starting from null means that entries never reached hand over null, so with no current child
    // all chains end up empty.
    std::vector<VX5ExpressionNode*> raw(count, nullptr);
    const auto handOver = [&] {
        for (uint32_t i = 0; i < count; ++i)
            chains[i].reset(raw[i]);
    };
    try
    {
        ReadExpressions(raw.data(), count);
    }
    catch (...)
    {
        // What was parsed before the exception is handed over first, so the caller's pointers own
        // it and nothing leaks.
        handOver();
        throw;
    }
    handOver();
}

// Walks the format and the outputs side by side. next counts the outputs used, while position
// counts the values passed in the child; they drift apart when the format skips a value.
uint32_t VX5ConfigNode::ScanOutputs(const char* format, const std::vector<VX5ConfigScanOutput>& outputs)
{
    VX5ConfigNode* child = CurrentChild();
    if (child == nullptr)
        return 0;
    // An earlier scan or search may have left the child's position anywhere; the NextChild calls
    // below must begin with its first child.
    child->Rewind();
    // A child without values but with children of its own gives one of them to each conversion;
    // otherwise each conversion takes the next value of the child itself.
    const bool childMode = child->GetValueCount() == 0 && child->HasChildren();
    uint32_t position = 0;
    size_t next = 0;
    for (const char* p = format; p && *p; ++p)
    {
        // Characters outside a conversion have no effect, so the blanks in "%s %s" are only for
        // reading. A single '%' at the end is ignored.
        if (p[0] != '%' || p[1] == '\0')
            continue;
        const char conversion = *++p;
        uint32_t kind = 0;
        uint32_t stride = 4;
        switch (conversion)
        {
        case 's':
        case 'S':
        case 'e':
        case 'E':
            kind = VX5ValueKindString;
            break;
        case 'd':
        case 'D':
            kind = VX5ValueKindInt;
            break;
        case 'f':
        case 'F':
            kind = VX5ValueKindFloat;
            break;
        case 'b':
        case 'B':
            kind = VX5ValueKindBool;
            stride = 1;
            break;
        case '8':
            kind = VX5ValueKindWString;
            break;
        default:
            // Not a conversion: no output, but a value (or a child) is passed over.
            if (childMode)
                child->NextChild(std::string());
            // With "%d %x %f" the first output gets value 0, value 1 is passed over, and the
            // second output gets value 2.
            ++position;
            continue;
        }

        if (next >= outputs.size())
            VX5_THROW(VX5Exception,
                      VX5FormatString("The format asks for more than %zu outputs.", outputs.size()));
        const VX5ConfigScanOutput& output = outputs[next];
        const VX5ConfigNode* source = child;
        uint32_t index = position;
        if (childMode)
        {
            // Running out of children ends the scan with 0; outputs already filled keep their new
            // values and the rest are unchanged.
            if (!child->NextChild(std::string()))
                return 0;
            source = child->CurrentChild();
            // Each of those children supplies its first value.
            index = 0;
        }

        void* target = nullptr;
        std::string expressionText;
        switch (conversion)
        {
        case 's':
        case 'S':
            target = ScanTarget<std::string>(output, next, conversion);
            break;
        case 'e':
        case 'E':
            // Called only to check the output's type. The expression is first read as text and
            // stored after parsing.
            ScanTarget<VX5ExpressionNode*>(output, next, conversion);
            target = &expressionText;
            break;
        case 'd':
        case 'D':
            target = ScanTarget<int32_t>(output, next, conversion);
            break;
        case 'f':
        case 'F':
            target = ScanTarget<float>(output, next, conversion);
            break;
        case 'b':
        case 'B':
            target = ScanTarget<bool>(output, next, conversion);
            break;
        // Only '8' is left here, as the first switch has passed over everything else it does not
        // know.
        default:
            target = ScanTarget<std::wstring>(output, next, conversion);
            break;
        }
        // A value that is absent or does not convert leaves its output unchanged, and the scan
        // goes on and still answers 1.
        const uint32_t read = source->ReadValueAt(index, target, kind, stride);
        if (read && (conversion == 'e' || conversion == 'E'))
            *std::get<VX5ExpressionNode**>(output) = ParseExpression(expressionText);
        ++next;
        ++position;
    }
    return 1;
}

// Takes ownership of child and puts it last; null is refused.
uint32_t VX5ConfigNode::AddChild(VX5ConfigNode* child)
{
    if (child == nullptr)
        return 0;
    child->m_parent = this;
    m_children.emplace_back(child);
    return 1;
}

// Makes the first child current and also the next one to be searched, so a following NextChild can
// answer the first child rather than the second.
void VX5ConfigNode::Rewind()
{
    m_cursor = m_children.begin();
    m_searchPosition = m_children.begin();
}

// The search position stands one past the last match while the cursor stands on it. For children
// a, b, a, FirstChild("a") stops at the first, NextChild("a") at the third, and another call
// answers 0 with both positions at the end, where they stay until a Rewind.
template <class Match> uint32_t VX5ConfigNode::NextMatchingChild(const Match& match)
{
    for (m_cursor = m_searchPosition; m_cursor != m_children.end(); ++m_cursor)
    {
        if (match(**m_cursor))
        {
            m_searchPosition = std::next(m_cursor);
            return 1;
        }
    }
    m_searchPosition = m_children.end();
    return 0;
}

// Only the name asked for is lowered; a child stored with capitals is found by NextChildNoCase but
// not here. An empty name matches every child.
uint32_t VX5ConfigNode::NextChild(const std::string& name)
{
    const std::string lowered = Lowered(name);
    return NextMatchingChild([&](const VX5ConfigNode& child)
                             { return lowered.empty() || child.m_name == lowered; });
}

uint32_t VX5ConfigNode::FirstChild(const std::string& name)
{
    Rewind();
    return NextChild(name);
}

uint32_t VX5ConfigNode::NextChildNoCase(const std::string& name)
{
    return NextMatchingChild([&](const VX5ConfigNode& child)
                             { return name.empty() || VX5StringEqualsNoCase(child.m_name, name); });
}

// An empty name counts only children without a name, whereas the searches take it to match every
// child.
uint32_t VX5ConfigNode::CountChildren(const std::string& name) const
{
    return static_cast<uint32_t>(std::count_if(m_children.begin(), m_children.end(),
                                               [&](const auto& child)
                                               { return VX5StringEqualsNoCase(child->m_name, name); }));
}

// The node keeps ownership of the child it answers.
VX5ConfigNode* VX5ConfigNode::CurrentChild() const
{
    return m_cursor != m_children.end() ? m_cursor->get() : nullptr;
}

// The caller becomes the owner. The child after it becomes current, and the next search begins
// there, so a loop of searching and detaching skips none.
VX5ConfigNode* VX5ConfigNode::DetachCurrentChild()
{
    if (m_cursor == m_children.end())
        return nullptr;
    // Released before the erase, which would otherwise delete the child.
    VX5ConfigNode* child = m_cursor->release();
    m_cursor = m_children.erase(m_cursor);
    m_searchPosition = m_cursor;
    child->m_parent = nullptr;
    return child;
}

// Ignores letter case, and the first match wins. The pointer refers to the node's own list and
// does not outlive a change to it.
const VX5ConfigAttribute* VX5ConfigNode::FindAttribute(const std::string& name) const
{
    for (const VX5ConfigAttribute& attribute : m_attributes)
        if (VX5StringEqualsNoCase(attribute.name, name))
            return &attribute;
    return nullptr;
}

const VX5ConfigAttribute* VX5ConfigNode::FindAttributeById(uint32_t id) const
{
    for (const VX5ConfigAttribute& attribute : m_attributes)
        if (attribute.id == id)
            return &attribute;
    return nullptr;
}

// An absent attribute and an empty one give the same answer; FindAttribute tells them apart.
std::string VX5ConfigNode::GetAttribute(const std::string& name) const
{
    const VX5ConfigAttribute* attribute = FindAttribute(name);
    return attribute ? attribute->value : std::string();
}

std::string VX5ConfigNode::GetAttributeById(uint32_t id) const
{
    const VX5ConfigAttribute* attribute = FindAttributeById(id);
    return attribute ? attribute->value : std::string();
}

// The stored text is converted to the kind asked for; out is not touched when the attribute is
// absent.
uint32_t VX5ConfigNode::GetAttributeValue(const std::string& name, void* out, uint32_t kind) const
{
    const VX5ConfigAttribute* attribute = FindAttribute(name);
    return attribute ? ConvertValue(out, kind, &attribute->value, VX5ValueKindString) : 0;
}

uint32_t VX5ConfigNode::GetAttributeValueById(uint32_t id, void* out, uint32_t kind) const
{
    const VX5ConfigAttribute* attribute = FindAttributeById(id);
    return attribute ? ConvertValue(out, kind, &attribute->value, VX5ValueKindString) : 0;
}

// Replaces this node's children and name with those of the current child and drops that child's
// siblings.
uint32_t VX5ConfigNode::AdoptChild()
{
    if (m_cursor == m_children.end())
        return 0;
    // Held apart first, because clearing the children below would otherwise destroy it along with
    // its siblings.
    std::unique_ptr<VX5ConfigNode> adopted = std::move(*m_cursor);
    m_children.erase(m_cursor);
    m_children.clear();
    for (auto& grandchild : adopted->m_children)
    {
        // The parent must be set again: the old one, adopted, is destroyed when this method ends.
        grandchild->m_parent = this;
        m_children.push_back(std::move(grandchild));
    }
    adopted->m_children.clear();
    m_nameId = adopted->m_nameId;
    m_name = adopted->m_name;
    // Added behind the node's own attributes, so where both have the same name the lookups find
    // the node's own.
    m_attributes.insert(m_attributes.end(), adopted->m_attributes.begin(), adopted->m_attributes.end());
    m_cursor = m_children.end();
    m_searchPosition = m_children.end();
    return 1;
}

// Exports the current child, not this node, and answers 0 when there is none.
uint32_t VX5ConfigNode::ExportToXMLTree(VX5XMLTree& element) const
{
    const VX5ConfigNode* child = CurrentChild();
    if (child == nullptr)
        return 0;
    ExportNode(*child, element);
    return 1;
}

// Rebuilds element from node: old content is cleared, then come name, attributes, values and
// children, each child through a call of this same method.
void VX5ConfigNode::ExportNode(const VX5ConfigNode& node, VX5XMLTree& element)
{
    element.Clear();
    element.SetName(VX5ToWide(node.m_name));
    for (const VX5ConfigAttribute& attribute : node.m_attributes)
        element.SetAttribute(VX5ToWide(attribute.name), new VX5XMLCData(VX5ToWide(attribute.value)));
    std::wstring text;
    // Each value becomes a piece of character data of its own, so three packed numbers add three.
    // The loop ends at the first index without a value, which for a plain node is 0.
    for (uint32_t index = 0; node.ReadValueAt(index, &text, VX5ValueKindWString, 4); ++index)
        element.AddChild(new VX5XMLCData(text));
    for (const auto& child : node.m_children)
    {
        auto* childElement = new VX5XMLTree();
        element.AddChild(childElement);
        ExportNode(*child, *childElement);
    }
}

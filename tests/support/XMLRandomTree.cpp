// XMLRandomTree: builds random trees and their expected read-back forms.
#include "support/XMLRandomTree.h"

#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <array>
#include <type_traits>
#include <string>
#include <vector>

namespace
{
// Names with a colon come last, so that strict trees can leave them out.
const std::array<const wchar_t*, 8> ElementNames = {L"a", L"item", L"_p.q-1", L"Root",
                                                    L"b", L"list", L"V9",     L"x:y"};
// RandomName leaves out just the last entry for strict trees, so a second name with a colon would
// need a change there too.
const std::array<const wchar_t*, 6> AttributeNames = {L"id", L"name", L"v", L"_k", L"z-9", L"x:lang"};

// With strictXML the draw stops before the last entry: of the 8 element names only indexes 0 to 6
// can come up, so "x:y" is left out. The list needs at least two names for that.
template <size_t N>
const wchar_t* RandomName(VX5Random& random, const std::array<const wchar_t*, N>& names,
                          const XMLRandomTreeShape& shape)
{
    return names[random.Next() % (shape.strictXML ? N - 1 : N)];
}

// Pieces that text is made of: plain words, markup characters, white space, sequences that mean
// something to XML, and characters of every encoded length.
const std::array<const wchar_t*, 16> LegalPieces = {
    L"word", L" ",    L"&",   L"<",  L">",     L"'",      L"\"",     L"\t",
    L"\n",   L"\r\n", L"]]>", L"--", L"&amp;", L"\u00E9", L"\u20AC", L"\U0001F600"};
// Besides these, the zero character and a lone surrogate value.
const std::array<const wchar_t*, 4> IllegalPieces = {L"\x01", L"\x1F", L"\uFFFF", L"\x7F"};

// A limit of 0 or less gives 0 without a draw, which keeps the remainder from dividing by zero.
// The limit itself is excluded, so callers that want it included pass one more, as Fill does.
int32_t Below(VX5Random& random, int32_t limit)
{
    return limit <= 0 ? 0 : random.Next() % limit;
}

// Joins zero to five pieces, so the text may be empty. Unless the shape is strict, about one piece
// in eight is a character that XML 1.0 forbids or a control character such as U+007F.
std::wstring RandomText(VX5Random& random, const XMLRandomTreeShape& shape)
{
    std::wstring text;
    const int32_t pieces = Below(random, 6);
    for (int32_t i = 0; i < pieces; ++i)
    {
        if (!shape.strictXML && Below(random, 8) == 0)
        {
            const int32_t kind = Below(random, 6);
            if (kind == 0)
                text += L'\0';
            else if (kind == 1)
                text += static_cast<wchar_t>(0xD800);
            else
                text += IllegalPieces[Below(random, IllegalPieces.size())];
        }
        else
        {
            text += LegalPieces[Below(random, LegalPieces.size())];
        }
    }
    return text;
}

// Spreads three draws over 32 bits; draws of 1, 1 and 1 give 131072 ^ 4 ^ 1 = 131077. The shifts
// work on unsigned values, so bits pushed past the top are dropped instead of overflowing a signed
// number, and a set top bit makes the result negative.
int32_t RandomInt(VX5Random& random)
{
    return static_cast<int32_t>(static_cast<uint32_t>(random.Next()) << 17 ^
                                static_cast<uint32_t>(random.Next()) << 2 ^
                                static_cast<uint32_t>(random.Next()));
}

// Returns a new node that the caller must take over, as SetAttribute and AddChild do in Fill.
VX5XMLDataAny* RandomValue(VX5Random& random, const XMLRandomTreeShape& shape)
{
    // Zero to three items, so that empty and one-item lists occur, the two sizes that change when
    // read back from Fast Infoset. The count is drawn even for kinds that don't use it; moving the
    // draw would change the trees a given random sequence produces.
    const int32_t count = Below(random, 4);
    switch (Below(random, 13))
    {
    case 0:
        return new VX5XMLShort(static_cast<int16_t>(RandomInt(random)));
    case 1:
        return new VX5XMLInt(RandomInt(random));
    case 2:
        // Widened before the multiplication, because the product can need more than 32 bits.
        return new VX5XMLLong(static_cast<int64_t>(RandomInt(random)) * 1000003);
    case 3:
        return new VX5XMLFloat(static_cast<float>(RandomInt(random)) / 977.0f);
    case 4:
        return new VX5XMLDouble(static_cast<double>(RandomInt(random)) / 3.0);
    case 5:
        return new VX5XMLBool(Below(random, 2) == 1);
    case 6:
    {
        std::vector<int16_t> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(static_cast<int16_t>(RandomInt(random)));
        return new VX5XMLShortList(items);
    }
    case 7:
    {
        std::vector<int32_t> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(RandomInt(random));
        return new VX5XMLIntList(items);
    }
    case 8:
    {
        std::vector<int64_t> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(static_cast<int64_t>(RandomInt(random)) << 20);
        return new VX5XMLLongList(items);
    }
    case 9:
    {
        std::vector<float> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(static_cast<float>(RandomInt(random)) * 1e-3f);
        return new VX5XMLFloatList(items);
    }
    case 10:
    {
        std::vector<double> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(static_cast<double>(RandomInt(random)) * 1e9);
        return new VX5XMLDoubleList(items);
    }
    case 11:
    {
        std::vector<bool> items;
        for (int32_t i = 0; i < count; ++i)
            items.push_back(Below(random, 2) == 1);
        // The reference Fast Infoset decoder refuses the octet of a boolean list without items.
        if (items.empty() && shape.strictXML)
            items.push_back(false);
        return new VX5XMLBoolList(items);
    }
    default:
        return new VX5XMLCData(RandomText(random, shape));
    }
}

// The root has depth 0. An element at maxDepth gets values only, which ends the recursion; with a
// maxDepth of 0 the root has no child elements at all. The same attribute name can be drawn twice
// for one element.
void Fill(VX5XMLTree& element, VX5Random& random, const XMLRandomTreeShape& shape, int32_t depth)
{
    const int32_t attributes = Below(random, shape.maxAttributes + 1);
    for (int32_t i = 0; i < attributes; ++i)
        element.SetAttribute(RandomName(random, AttributeNames, shape), RandomValue(random, shape));
    const int32_t children = Below(random, shape.maxChildren + 1);
    for (int32_t i = 0; i < children; ++i)
    {
        if (depth < shape.maxDepth && Below(random, 2) == 0)
        {
            auto* child = new VX5XMLTree(RandomName(random, ElementNames, shape));
            // The child belongs to the tree from here on, and is filled afterwards through the
            // pointer kept.
            element.AddChild(child);
            Fill(*child, random, shape, depth + 1);
        }
        else
        {
            element.AddChild(RandomValue(random, shape));
        }
    }
}

// Builds an element's children from a sequence of texts and elements: neighbouring texts join,
// empty ones go.
class ChildBuilder
{
public:
    explicit ChildBuilder(VX5XMLTree& element) : m_element(element) {}
    // Text after the last element has no later AddElement to write it, so the destructor does. The
    // element must outlive the builder, and the functions below close the builder's scope before
    // they return the tree.
    ~ChildBuilder() { FlushText(); }
    void AddText(const std::wstring& text) { m_text += text; }
    void AddElement(std::unique_ptr<VX5XMLTree> child)
    {
        // The text collected so far stands before the child in the document, so it has to be added
        // first.
        FlushText();
        m_element.AddChild(child.release());
    }

private:
    void FlushText()
    {
        if (!m_text.empty())
            m_element.AddChild(new VX5XMLCData(m_text));
        m_text.clear();
    }

    VX5XMLTree& m_element;
    std::wstring m_text;
};

// A value as it comes back from Fast Infoset (XMLTreeAsReadFromFastInfoset). A boolean list
// without items has an octet of its own and comes back as it was.
template <class Single, class List> VX5XMLDataAny* ListAsReadFromFastInfoset(const List& list)
{
    // Must come before the general test for empty lists, which would turn the boolean list into
    // character data.
    if (list.items.empty() && std::is_same_v<List, VX5XMLBoolList>)
        return list.Clone();
    // Handled before front is used, which needs at least one item.
    if (list.items.empty())
        return new VX5XMLCData();
    if (list.items.size() == 1)
        return new Single(list.items.front());
    return list.Clone();
}

// Only lists can change. Single values and character data match none of the casts and are cloned
// at the end. The caller owns the node returned.
VX5XMLDataAny* ValueAsReadFromFastInfoset(const VX5XMLDataAny& value)
{
    if (const VX5XMLShortList* list = value.AsShortList())
        return ListAsReadFromFastInfoset<VX5XMLShort>(*list);
    if (const VX5XMLIntList* list = value.AsIntList())
        return ListAsReadFromFastInfoset<VX5XMLInt>(*list);
    if (const VX5XMLLongList* list = value.AsLongList())
        return ListAsReadFromFastInfoset<VX5XMLLong>(*list);
    if (const VX5XMLFloatList* list = value.AsFloatList())
        return ListAsReadFromFastInfoset<VX5XMLFloat>(*list);
    if (const VX5XMLDoubleList* list = value.AsDoubleList())
        return ListAsReadFromFastInfoset<VX5XMLDouble>(*list);
    if (const VX5XMLBoolList* list = value.AsBoolList())
        return ListAsReadFromFastInfoset<VX5XMLBool>(*list);
    return value.Clone();
}

// Copies the name and the attributes but not the children, which each caller adds by its own
// rules. An attribute value of any kind becomes character data with its text form.
std::unique_ptr<VX5XMLTree> WithTextAttributes(const VX5XMLTree& tree)
{
    auto read = std::make_unique<VX5XMLTree>(tree.GetName().c_str());
    for (const auto& [name, value] : tree.GetAttributes())
        read->SetAttribute(name, new VX5XMLCData(*value->GetText()));
    return read;
}

// The indentation is that of the element's own line. An element "a" holding only an empty "b"
// reads back as the text "\n\t", then "b", then "\n". With a value "x" before "b" the first text
// is "\nx\t". A value that is the only child gets no white space around it.
std::unique_ptr<VX5XMLTree> AsReadFromIndented(const VX5XMLTree& tree, const std::wstring& indentation)
{
    std::unique_ptr<VX5XMLTree> read = WithTextAttributes(tree);
    const auto& children = tree.GetChildren();
    // Without children there is no white space to add, and front and back below need at least one
    // child.
    if (children.empty())
        return read;
    {
        ChildBuilder builder(*read);
        if (children.size() >= 2 || !children.front()->AsDataAny())
            builder.AddText(L"\n");
        const std::wstring inner = indentation + L'\t';
        for (const VX5XMLElement* child : children)
        {
            if (const VX5XMLDataAny* value = child->AsDataAny())
            {
                builder.AddText(*value->GetText());
                continue;
            }
            builder.AddText(inner);
            builder.AddElement(AsReadFromIndented(*child->AsTree(), inner));
            builder.AddText(L"\n");
        }
        // Places the end tag on a line of its own. After a value the end tag follows directly, so
        // no indentation is added.
        if (!children.back()->AsDataAny())
            builder.AddText(indentation);
    }
    return read;
}
} // namespace

std::unique_ptr<VX5XMLTree> XMLRandomTree(VX5Random& random, const XMLRandomTreeShape& shape)
{
    auto root = std::make_unique<VX5XMLTree>(RandomName(random, ElementNames, shape));
    Fill(*root, random, shape, 0);
    return root;
}

// Each element gets its own builder, so texts join only between siblings: the values "a", "" and 5
// in front of a child element become the one node "a5".
std::unique_ptr<VX5XMLTree> XMLTreeAsReadFromCompactText(const VX5XMLTree& tree)
{
    std::unique_ptr<VX5XMLTree> read = WithTextAttributes(tree);
    {
        ChildBuilder builder(*read);
        for (const VX5XMLElement* child : tree.GetChildren())
        {
            if (const VX5XMLDataAny* value = child->AsDataAny())
                builder.AddText(*value->GetText());
            else
                builder.AddElement(XMLTreeAsReadFromCompactText(*child->AsTree()));
        }
    }
    return read;
}

std::unique_ptr<VX5XMLTree> XMLTreeAsReadFromIndentedText(const VX5XMLTree& tree)
{
    return AsReadFromIndented(tree, L"");
}

// Unlike in the two text forms, neighbouring values stay separate nodes here and keep their kinds.
std::unique_ptr<VX5XMLTree> XMLTreeAsReadFromFastInfoset(const VX5XMLTree& tree)
{
    auto read = std::make_unique<VX5XMLTree>(tree.GetName().c_str());
    for (const auto& [name, value] : tree.GetAttributes())
        read->SetAttribute(name, ValueAsReadFromFastInfoset(*value));
    for (const VX5XMLElement* child : tree.GetChildren())
    {
        if (const VX5XMLTree* element = child->AsTree())
            read->AddChild(XMLTreeAsReadFromFastInfoset(*element).release());
        else if (const VX5XMLDataAny* value = child->AsDataAny())
        {
            // Held by a smart pointer because a dropped node must still be deleted. An empty
            // integer list has become empty character data by now and goes; an empty boolean list
            // is not character data and stays.
            std::unique_ptr<VX5XMLDataAny> readValue(ValueAsReadFromFastInfoset(*value));
            const VX5XMLCData* text = readValue->AsCData();
            if (!text || !text->text.empty())
                read->AddChild(readValue.release());
        }
    }
    return read;
}

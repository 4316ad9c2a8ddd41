// VX5PathSegmentXML: saving and loading chains of lines and arcs as nested elements.
#include "vx5/2d/VX5PathSegmentXML.h"

#include "vx5/2d/VX5PathSegmentSerializer.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5BuiltInSerializer.h"
#include "vx5/types/VX5VectorSerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <iterator>

namespace
{
using Type = VX5PathSegment::VX5PathSegmentType;

struct TypeName
{
    Type type;
    wchar_t character;
};

// Read in both directions by TypeToText and TypeFromText, so each type and each character must
// appear only once; the first match wins.
constexpr TypeName TypeNames[] = {{Type::Line, L'l'},   {Type::Curve, L'c'},   {Type::Arc, L'a'},
                                  {Type::Spline, L's'}, {Type::Hermite, L'h'}, {Type::Bezier, L'b'},
                                  {Type::EndOfChain, L'e'}};

// Raised by saving as well as loading. Being noreturn, it lets callers go on as if the type were
// accepted.
[[noreturn]] void Unrecognized(Type type)
{
    VX5_THROW(VX5Exception, VX5FormatWString(L"Unrecognized path segment type (%d) encountered when loading path.",
                                             static_cast<int>(type)));
}

// SaveChain and LoadChain treat everything that passes here and is not a line as an arc. Admitting
// another type needs a branch of its own in both, or the static_cast there would be wrong.
bool HasXMLForm(Type type)
{
    return type == Type::Line || type == Type::Arc;
}

// The last child element of that name (as the serializers read children: the later one wins).
const VX5XMLTree* LastChild(const VX5XMLTree& element, const wchar_t* name)
{
    const VX5XMLTree* found = nullptr;
    for (const VX5XMLElement* node : element.GetChildren())
    {
        // Nodes that are not trees give null here and are skipped.
        const VX5XMLTree* child = node->AsTree();
        if (child != nullptr && child->GetName() == name)
            found = child;
    }
    return found;
}

// Takes a mutable reference because the serializer binds to the value, which is why callers put a
// type into a local variable first.
template <class T> void SaveMember(T& value, const wchar_t* name, VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->SaveChild(name, element);
}

template <class T> void LoadMember(T& value, const wchar_t* name, const VX5XMLTree& element)
{
    VX5Serializer<T>().Bind(value)->LoadChildren(name, element);
}

// The members every segment class starts its list with.
void SaveCommon(VX5PathSegment& segment, VX5XMLTree& element)
{
    // The path offset is not among the saved members; LoadChain rebuilds it from the lengths.
    Type type = segment.GetType();
    SaveMember(type, L"segmenttype", element);
    SaveMember(segment.start, L"pt1", element);
    SaveMember(segment.end, L"pt2", element);
    SaveMember(segment.length, L"len", element);
}

void LoadCommon(VX5PathSegment& segment, const VX5XMLTree& element)
{
    // The member list's own type is read and ignored: the holder's one chose the class.
    Type ignored = segment.GetType();
    LoadMember(ignored, L"segmenttype", element);
    LoadMember(segment.start, L"pt1", element);
    LoadMember(segment.end, L"pt2", element);
    LoadMember(segment.length, L"len", element);
}
} // namespace

namespace VX5PathSegmentXML
{
void SaveChain(const VX5PathSegment* head, VX5XMLTree& element)
{
    // The whole chain is checked before anything is added, so a refused chain leaves the element
    // untouched. A null head writes nothing, which LoadChain reads back as no chain.
    for (const VX5PathSegment* segment = head; segment; segment = segment->next)
        if (!HasXMLForm(segment->GetType()))
            Unrecognized(segment->GetType());
    VX5XMLTree* target = &element;
    for (const VX5PathSegment* segment = head; segment; segment = segment->next)
    {
        Type type = segment->GetType();
        SaveMember(type, L"segmenttype", *target);
        // The serializers bind to mutable values; saving changes nothing.
        auto* writable = const_cast<VX5PathSegment*>(segment);
        if (type == Type::Line)
        {
            auto* line = static_cast<VX5LineSegment*>(writable);
            VX5Serializer<VX5LineSegment*>().Bind(line)->SaveTo(*target);
        }
        else
        {
            auto* arc = static_cast<VX5ArcSegment*>(writable);
            VX5Serializer<VX5ArcSegment*>().Bind(arc)->SaveTo(*target);
        }
        if (segment->next)
        {
            // Each further segment goes one level deeper: for a line, an arc and a line, the
            // element holds the first, its nextsegment the arc, and the nextsegment inside that
            // the last line.
            auto* child = new VX5XMLTree;
            child->SetName(L"nextsegment");
            target->AddChild(child);
            target = child;
        }
    }
}

std::unique_ptr<VX5PathSegment> LoadChain(const VX5XMLTree& element)
{
    std::unique_ptr<VX5PathSegment> head;
    VX5PathSegment* last = nullptr;
    for (const VX5XMLTree* current = &element; current; current = LastChild(*current, L"nextsegment"))
    {
        // An element without a type ends the chain, and anything nested below it is not visited.
        // At the top level the result is null.
        if (!LastChild(*current, L"segmenttype"))
            break;
        // Starts as a type without an XML form, so a load that leaves it unset is refused below
        // instead of passing as a line.
        Type type = Type::EndOfChain;
        LoadMember(type, L"segmenttype", *current);
        if (!HasXMLForm(type))
            Unrecognized(type);
        std::unique_ptr<VX5PathSegment> segment = VX5PathSegment::Create(type);
        if (type == Type::Line)
        {
            auto* line = static_cast<VX5LineSegment*>(segment.get());
            VX5Serializer<VX5LineSegment*>().Bind(line)->LoadFrom(*current);
        }
        else
        {
            auto* arc = static_cast<VX5ArcSegment*>(segment.get());
            VX5Serializer<VX5ArcSegment*>().Bind(arc)->LoadFrom(*current);
        }
        if (last)
            last = last->InsertAfter(std::move(segment));
        else
        {
            head = std::move(segment);
            last = head.get();
        }
    }
    return head;
}

void SaveLine(VX5LineSegment& line, VX5XMLTree& element)
{
    SaveCommon(line, element);
    SaveMember(line.direction, L"dir", element);
}

// The direction is taken as stored and not derived from the two ends, so a hand-edited element
// must keep them in agreement. The names must match those in SaveLine.
void LoadLine(VX5LineSegment& line, const VX5XMLTree& element)
{
    LoadCommon(line, element);
    LoadMember(line.direction, L"dir", element);
}

void SaveArc(VX5ArcSegment& arc, VX5XMLTree& element)
{
    SaveCommon(arc, element);
    SaveMember(arc.centre, L"cntr", element);
    SaveMember(arc.radius, L"rad", element);
    SaveMember(arc.startAngle, L"ang1", element);
    SaveMember(arc.endAngle, L"ang2", element);
    SaveMember(arc.invertY, L"invy", element);
    SaveMember(arc.clockwise, L"clkwse", element);
}

// Length, angles and radius are each loaded as stored, with no recomputation from one another
// here.
void LoadArc(VX5ArcSegment& arc, const VX5XMLTree& element)
{
    LoadCommon(arc, element);
    LoadMember(arc.centre, L"cntr", element);
    LoadMember(arc.radius, L"rad", element);
    LoadMember(arc.startAngle, L"ang1", element);
    LoadMember(arc.endAngle, L"ang2", element);
    LoadMember(arc.invertY, L"invy", element);
    LoadMember(arc.clockwise, L"clkwse", element);
}

// Covers every enum value, including those HasXMLForm refuses; a value cast from some other number
// raises.
std::wstring TypeToText(Type type)
{
    for (const TypeName& name : TypeNames)
        if (name.type == type)
            return std::wstring(1, name.character);
    VX5_THROW(VX5Exception, L"Unknown segment type '" + std::to_wstring(static_cast<int>(type)) + L".");
}

Type TypeFromText(const std::wstring& text)
{
    // Only the first character counts and case matters: "line" reads as Line, while "L" raises.
    // Empty text becomes a null character, which matches no entry and raises too.
    const wchar_t first = text.empty() ? L'\0' : text[0];
    for (const TypeName& name : TypeNames)
        if (name.character == first)
            return name.type;
    VX5_THROW(VX5Exception, std::wstring(L"Unknown segment type '") + (text.empty() ? L"" : text.substr(0, 1)) + L".");
}
} // namespace VX5PathSegmentXML

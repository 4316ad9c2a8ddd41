// VX5XMLTree: an XML element with its name, attributes and children.
#pragma once

#include "vx5/VX5UTF8String.h"
#include "vx5/VX5XMLElement.h"
#include "vx5/xml/VX5XMLAttributeMap.h"
#include "vx5/xml/VX5XMLChildList.h"
#include "vx5/xml/VX5XMLName.h"
#include "vx5/xml/VX5XMLNodeArena.h"

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

/*
 * An element of an XML document. It owns its children (any node kind, in document order, in a
 * list linked through the nodes, whose positions stay valid while children are added) and its
 * attribute values (value nodes, kept by name in ascending code-unit order in one array, so
 * attribute order in a document is not kept). The name may be empty: content read outside any
 * element has none.
 *
 * Children and attributes are added, never removed one by one; Clear empties both. Lookups
 * answer null when nothing matches; names compare exactly (case-sensitive).
 *
 * The readers and the copies make the nodes below an element, and the arrays of their attribute
 * maps, in a node arena that the element owns (GetNodeArena); such nodes never leave that element.
 * An element made in an arena shares its name and its attribute keys with the arena's one copy
 * of each distinct name, whichever form of SetName or SetAttribute gives them; an element made
 * by hand owns them. Clear hands the arena's memory back in blocks: while every node below lies
 * in the arena and keeps nothing elsewhere (VX5XMLNodeArena::HoldsOnlyItsOwn) it visits none of
 * them; otherwise it visits each and runs only the destructors that have something to give back.
 * Every walk over a tree (copying, comparing, searching, writing, deleting) keeps its own stack
 * of work, so that the depth of a tree never exhausts the program's stack.
 */
class VX5XMLTree : public VX5XMLElement
{
public:
    using ChildList = VX5XMLChildList;
    using AttributeMap = VX5XMLAttributeMap;

    VX5XMLTree() = default;
    // An element made in arena (VX5XMLNodeArena::Make) below the element that owns it; its
    // attribute map takes its array from there too.
    explicit VX5XMLTree(VX5XMLNodeArena& arena);
    // Builder: the name, then nodes up to the first null (or the end of the arguments).
    // Attribute carriers give their value to the attribute map (a repeated name keeps the
    // later value) and are deleted; every other node becomes a child. Takes ownership of all.
    template <class... Nodes>
    requires(std::is_convertible_v<Nodes, VX5XMLElement*>&&...) explicit VX5XMLTree(const wchar_t* name,
                                                                                    Nodes... nodes)
        : m_name(std::wstring(name ? name : L""))
    {
        VX5XMLElement* const list[] = {static_cast<VX5XMLElement*>(nodes)..., nullptr};
        TakeNodes(list);
    }
    // Text constructor: parses UTF-8 text as one whole document whose root this element becomes
    // (content false), or as element content whose nodes become the children of this nameless
    // element (content true). Raises the text reader's errors (VX5XMLTextParser.h).
    VX5XMLTree(std::string_view text, bool content);
    VX5XMLTree(const VX5UTF8String& text, bool content);
    ~VX5XMLTree() override;

    VX5XMLTree* Clone() const override;
    // Makes this element a deep copy of source (name, children, attributes); the parent link
    // stays. Safe when source lies below this element.
    void Assign(const VX5XMLTree& source);

    using VX5XMLElement::Equals;
    // Names, attributes (name and value, in name order) and children (in order) are equal.
    bool Equals(const VX5XMLTree& other) const override;
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    bool IsEmpty() const override { return m_children.empty(); }
    VX5XMLTree* AsTree() override { return this; }
    bool KeepsStorageOfItsOwn() const override { return !IsInNodeArena() || m_arena; }

    using VX5XMLElement::WriteContent;
    // Compact markup: no white space added.
    void WriteContent(std::streambuf& out) const override;
    // Indented markup: one element per line, one more tab per level, each line ending in LF.
    void WriteText(std::ostream& out, const std::string& indentation) const override;

    // Clears this element and reads into it the Fast Infoset document that starts at the stream's
    // position; the element becomes its root (VX5FastInfosetReader.h).
    VX5XMLTree& ReadFastInfoset(std::istream& in);
    // Writes this element as the root of a complete Fast Infoset document (VX5FastInfosetWriter.h).
    void WriteFastInfoset(std::ostream& out) const;

    const std::wstring& GetName() const { return m_name.GetText(); }
    // The name as this element keeps it, with its UTF-8 octets where it has them (writers).
    const VX5XMLName& GetStoredName() const { return m_name; }
    void SetName(const std::wstring& name) { SetName(std::wstring_view(name)); }
    void SetName(std::wstring&& name);
    void SetName(std::wstring_view name);
    void SetName(const wchar_t* name) { SetName(std::wstring_view(name)); }
    void SetName(const VX5XMLName& name) { SetName(std::wstring_view(name)); }
    // Names this element with interned, the one copy that keeper holds of a name
    // (VX5XMLNodeArena::Intern): shared without looking it up again when keeper is the arena this
    // element was made in; any other element takes the text as SetName(std::wstring_view) does.
    void SetName(const VX5XMLNodeArena& keeper, const std::wstring& interned);
    const ChildList& GetChildren() const { return m_children; }
    const AttributeMap& GetAttributes() const { return m_attributes; }

    // Appends the child and takes it; its parent becomes this element.
    void AddChild(VX5XMLElement* child);
    // Inserts the child before position (the end appends) and takes it; answers its position.
    ChildList::iterator InsertChild(ChildList::const_iterator position, VX5XMLElement* child);
    // Deletes every child and attribute value and gives back the node arena; the name and the
    // parent link stay.
    void Clear();
    // Stores value under name and takes it. A different node stored under the name before is
    // deleted; storing the same node again changes nothing. The position answered is valid until
    // the next attribute is added.
    AttributeMap::iterator SetAttribute(std::wstring_view name, VX5XMLDataAny* value);
    AttributeMap::iterator SetAttribute(const std::wstring& name, VX5XMLDataAny* value)
    {
        return SetAttribute(std::wstring_view(name), value);
    }
    AttributeMap::iterator SetAttribute(std::wstring&& name, VX5XMLDataAny* value);
    AttributeMap::iterator SetAttribute(const wchar_t* name, VX5XMLDataAny* value)
    {
        return SetAttribute(std::wstring_view(name), value);
    }
    AttributeMap::iterator SetAttribute(const VX5XMLName& name, VX5XMLDataAny* value)
    {
        return SetAttribute(std::wstring_view(name), value);
    }
    // Stores value under interned, the one copy that keeper holds of a name, whose key it shares as
    // SetName(keeper, interned) shares a name.
    AttributeMap::iterator SetAttribute(const VX5XMLNodeArena& keeper, const std::wstring& interned,
                                        VX5XMLDataAny* value);

    // Makes room for count attributes in all, so that a reader that knows how many an element
    // has gives its map one array of that size.
    void ReserveAttributes(uint32_t count) { m_attributes.reserve(count); }

    // The arena in which readers and copies make the nodes they add below this element; made when
    // first asked for, given back by Clear. Nodes made in it must stay below this element.
    VX5XMLNodeArena& GetNodeArena();

    // The value node stored under exactly that name, or null.
    VX5XMLDataAny* GetAttribute(std::wstring_view name) const;
    VX5XMLDataAny* GetAttribute(const std::wstring& name) const
    {
        return GetAttribute(std::wstring_view(name));
    }
    VX5XMLDataAny* GetAttribute(const wchar_t* name) const { return GetAttribute(std::wstring_view(name)); }
    VX5XMLDataAny* GetAttribute(const VX5XMLName& name) const
    {
        return GetAttribute(std::wstring_view(name));
    }
    // The first element below this one named name, in depth-first pre-order when recursive
    // (only the children otherwise). This element itself never matches.
    VX5XMLTree* FindChild(const std::wstring& name, bool recursive) const;
    // As FindChild, matching elements whose "id" attribute has exactly the text value.
    VX5XMLTree* FindChildByAttribute(const std::wstring& value, bool recursive) const;

    // Whole documents. Each read clears this element first and makes it the document's root.
    // Opens the file at path directly (not through the file manager; "\" separates folders too),
    // refuses gzip data and reads the rest as ReadStream does. Every failure leaves as a
    // VX5XMLException that names the file.
    VX5XMLTree& LoadFile(const std::wstring& path);
    // Reads the document that starts at the stream's position: Fast Infoset when its first
    // octets are E0 00, XML text otherwise. The reader's errors leave unchanged.
    VX5XMLTree& ReadStream(std::istream& in);
    // Reads an XML text document from the stream's position to its end.
    VX5XMLTree& ReadText(std::istream& in);
    // Reads an XML text document held in a wide text, one character per unit.
    VX5XMLTree& ReadWideText(const std::wstring& text);

private:
    void TakeNodes(VX5XMLElement* const* nodes);
    template <class Match> VX5XMLTree* FindFirst(const Match& match, bool recursive) const;
    // The arena this element was made in (null for one made by hand), which keeps its names.
    VX5XMLNodeArena* GetHomeArena() const { return IsInNodeArena() ? m_attributes.GetArena() : nullptr; }
    // The arena of the nodes below: this element's own, else the one it was made in.
    VX5XMLNodeArena* GetRegionArena() const { return m_arena ? m_arena.get() : m_attributes.GetArena(); }
    // Tells the arena of the nodes below when node, about to be taken, keeps memory outside it.
    void NoteTaken(const VX5XMLElement& node) const;
    // Makes arena this element's own. An element made by hand without children or attributes
    // takes its attribute array from there too.
    void AdoptArena(std::unique_ptr<VX5XMLNodeArena> arena);
    // A name or key for text: shared with the home arena's copy, or owned (taken from owned
    // when given) when there is none.
    VX5XMLName MakeName(std::wstring_view text, std::wstring* owned) const;
    // A name or key for interned, keeper's copy of a name: shared with it when keeper is the home
    // arena, made as MakeName makes one otherwise.
    VX5XMLName MakeName(const VX5XMLNodeArena& keeper, const std::wstring& interned) const;
    // Stores value under name; makeKey() makes the key when the name is new to the map.
    template <class MakeKey>
    AttributeMap::iterator StoreAttribute(std::wstring_view name, const MakeKey& makeKey,
                                          VX5XMLDataAny* value);
    // Makes target, an element without children or attributes, a deep copy of source.
    static void CopyInto(const VX5XMLTree& source, VX5XMLTree& target);
    // Whether the names, the attributes and the child counts are equal (children not compared).
    bool EqualsItself(const VX5XMLTree& other) const;
    void WriteMarkup(std::streambuf& out, const std::string* indentation) const;
    // Deletes every node below, visiting each (Clear's way when the arena cannot take them all).
    void DeleteNodesBelow();

    VX5XMLName m_name;
    ChildList m_children;
    AttributeMap m_attributes;
    // The arena of the nodes below, when this element has one.
    std::unique_ptr<VX5XMLNodeArena> m_arena;
};

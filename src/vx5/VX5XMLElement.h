// VX5XMLElement: the base of every node of an XML document tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>

class VX5XMLTree;
class VX5XMLAttribute;
class VX5XMLDataAny;
class VX5XMLCData;
class VX5XMLListType;
class VX5XMLShort;
class VX5XMLInt;
class VX5XMLLong;
class VX5XMLFloat;
class VX5XMLDouble;
class VX5XMLBool;
class VX5XMLShortList;
class VX5XMLIntList;
class VX5XMLLongList;
class VX5XMLFloatList;
class VX5XMLDoubleList;
class VX5XMLBoolList;

/*
 * A node of an XML document: an element (VX5XMLTree), a value (character data, a typed value
 * or a typed list, all VX5XMLDataAny) or the attribute carrier used while building an element.
 * Nodes live on the heap and are handed over by pointer; the element that holds a node owns it.
 *
 * Kinds are told apart only by the As... queries, which answer the node typed as that kind or
 * null. Equality is structural and double-dispatched: Equals(any node) calls, on the other node,
 * the overload for its own kind, so nodes of different kinds are never equal.
 *
 * The parent link is not owning; it is null for a node that no element holds. The sibling links
 * belong to the child list of the element that holds the node (VX5XMLChildList), so that a node
 * lies in one list at most and costs that list no entry of its own.
 *
 * A node is made either with new or by the readers and copies in the node arena of the element
 * that owns it (VX5XMLNodeArena); delete serves both, running the destructor and giving the
 * memory back to the heap only when it came from there.
 */
class VX5XMLElement
{
public:
    VX5XMLElement() = default;
    VX5XMLElement(const VX5XMLElement&) = delete;
    VX5XMLElement& operator=(const VX5XMLElement&) = delete;

    // A new deep copy, detached (no parent).
    virtual VX5XMLElement* Clone() const = 0;
    virtual ~VX5XMLElement() = default;
    // Destroys the node; frees its memory unless a node arena holds it.
    static void operator delete(VX5XMLElement* node, std::destroying_delete_t);
    // The heap forms, for new and for a node whose constructor failed after new.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }

    // One overload per kind; each kind overrides its own. The base answers false.
    virtual bool Equals(const VX5XMLTree& other) const;
    virtual bool Equals(const VX5XMLAttribute& other) const;
    virtual bool Equals(const VX5XMLDoubleList& other) const;
    virtual bool Equals(const VX5XMLFloatList& other) const;
    virtual bool Equals(const VX5XMLLongList& other) const;
    virtual bool Equals(const VX5XMLIntList& other) const;
    virtual bool Equals(const VX5XMLShortList& other) const;
    virtual bool Equals(const VX5XMLBoolList& other) const;
    virtual bool Equals(const VX5XMLBool& other) const;
    virtual bool Equals(const VX5XMLDouble& other) const;
    virtual bool Equals(const VX5XMLFloat& other) const;
    virtual bool Equals(const VX5XMLLong& other) const;
    virtual bool Equals(const VX5XMLInt& other) const;
    virtual bool Equals(const VX5XMLShort& other) const;
    virtual bool Equals(const VX5XMLCData& other) const;
    // Structural equality with a node of any kind (calls other's overload for this kind).
    virtual bool Equals(const VX5XMLElement& other) const = 0;
    virtual bool NotEquals(const VX5XMLElement& other) const { return !Equals(other); }

    // An element is empty without children (attributes do not count); every other node is empty.
    virtual bool IsEmpty() const { return true; }

    virtual VX5XMLDataAny* AsDataAny() { return nullptr; }
    virtual VX5XMLCData* AsCData() { return nullptr; }
    virtual VX5XMLShort* AsShort() { return nullptr; }
    virtual VX5XMLInt* AsInt() { return nullptr; }
    virtual VX5XMLLong* AsLong() { return nullptr; }
    virtual VX5XMLFloat* AsFloat() { return nullptr; }
    virtual VX5XMLDouble* AsDouble() { return nullptr; }
    virtual VX5XMLBool* AsBool() { return nullptr; }
    virtual VX5XMLListType* AsListType() { return nullptr; }
    virtual VX5XMLShortList* AsShortList() { return nullptr; }
    virtual VX5XMLIntList* AsIntList() { return nullptr; }
    virtual VX5XMLLongList* AsLongList() { return nullptr; }
    virtual VX5XMLFloatList* AsFloatList() { return nullptr; }
    virtual VX5XMLDoubleList* AsDoubleList() { return nullptr; }
    virtual VX5XMLBoolList* AsBoolList() { return nullptr; }
    virtual VX5XMLTree* AsTree() { return nullptr; }
    virtual VX5XMLAttribute* AsAttribute() { return nullptr; }

    // The same queries on a constant node.
    const VX5XMLDataAny* AsDataAny() const { return Mutable()->AsDataAny(); }
    const VX5XMLCData* AsCData() const { return Mutable()->AsCData(); }
    const VX5XMLShort* AsShort() const { return Mutable()->AsShort(); }
    const VX5XMLInt* AsInt() const { return Mutable()->AsInt(); }
    const VX5XMLLong* AsLong() const { return Mutable()->AsLong(); }
    const VX5XMLFloat* AsFloat() const { return Mutable()->AsFloat(); }
    const VX5XMLDouble* AsDouble() const { return Mutable()->AsDouble(); }
    const VX5XMLBool* AsBool() const { return Mutable()->AsBool(); }
    const VX5XMLListType* AsListType() const { return Mutable()->AsListType(); }
    const VX5XMLShortList* AsShortList() const { return Mutable()->AsShortList(); }
    const VX5XMLIntList* AsIntList() const { return Mutable()->AsIntList(); }
    const VX5XMLLongList* AsLongList() const { return Mutable()->AsLongList(); }
    const VX5XMLFloatList* AsFloatList() const { return Mutable()->AsFloatList(); }
    const VX5XMLDoubleList* AsDoubleList() const { return Mutable()->AsDoubleList(); }
    const VX5XMLBoolList* AsBoolList() const { return Mutable()->AsBoolList(); }
    const VX5XMLTree* AsTree() const { return Mutable()->AsTree(); }
    const VX5XMLAttribute* AsAttribute() const { return Mutable()->AsAttribute(); }

    // Hands the stream's buffer to the buffer form.
    virtual void WriteContent(std::ostream& out) const;
    // Writes the node as UTF-8 text: a value's text form unescaped, an element's compact markup.
    virtual void WriteContent(std::streambuf& out) const = 0;
    // Writes the node as document text; only elements use the indentation (a string of tabs).
    virtual void WriteText(std::ostream& out, const std::string& indentation) const;

    VX5XMLElement* GetParent() const
    {
        return reinterpret_cast<VX5XMLElement*>(m_parentAndMark & ~ArenaMark);
    }
    // Whether a node arena made the node (and holds its memory).
    bool IsInNodeArena() const { return (m_parentAndMark & ArenaMark) != 0; }
    // Whether the node keeps memory of its own beside the node (in a member's heap block or in an
    // arena of its own), which its destructor must give back. The base answers true.
    virtual bool KeepsStorageOfItsOwn() const { return true; }
    // Set by the element that takes the node; callers that build trees by hand rarely need it.
    void SetParent(VX5XMLElement* parent)
    {
        m_parentAndMark = reinterpret_cast<uintptr_t>(parent) | (m_parentAndMark & ArenaMark);
    }

private:
    friend class VX5XMLNodeArena;
    friend class VX5XMLChildList;

    VX5XMLElement* Mutable() const { return const_cast<VX5XMLElement*>(this); }

    // The parent link, with the arena's mark in its lowest bit: nodes lie at even addresses, and
    // the mark in a field of its own would cost every node eight octets of padding.
    static constexpr uintptr_t ArenaMark = 1;
    uintptr_t m_parentAndMark = 0;
    // The next node in the holder's child list (null for the last) and the one before it (the
    // last, for the first); meaningful only while a list holds the node.
    VX5XMLElement* m_nextSibling = nullptr;
    VX5XMLElement* m_previousSibling = nullptr;
};

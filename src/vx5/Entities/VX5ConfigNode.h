// VX5ConfigNode: a node of a configuration tree, how a tree is loaded from either text form, walked
// with the child cursor, read through typed conversions and written back as XML.
#pragma once

#include "vx5/Entities/VX5ConfigAttribute.h"
#include "vx5/Entities/VX5XMLBlock.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class VX5App;
class VX5ConfigIncludeChain;
class VX5ConfigTextReader;
class VX5ExpressionNode;
class VX5File;
class VX5XMLTag;
class VX5XMLTree;
struct VX5EntitySpec;

// One output of VX5ConfigNode::Scan, by the conversion that fills it: "%s" a narrow string,
// "%d" a signed integer, "%f" a float, "%b" a bool, "%8" a wide string, "%e" an expression chain.
using VX5ConfigScanOutput =
    std::variant<std::string*, int32_t*, float*, bool*, std::wstring*, VX5ExpressionNode**>;

/*
 * The in-memory form of a configuration or definition file: a tree of named nodes, each with its
 * attributes (in file order, names may repeat), optionally values of its own, and an ordered list
 * of children that it owns. A plain node (this class) has no values; VX5ConfigString holds
 * strings and VX5ConfigBinary packed numbers.
 *
 * A tree is read from the XML form or the brace text form (Load tells them apart), and both give
 * the same node classes. Names read from files are lower case.
 *
 * Readers walk the children with a cursor (the current child) and a search position (where the
 * next NextChild search starts); both belong to the node, so even reading a tree changes it.
 * Loading, Assign and AdoptChild leave them at the end of the list: call FirstChild or Rewind
 * before walking. Typed reads answer 1 or 0 and leave their outputs unchanged when a value is
 * missing; they raise nothing but the value conversions' VX5UnicodeException, for a text that
 * is not UTF-8 read as wide text.
 *
 * The owner (the application) gives the file manager for includes, the entity manager for
 * required definitions and the include cache, and the expression manager for expressions. A
 * tree without an owner reads no included or required file and parses no expression.
 */
class VX5ConfigNode
{
public:
    // Kind of a plain node: it has no values of its own.
    static constexpr int32_t NoValueKind = -1;
    // Load flags: the brace text form must begin with a "class" or "type" statement.
    static constexpr uint32_t LoadRequireClassOrType = 1;
    // Load flags: a top-level "legacy" node is accepted in place of the expected one.
    static constexpr uint32_t LoadAcceptLegacy = 2;
    // Brace text blocks and XML elements nest at most this deep.
    static constexpr uint32_t MaxNesting = 256;

    using ChildList = std::list<std::unique_ptr<VX5ConfigNode>>;

    // A plain node.
    VX5ConfigNode(VX5App* owner, const std::string& name, uint32_t nameId = 0);
    // A plain node from an XML tag: its name, name id and attributes, and the value kind its
    // "type" attribute names.
    VX5ConfigNode(VX5App* owner, const VX5XMLTag& tag);
    // A node with an empty name whose children are built from XML text (ParseXML). A function
    // rather than a constructor, so that a text is never taken for a name.
    static std::unique_ptr<VX5ConfigNode> FromXMLText(VX5App* owner, const std::string& xmlText);
    VX5ConfigNode(const VX5ConfigNode&) = delete;
    VX5ConfigNode& operator=(const VX5ConfigNode&) = delete;
    // Deletes the children.
    virtual ~VX5ConfigNode();

    // Own values: 0 for a plain node.
    virtual uint32_t GetValueCount() const { return 0; }
    // A deep copy (children, values), with no parent.
    virtual VX5ConfigNode* Clone() const;
    // Takes other's name id, name, value kind, attributes and copies of its children; the own
    // children are deleted and the cursor and search position end at the end of the list. Own
    // values are not copied.
    virtual void Assign(const VX5ConfigNode& other);

    // Reads a configuration file into this node. Answers 0 for a missing stream or one shorter
    // than 32 bytes. A stream whose first non-blank character is '<' is read as XML, any other
    // as brace text. When name is not empty, the top-level child of that name (lower-cased), or
    // with LoadAcceptLegacy a "legacy" child, is adopted (AdoptChild); without one the answer is
    // 0. Raises what the readers raise (XML errors, includes and requirements).
    virtual uint32_t Load(VX5File* stream, const std::string& name, uint32_t flags);
    // Appends a child for each statement of the reader's text, up to the first that cannot be
    // read; blocks become nodes with children or data nodes. Answers 1.
    virtual uint32_t ReadTextBlock(VX5ConfigTextReader& reader);
    // Reads the brace text form: one child "legacy" holds the whole file. With
    // LoadRequireClassOrType the first statement must be "class" or "type", else 0.
    virtual uint32_t LoadText(VX5File* stream, uint32_t flags);
    // Reads the XML form: every top-level element becomes a child. Answers 1.
    virtual uint32_t ParseXML(const char* text, uint32_t length);
    // Splits XML text into tokens (expanding "dontcache" includes). Answers 0 when a tag or
    // comment is not closed before the end, 1 otherwise; the tokens read stay in the list.
    virtual uint32_t TokenizeXML(const char* text, uint32_t length, VX5XMLBlockList& tokens);
    // Consumes tokens up to this node's end tag, adding children and text; answers this node, or
    // null when the tokens ran out first. Raises on a mismatched end tag and a missing cached
    // include.
    virtual VX5ConfigNode* BuildFromTokens(VX5XMLBlockList& tokens);
    // Writes the node and its children as XML text, each line starting with indent.
    virtual void WriteXML(VX5File& stream, const std::string& indent) const;
    // Writes the own values as element text. Answers 1.
    virtual uint32_t WriteValue(VX5File& stream) const;
    // The attributes that describe the own values when written (for example type="stringlist").
    virtual std::string GetAttributeText() const { return std::string(); }
    // Points out at the first own value (a std::string, or the packed numbers) and answers 1; 0
    // when there is none.
    virtual uint32_t GetRawValue(const void** out) const;
    // Takes element text as the own values; a plain node ignores it (0).
    virtual uint32_t AppendText(const std::string& text);
    // Appends one string to the own values; a plain node ignores it (0).
    virtual uint32_t AppendString(const std::string& text);
    // Reads count values of kind into out, one every stride bytes (stride is the distance between
    // the output objects). A plain node with more than one child reads one value from each child
    // in order when count > 1. Answers 1 when all count were read.
    virtual uint32_t ReadValue(void* out, uint32_t kind, uint32_t stride, uint32_t count) const;
    // Reads own value number index into out, converted to kind.
    virtual uint32_t ReadValueAt(uint32_t index, void* out, uint32_t kind, uint32_t stride) const;
    // The current child's values, read with ReadValue; 0 when there is no current child.
    virtual uint32_t ReadChildInts(int32_t* out, uint32_t count) const;
    virtual uint32_t ReadChildUInts(uint32_t* out, uint32_t count) const;
    virtual uint32_t ReadChildShorts(int16_t* out, uint32_t count) const;
    virtual uint32_t ReadChildFloats(float* out, uint32_t count) const;
    // The class keyword and type name that the current child names: its first two values when it
    // has a "type" child; an anonymous type defined from it when it is a whole definition (has a
    // "class" child but no "type" child).
    virtual uint32_t ReadClassAndType(VX5EntitySpec& spec);
    // The current child as a colour: a text beginning with '#' is a colour text, otherwise up to
    // four floats red, green, blue, alpha (missing ones are 1), read from its values or, when it
    // has only one, from the numbers of that value ("1 0 0 1"). Answers 0 without a current child.
    virtual uint32_t ReadColor(float (&rgba)[4]);
    // Parses count expressions from the current child's values (or from its children's when it
    // has no values of its own) into chains, which the caller owns. Raises VX5Exception
    // "Expected <count> expressions, found <n>." when there are fewer.
    virtual uint32_t ReadExpressions(VX5ExpressionNode** chains, uint32_t count);
    // ReadExpressions into owners: every chain read is held by its unique pointer, also those read
    // before an error, so no caller keeps raw chains to free by hand.
    void ReadOwnedExpressions(std::unique_ptr<VX5ExpressionNode>* chains, uint32_t count);
    virtual bool HasChildren() const { return !m_children.empty(); }
    // The child at the cursor, or null.
    virtual VX5ConfigNode* CurrentChild() const;
    // Unlinks the child at the cursor and hands it to the caller; cursor and search position move
    // to the next child. Null without a current child.
    virtual VX5ConfigNode* DetachCurrentChild();

    // Appends child (owned from now on) and sets its parent; the cursor does not move. 0 for null.
    uint32_t AddChild(VX5ConfigNode* child);
    // Cursor and search position to the first child.
    void Rewind();
    // From the search position on, the next child named name (lower-cased; empty matches any):
    // the cursor stays on it and the search position moves past it. At the end of the list both
    // are left at the end and the answer is 0.
    uint32_t NextChild(const std::string& name);
    // Rewind, then NextChild.
    uint32_t FirstChild(const std::string& name);
    // NextChild comparing names ignoring case, with name as given.
    uint32_t NextChildNoCase(const std::string& name);
    // Children whose name equals name, ignoring case.
    uint32_t CountChildren(const std::string& name) const;

    // The value of the first attribute named name (ignoring case), or "".
    std::string GetAttribute(const std::string& name) const;
    std::string GetAttributeById(uint32_t id) const;
    // The first attribute named name (ignoring case) converted to kind into out; 0 when absent.
    uint32_t GetAttributeValue(const std::string& name, void* out, uint32_t kind) const;
    uint32_t GetAttributeValueById(uint32_t id, void* out, uint32_t kind) const;
    void AddAttribute(const VX5ConfigAttribute& attribute) { m_attributes.push_back(attribute); }

    // Reads the current child's values into the outputs, one per conversion of the format ("%s",
    // "%d", "%f", "%b", "%8", "%e", letters in either case). A child without own values but with
    // children gives one child per conversion, and the answer is 0 as soon as none is left;
    // otherwise conversion n reads own value n and a missing value only leaves its output
    // unchanged. Any other character after '%' reads nothing but counts as a value (or child).
    // Answers 0 without a current child. Raises VX5Exception when an output's type does not fit
    // its conversion or the format asks for more outputs than were given.
    template <class... Outputs> uint32_t Scan(const char* format, Outputs*... outputs)
    {
        const std::vector<VX5ConfigScanOutput> list{VX5ConfigScanOutput(outputs)...};
        return ScanOutputs(format, list);
    }
    uint32_t ScanOutputs(const char* format, const std::vector<VX5ConfigScanOutput>& outputs);

    // Makes the current child take this node's place: this node keeps its own values and value
    // kind, drops its other children and takes the child's name, name id, children and (after
    // its own) attributes; the child is deleted. 0 without a current child.
    uint32_t AdoptChild();
    // Writes the current child into element: name, attributes, own values as character data, and
    // its children as elements. Answers 1, or 0 without a current child.
    uint32_t ExportToXMLTree(VX5XMLTree& element) const;
    // Defines the entity types that this definition's "_requires" children name (class name,
    // type name, file), reading each file that is not yet defined. Answers 0 without an owner with
    // a file manager and an entity manager, else 1. Raises when a file cannot be read or does not
    // define the type.
    uint32_t ProcessRequires();

    // The current child's value as a string and as a bool; 0 without a current child.
    uint32_t ReadChildString(std::string& out) const;
    uint32_t ReadChildBool(bool& out) const;

    VX5App* GetOwner() const { return m_owner; }
    uint32_t GetNameId() const { return m_nameId; }
    const std::string& GetName() const { return m_name; }
    int32_t GetValueKind() const { return m_valueKind; }
    VX5ConfigNode* GetParent() const { return m_parent; }
    const ChildList& GetChildren() const { return m_children; }
    const std::vector<VX5ConfigAttribute>& GetAttributes() const { return m_attributes; }

    // The steps of loading with the chain of files being read around them, so that includes and
    // requirements stop at a file that is already being read; the public forms start a new chain.
    uint32_t LoadWithin(VX5File* stream, const std::string& name, uint32_t flags,
                        const VX5ConfigIncludeChain& chain);
    uint32_t LoadTextWithin(VX5File* stream, uint32_t flags, const VX5ConfigIncludeChain& chain);
    uint32_t ParseXMLWithin(const char* text, uint32_t length, const VX5ConfigIncludeChain& chain);
    uint32_t ProcessRequiresWithin(const VX5ConfigIncludeChain& chain);
    // ReadTextBlock at a nesting depth (0 for a file's top level); raises VX5Exception "Brace
    // text blocks nest more than 256 levels deep." beyond MaxNesting.
    uint32_t ReadTextBlockAt(VX5ConfigTextReader& reader, uint32_t depth);

protected:
    // The value kind for a "type" attribute text: "string" 5, "float" 3, "int" 0, "uint" 1,
    // "short" 2, "vector2d" to "vector4d" 3, anything else 5 (ignoring case).
    static int32_t KindFromTypeText(const std::string& type);
    // Copies the node's own attributes into the attribute text, leaving out those the values'
    // own attribute text replaces.
    virtual bool WritesOwnAttribute(const VX5ConfigAttribute& attribute) const;

    VX5App* m_owner;
    uint32_t m_nameId;
    std::string m_name;
    int32_t m_valueKind = NoValueKind;
    VX5ConfigNode* m_parent = nullptr;
    ChildList m_children;
    ChildList::iterator m_cursor;
    ChildList::iterator m_searchPosition;
    std::vector<VX5ConfigAttribute> m_attributes;

private:
    const VX5ConfigAttribute* FindAttribute(const std::string& name) const;
    const VX5ConfigAttribute* FindAttributeById(uint32_t id) const;
    bool HasChildNamed(const std::string& name) const;
    template <class Match> uint32_t NextMatchingChild(const Match& match);
    // The full attribute text written in a tag: the values' attributes, then the own ones.
    std::string WrittenAttributeText() const;
    // Parses text with the owner's expression manager; null without one.
    VX5ExpressionNode* ParseExpression(const std::string& text) const;
    static void ExportNode(const VX5ConfigNode& node, VX5XMLTree& element);
};

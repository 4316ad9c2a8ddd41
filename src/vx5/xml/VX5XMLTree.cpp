// VX5XMLTree: building, copying, comparing, searching and writing elements.
#include "vx5/xml/VX5XMLTree.h"

#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTextWriter.h"

#include <memory>
#include <vector>

namespace
{
void WriteBytes(const char* text, std::streambuf& out)
{
    for (; *text; ++text)
        out.sputc(*text);
}

// A value child writes its text form, escaped; an element child writes itself.
void WriteCompactChild(const VX5XMLElement& child, std::streambuf& out)
{
    if (const VX5XMLDataAny* value = child.AsDataAny())
        VX5XMLWriteEscapedText(*value->GetText(), out);
    else
        child.WriteContent(out);
}

void WriteStartTag(const VX5XMLTree& element, std::streambuf& out)
{
    out.sputc('<');
    VX5WriteUTF8(element.GetName(), out);
    for (const auto& [name, value] : element.GetAttributes())
    {
        out.sputc(' ');
        VX5WriteUTF8(name, out);
        WriteBytes("='", out);
        VX5XMLWriteEscapedAttribute(*value->GetText(), out);
        out.sputc('\'');
    }
}

void WriteEndTag(const VX5XMLTree& element, std::streambuf& out)
{
    WriteBytes("</", out);
    VX5WriteUTF8(element.GetName(), out);
    out.sputc('>');
}
} // namespace

VX5XMLTree::~VX5XMLTree()
{
    Clear();
}

void VX5XMLTree::TakeNodes(VX5XMLElement* const* nodes)
{
    for (; *nodes; ++nodes)
    {
        VX5XMLElement* node = *nodes;
        if (VX5XMLAttribute* attribute = node->AsAttribute())
        {
            if (VX5XMLDataAny* value = attribute->ReleaseValue())
                SetAttribute(attribute->GetName(), value);
            delete attribute;
        }
        else
        {
            AddChild(node);
        }
    }
}

VX5XMLTree* VX5XMLTree::Clone() const
{
    auto copy = std::make_unique<VX5XMLTree>();
    copy->Assign(*this);
    return copy.release();
}

void VX5XMLTree::Assign(const VX5XMLTree& source)
{
    if (&source == this)
        return;
    // Copies are made before anything is cleared: the source may be one of this element's
    // own descendants, which Clear deletes.
    const std::wstring name = source.m_name;
    std::vector<std::unique_ptr<VX5XMLElement>> children;
    children.reserve(source.m_children.size());
    for (const VX5XMLElement* child : source.m_children)
        children.emplace_back(child->Clone());
    std::vector<std::pair<std::wstring, std::unique_ptr<VX5XMLDataAny>>> attributes;
    attributes.reserve(source.m_attributes.size());
    for (const auto& [key, value] : source.m_attributes)
        attributes.emplace_back(key, value->Clone());

    Clear();
    m_name = name;
    for (auto& child : children)
        AddChild(child.release());
    for (auto& [key, value] : attributes)
        SetAttribute(key, value.release());
}

bool VX5XMLTree::Equals(const VX5XMLTree& other) const
{
    if (m_name != other.m_name || m_attributes.size() != other.m_attributes.size())
        return false;
    for (auto a = m_attributes.begin(), b = other.m_attributes.begin(); a != m_attributes.end(); ++a, ++b)
    {
        if (a->first != b->first || !a->second->Equals(*b->second))
            return false;
    }
    if (m_children.size() != other.m_children.size())
        return false;
    for (auto a = m_children.begin(), b = other.m_children.begin(); a != m_children.end(); ++a, ++b)
    {
        if (!(*a)->Equals(**b))
            return false;
    }
    return true;
}

void VX5XMLTree::WriteContent(std::streambuf& out) const
{
    WriteStartTag(*this, out);
    if (m_children.empty())
    {
        WriteBytes("/>", out);
        return;
    }
    out.sputc('>');
    for (const VX5XMLElement* child : m_children)
        WriteCompactChild(*child, out);
    WriteEndTag(*this, out);
}

void VX5XMLTree::WriteText(std::ostream& out, const std::string& indentation) const
{
    std::streambuf* buffer = out.rdbuf();
    if (!buffer)
        return;
    WriteBytes(indentation.c_str(), *buffer);
    WriteStartTag(*this, *buffer);
    if (m_children.empty())
    {
        WriteBytes("/>\n", *buffer);
        return;
    }
    buffer->sputc('>');
    if (m_children.size() >= 2 || !m_children.front()->AsDataAny())
        buffer->sputc('\n');
    const std::string inner = indentation + '\t';
    for (const VX5XMLElement* child : m_children)
    {
        if (child->AsDataAny())
            WriteCompactChild(*child, *buffer);
        else
            child->WriteText(out, inner);
    }
    if (!m_children.back()->AsDataAny())
        WriteBytes(indentation.c_str(), *buffer);
    WriteEndTag(*this, *buffer);
    buffer->sputc('\n');
}

void VX5XMLTree::AddChild(VX5XMLElement* child)
{
    InsertChild(m_children.end(), child);
}

VX5XMLTree::ChildList::iterator VX5XMLTree::InsertChild(ChildList::const_iterator position,
                                                        VX5XMLElement* child)
{
    auto inserted = m_children.insert(position, child);
    child->SetParent(this);
    return inserted;
}

void VX5XMLTree::Clear()
{
    // Descendants are deleted from a work list rather than by recursion, so that a deeply
    // nested document read from outside cannot exhaust the stack when it goes away.
    std::vector<VX5XMLElement*> pending(m_children.rbegin(), m_children.rend());
    m_children.clear();
    while (!pending.empty())
    {
        VX5XMLElement* node = pending.back();
        pending.pop_back();
        if (VX5XMLTree* element = node->AsTree())
        {
            pending.insert(pending.end(), element->m_children.rbegin(), element->m_children.rend());
            element->m_children.clear();
        }
        delete node;
    }
    for (auto& entry : m_attributes)
        delete entry.second;
    m_attributes.clear();
}

VX5XMLTree::AttributeMap::iterator VX5XMLTree::SetAttribute(const std::wstring& name, VX5XMLDataAny* value)
{
    auto [position, inserted] = m_attributes.try_emplace(name, value);
    if (!inserted && position->second != value)
    {
        delete position->second;
        position->second = value;
    }
    return position;
}

VX5XMLDataAny* VX5XMLTree::GetAttribute(const std::wstring& name) const
{
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? nullptr : found->second;
}

template <class Match> VX5XMLTree* VX5XMLTree::FindFirst(const Match& match, bool recursive) const
{
    for (VX5XMLElement* child : m_children)
    {
        VX5XMLTree* element = child->AsTree();
        if (!element)
            continue;
        if (match(*element))
            return element;
        if (recursive)
        {
            if (VX5XMLTree* found = element->FindFirst(match, true))
                return found;
        }
    }
    return nullptr;
}

VX5XMLTree* VX5XMLTree::FindChild(const std::wstring& name, bool recursive) const
{
    return FindFirst([&name](const VX5XMLTree& element) { return element.m_name == name; }, recursive);
}

VX5XMLTree* VX5XMLTree::FindChildByAttribute(const std::wstring& value, bool recursive) const
{
    return FindFirst(
        [&value](const VX5XMLTree& element)
        {
            const VX5XMLDataAny* id = element.GetAttribute(L"id");
            return id && *id->GetText() == value;
        },
        recursive);
}

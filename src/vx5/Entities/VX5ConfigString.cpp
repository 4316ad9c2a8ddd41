// VX5ConfigString: string values, their element text with entities and lists, and their XML form.
#include "vx5/Entities/VX5ConfigString.h"

#include "vx5/Entities/VX5XMLTag.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCharClasses.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// The character an entity name (the text between '&' and ';') stands for; false for none.
bool DecodeEntity(const std::string& name, char& out)
{
    if (name[0] == '#')
    {
        // A decimal character code, of which the low 8 bits are taken.
        const long long code = std::strtoll(name.c_str() + 1, nullptr, 10);
        // The clamp to 32 bits decides the byte of huge codes: above INT32_MAX it is 0xFF, below
        // INT32_MIN it is 0. A code such as 300 just wraps: 300 - 256 = 44, a comma.
        const long long saturated = code > INT32_MAX ? INT32_MAX : (code < INT32_MIN ? INT32_MIN : code);
        out = static_cast<char>(static_cast<uint8_t>(saturated));
        return true;
    }
    static const struct
    {
        const char* name;
        char character;
    } Entities[] = {{"gt", '>'}, {"lt", '<'}, {"amp", '&'}, {"apos", '\''}, {"com", ','}, {"dbquot", '"'}};
    // Names match in either case. For an unknown name out stays untouched and AppendText drops the
    // whole reference.
    for (const auto& entity : Entities)
        if (VX5StringEqualsNoCase(name, entity.name))
        {
            out = entity.character;
            return true;
        }
    return false;
}
} // namespace

VX5ConfigString::VX5ConfigString(VX5App* owner, const std::string& name, uint32_t nameId,
                                 const std::string& text)
    : VX5ConfigNode(owner, name, nameId), m_strings{text}
{
    m_valueKind = VX5ValueKindString;
}

VX5ConfigString::VX5ConfigString(VX5App* owner, const std::string& name, uint32_t nameId)
    : VX5ConfigNode(owner, name, nameId)
{
    m_valueKind = VX5ValueKindString;
}

VX5ConfigString::VX5ConfigString(VX5App* owner, const VX5XMLTag& tag) : VX5ConfigNode(owner, tag)
{
    m_valueKind = VX5ValueKindString;
    m_list = VX5StringEqualsNoCase(tag.GetAttributeById(VX5ConfigAttribute::IdType), "stringlist");
}

VX5ConfigString* VX5ConfigString::Clone() const
{
    // The private constructor starts without strings, so they and the list flag are copied here
    // after Assign.
    auto* copy = new VX5ConfigString(m_owner, m_name, m_nameId);
    copy->Assign(*this);
    copy->m_strings = m_strings;
    copy->m_list = m_list;
    return copy;
}

uint32_t VX5ConfigString::WriteValue(VX5File& stream) const
{
    std::string text;
    for (size_t i = 0; i < m_strings.size(); ++i)
    {
        // AppendText splits a list at the comma and skips the blank after it, so "a, b" reads back
        // as the same two strings in a node declared a list.
        if (i > 0)
            text += ", ";
        text += VX5EscapeXMLText(m_strings[i]);
    }
    stream.WriteStringRaw(text);
    return 1;
}

std::string VX5ConfigString::GetAttributeText() const
{
    // Goes by the number of strings and not by m_list, so a declared list holding one string is
    // written as type="string".
    return m_strings.size() < 2 ? "type=\"string\"" : "type=\"stringlist\"";
}

bool VX5ConfigString::WritesOwnAttribute(const VX5ConfigAttribute& attribute) const
{
    return !VX5StringEqualsNoCase(attribute.name, "type");
}

uint32_t VX5ConfigString::GetRawValue(const void** out) const
{
    // The result is the address of the first std::string object, not of its characters, and holds
    // until m_strings changes. An empty node leaves out untouched.
    if (m_strings.empty())
        return 0;
    *out = &m_strings.front();
    return 1;
}

// Runs once over the text with the string so far in current. In a list, " a , b&com;c" gives "a"
// and "b,c": the split looks at raw commas, so a decoded one stays inside its string.
uint32_t VX5ConfigString::AppendText(const std::string& text)
{
    m_strings.clear();
    std::string current;
    std::string entity;
    bool inEntity = false;
    bool contentSeen = false;
    for (const char c : text)
    {
        if (inEntity)
        {
            // Up to the ';' commas and blanks go into the name too; if no ';' comes, that text
            // ends up in no string.
            if (c != ';')
            {
                entity += c;
                continue;
            }
            char decoded = 0;
            if (!entity.empty() && DecodeEntity(entity, decoded))
                current += decoded;
            inEntity = false;
            contentSeen = true;
            continue;
        }
        if (m_list && c == ',')
        {
            // An empty item before a comma is kept: "a,,b" gives three strings, the middle one
            // empty.
            m_strings.push_back(VX5TrimTextEnd(current));
            current.clear();
            contentSeen = true;
        }
        else if (c == '&')
        {
            inEntity = true;
            entity.clear();
        }
        else if (c == ' ' && current.empty())
            continue;
        else
        {
            current += c;
            if (c != ' ')
                contentSeen = true;
        }
    }
    // Text of spaces alone adds no string, and neither does the end after a last comma: "a," gives
    // just "a".
    if (!current.empty() && contentSeen)
        m_strings.push_back(VX5TrimTextEnd(current));
    return 1;
}

uint32_t VX5ConfigString::AppendString(const std::string& text)
{
    m_strings.push_back(text);
    return 1;
}

uint32_t VX5ConfigString::ReadValue(void* out, uint32_t kind, uint32_t stride, uint32_t count) const
{
    for (uint32_t i = 0; i < count; ++i)
    {
        // The strings before the missing one have already been converted into out.
        if (i >= m_strings.size())
            return 0;
        ConvertValue(static_cast<uint8_t*>(out) + static_cast<size_t>(i) * stride, kind, &m_strings[i],
                     VX5ValueKindString);
    }
    return 1;
}

uint32_t VX5ConfigString::ReadValueAt(uint32_t index, void* out, uint32_t kind, uint32_t) const
{
    if (index >= m_strings.size())
        return 0;
    return ConvertValue(out, kind, &m_strings[index], VX5ValueKindString);
}

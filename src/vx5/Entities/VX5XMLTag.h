// VX5XMLTag: one tag of a configuration XML text, parsed into its name, kind and attributes.
#pragma once

#include "vx5/Entities/VX5ConfigAttribute.h"
#include "vx5/Entities/VX5XMLBlock.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 * A start tag, an end tag ("</name>"), an empty element ("<name/>") or a declaration ("<?...>",
 * "<!...>", taken as an empty element without a name). The parser is forgiving: ':' is a name
 * character, attribute values are taken as written (no entity decoding), the tag name followed
 * by '=' doubles as an attribute, and a malformed tag keeps what was parsed before the fault.
 * The name is lower-cased; attribute names keep their case. Attribute look-ups ignore case.
 */
class VX5XMLTag : public VX5XMLBlock
{
public:
    VX5XMLTag() : VX5XMLBlock(KindTag) {}
    // Parses text (from '<' to '>' inclusive); the fields keep what was parsed.
    VX5XMLTag(const char* text, uint32_t length) : VX5XMLBlock(KindTag) { Parse(text, length); }

    // Resets the fields and parses text; answers 1 for a well-formed tag, 0 at the first fault
    // (the fields read before it stay). Attribute and tag name ids come from the configuration
    // attribute table.
    uint32_t Parse(const char* text, uint32_t length);

    // The value of the first attribute of that name (or id); "" when none.
    std::string GetAttribute(const std::string& name) const;
    std::string GetAttributeById(uint32_t id) const;
    // The attribute's value converted to kind into out; 0 when the attribute is absent.
    uint32_t GetAttributeValue(const std::string& name, void* out, uint32_t kind) const;
    uint32_t GetAttributeValueById(uint32_t id, void* out, uint32_t kind) const;

    uint32_t GetNameId() const { return m_nameId; }
    const std::string& GetName() const { return m_name; }
    bool IsEndTag() const { return m_endTag; }
    bool IsEmptyElement() const { return m_emptyElement; }
    const std::vector<VX5ConfigAttribute>& GetAttributes() const { return m_attributes; }

private:
    const VX5ConfigAttribute* Find(const std::string& name) const;
    const VX5ConfigAttribute* FindById(uint32_t id) const;

    uint32_t m_nameId = 0;
    std::string m_name;
    bool m_endTag = false;
    bool m_emptyElement = false;
    std::vector<VX5ConfigAttribute> m_attributes;
};

// VX5ConfigString: a configuration node whose own values are strings.
#pragma once

#include "vx5/Entities/VX5ConfigNode.h"

#include <string>
#include <vector>

/*
 * A node holding one string or a list of them; its value kind is always the string kind. The XML
 * form makes one for every element that is not declared a number type, the brace text form for
 * every plain value and every text block. A node declared a string list (type="stringlist")
 * splits its element text at commas.
 */
class VX5ConfigString : public VX5ConfigNode
{
public:
    // A node holding the one string text.
    VX5ConfigString(VX5App* owner, const std::string& name, uint32_t nameId, const std::string& text);
    // An empty node from an XML tag; a string list when its "type" is "stringlist".
    VX5ConfigString(VX5App* owner, const VX5XMLTag& tag);

    uint32_t GetValueCount() const override { return static_cast<uint32_t>(m_strings.size()); }
    VX5ConfigString* Clone() const override;
    // The strings escaped for XML text (commas as "&com;"), joined by ", ".
    uint32_t WriteValue(VX5File& stream) const override;
    // type="string", or type="stringlist" for two strings or more.
    std::string GetAttributeText() const override;
    uint32_t GetRawValue(const void** out) const override;
    // Replaces the strings with those of the element text: entities are decoded, a list splits at
    // commas, leading blanks and trailing white space are dropped. Answers 1.
    uint32_t AppendText(const std::string& text) override;
    // Appends text unchanged as one more string (a CDATA section). Answers 1.
    uint32_t AppendString(const std::string& text) override;
    // Strings 0 to count - 1 converted to kind; 0 when there are fewer.
    uint32_t ReadValue(void* out, uint32_t kind, uint32_t stride, uint32_t count) const override;
    // String index converted to kind; 0 when there is no such string.
    uint32_t ReadValueAt(uint32_t index, void* out, uint32_t kind, uint32_t stride) const override;

    const std::vector<std::string>& GetStrings() const { return m_strings; }
    bool IsList() const { return m_list; }

protected:
    bool WritesOwnAttribute(const VX5ConfigAttribute& attribute) const override;

private:
    // An empty copy of name, name id and owner, for Clone.
    VX5ConfigString(VX5App* owner, const std::string& name, uint32_t nameId);

    std::vector<std::string> m_strings;
    bool m_list = false;
};

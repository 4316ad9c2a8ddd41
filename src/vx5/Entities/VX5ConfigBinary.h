// VX5ConfigBinary: a configuration node whose own values are packed numbers.
#pragma once

#include "vx5/Entities/VX5ConfigNode.h"

#include <cstdint>
#include <memory>

/*
 * A node holding numbers of one kind, packed in file order: signed or unsigned 32-bit integers,
 * 16-bit shorts or floats (value kinds 0 to 3), stored little-endian. The XML form makes one for
 * every element declared a number type ("int", "uint", "short", "float", "vector2d" to
 * "vector4d"), with the count from "numvals" and the text as numbers or base64; the brace text
 * form for every numeric block. It is always written back as base64.
 *
 * Values that the element text does not supply are 0, however many the count declares up to
 * a bound of 2^24 values; a larger count is refused when the element's text is read.
 */
class VX5ConfigBinary : public VX5ConfigNode
{
public:
    // Content encodings of the element text.
    static constexpr uint32_t EncodingText = 0;
    static constexpr uint32_t EncodingBase64 = 1;

    // A node that takes the packed values: count values of kind in byteSize bytes; encoding text.
    VX5ConfigBinary(VX5App* owner, const std::string& name, uint32_t nameId, uint32_t count,
                    std::unique_ptr<uint8_t[]> values, uint32_t byteSize, int32_t kind);
    // An empty node from an XML tag: kind and count from "type" (vector types count 2 to 4),
    // count from "numvals", encoding from "encoding" ("string" or "base64"). Raises VX5Exception
    // "Error Parsing XML. Element (%s) has a bad value count (numvals %s)." for a negative count.
    VX5ConfigBinary(VX5App* owner, const VX5XMLTag& tag);

    uint32_t GetValueCount() const override { return m_count; }
    VX5ConfigBinary* Clone() const override;
    // The packed values as base64 text.
    uint32_t WriteValue(VX5File& stream) const override;
    // type, numvals and encoding="base64".
    std::string GetAttributeText() const override;
    uint32_t GetRawValue(const void** out) const override;
    // Reads the values from element text (numbers separated by commas, tabs or line breaks, or
    // base64). Answers 1 when the text supplied exactly the value count; values it does not
    // supply are 0. Answers 0 for a kind that is not a number kind or a count of 0. Raises
    // VX5Exception "Error Parsing XML. Element (%s) declares %u values, more than the 16777216
    // an element may hold." for a count above 2^24.
    uint32_t AppendText(const std::string& text) override;
    // Copies the packed bytes (as many as count * stride asks, at most all) when kind is the
    // node's own kind; no conversion.
    uint32_t ReadValue(void* out, uint32_t kind, uint32_t stride, uint32_t count) const override;
    // Value index converted to kind.
    uint32_t ReadValueAt(uint32_t index, void* out, uint32_t kind, uint32_t stride) const override;

    const uint8_t* GetData() const { return m_data.get(); }
    uint32_t GetByteSize() const { return m_byteSize; }
    uint32_t GetEncoding() const { return m_encoding; }
    void SetEncoding(uint32_t encoding) { m_encoding = encoding; }
    // Bytes per value of the node's kind: 2 for shorts, 4 for the other number kinds, 0 otherwise.
    uint32_t GetElementSize() const;

protected:
    bool WritesOwnAttribute(const VX5ConfigAttribute& attribute) const override;

private:
    // An empty copy of name, name id and owner, for Clone.
    VX5ConfigBinary(VX5App* owner, const std::string& name, uint32_t nameId);
    uint32_t ReadTextNumbers(const std::string& text);
    uint32_t ReadBase64(const std::string& text);

    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_byteSize = 0;
    uint32_t m_count = 0;
    uint32_t m_encoding = EncodingText;
};

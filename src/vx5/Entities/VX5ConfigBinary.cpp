// VX5ConfigBinary: packed numbers, read from element text or base64 and written as base64.
#include "vx5/Entities/VX5ConfigBinary.h"

#include "vx5/Entities/VX5XMLTag.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"
#include "vx5/types/VX5NumberText.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The values are kept in the processor's order, which must be the files' little-endian order.
static_assert(std::endian::native == std::endian::little);

namespace
{
// A number of element text holds at most this many characters; further ones are dropped.
constexpr size_t MaxNumberLength = 99;

// The number kinds form one run from int to float, so two comparisons cover int, uint, short and
// float. GetAttributeText relies on the same run to index its type names.
bool IsNumberKind(int32_t kind)
{
    return kind >= static_cast<int32_t>(VX5ValueKindInt) && kind <= static_cast<int32_t>(VX5ValueKindFloat);
}

// Besides decimal digits, the hexadecimal digits and x are accepted, so "0x1F" stays one number. A
// '+' is not accepted and therefore ends a number.
bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'x' || c == 'X' || (c >= 'a' && c <= 'f') ||
           (c >= 'A' && c <= 'F');
}

// When a tag repeats an attribute, the first one with the id wins.
const VX5ConfigAttribute* FindById(const VX5XMLTag& tag, uint32_t id)
{
    for (const VX5ConfigAttribute& attribute : tag.GetAttributes())
        if (attribute.id == id)
            return &attribute;
    return nullptr;
}

// The most values one element may declare: far more than any definition needs, and at most
// 64 MiB for the widest kind, so that a stray count cannot make the reader exhaust the memory.
constexpr uint32_t MaxValueCount = 1u << 24;
} // namespace

// Takes ownership of values. m_byteSize is worked out from m_data, which must therefore stay
// declared before it in the class; without values the byte size is 0 whatever the caller passed,
// while the count is kept.
VX5ConfigBinary::VX5ConfigBinary(VX5App* owner, const std::string& name, uint32_t nameId, uint32_t count,
                                 std::unique_ptr<uint8_t[]> values, uint32_t byteSize, int32_t kind)
    : VX5ConfigNode(owner, name, nameId), m_data(std::move(values)), m_byteSize(m_data ? byteSize : 0),
      m_count(count)
{
    // The kind is a member of the base class, so it cannot be set in the initializer list.
    m_valueKind = kind;
}

VX5ConfigBinary::VX5ConfigBinary(VX5App* owner, const std::string& name, uint32_t nameId)
    : VX5ConfigNode(owner, name, nameId)
{
}

// The base constructor has already taken name, attributes and value kind from the tag; this one
// adds count and encoding. No values exist until AppendText is given the element's text.
VX5ConfigBinary::VX5ConfigBinary(VX5App* owner, const VX5XMLTag& tag) : VX5ConfigNode(owner, tag)
{
    if (const VX5ConfigAttribute* type = FindById(tag, VX5ConfigAttribute::IdType))
    {
        if (VX5StringEqualsNoCase(type->value, "vector2d"))
            m_count = 2;
        else if (VX5StringEqualsNoCase(type->value, "vector3d"))
            m_count = 3;
        else if (VX5StringEqualsNoCase(type->value, "vector4d"))
            m_count = 4;
        else
            m_count = 1;
    }
    // An encoding other than these two leaves the default, text.
    if (const VX5ConfigAttribute* encoding = FindById(tag, VX5ConfigAttribute::IdEncoding))
    {
        if (VX5StringEqualsNoCase(encoding->value, "string"))
            m_encoding = EncodingText;
        else if (VX5StringEqualsNoCase(encoding->value, "base64"))
            m_encoding = EncodingBase64;
    }
    // Read after "type" so that an explicit count replaces the one implied by a vector type:
    // type="vector3d" numvals="6" first gives 3, then 6, and AppendText later makes room for 24
    // bytes.
    if (const VX5ConfigAttribute* numvals = FindById(tag, VX5ConfigAttribute::IdNumVals))
    {
        // The sign is tested before the cast, which would turn -1 into 4294967295. The upper bound
        // is tested in AppendText, before memory is taken.
        const int32_t count = VX5ReadLong(numvals->value);
        if (count < 0)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error Parsing XML. Element (%s) has a bad value count (numvals %s).",
                                      m_name.c_str(), numvals->value.c_str()));
        m_count = static_cast<uint32_t>(count);
    }
}

// The caller owns the copy. Assign brings over what the base class holds, including kind,
// attributes and cloned children; the packed values, count and encoding are added here because
// Assign does not know them.
VX5ConfigBinary* VX5ConfigBinary::Clone() const
{
    auto* copy = new VX5ConfigBinary(m_owner, m_name, m_nameId);
    copy->Assign(*this);
    if (m_data)
    {
        copy->m_data = std::make_unique<uint8_t[]>(m_byteSize);
        std::memcpy(copy->m_data.get(), m_data.get(), m_byteSize);
        copy->m_byteSize = m_byteSize;
    }
    copy->m_count = m_count;
    copy->m_encoding = m_encoding;
    return copy;
}

uint32_t VX5ConfigBinary::GetElementSize() const
{
    if (m_valueKind == VX5ValueKindShort)
        return sizeof(int16_t);
    return IsNumberKind(m_valueKind) ? 4 : 0;
}

uint32_t VX5ConfigBinary::WriteValue(VX5File& stream) const
{
    if (m_data)
        stream.WriteStringRaw(VX5Base64Encode(m_data.get(), m_byteSize));
    return 1;
}

std::string VX5ConfigBinary::GetAttributeText() const
{
    static const char* const TypeNames[] = {"int", "uint", "short", "float"};
    std::string type;
    // The kind indexes TypeNames, so the table must follow the order of the kind values. A vector
    // type is written as its number kind: "vector3d" comes back as type="float" numvals="3".
    if (IsNumberKind(m_valueKind))
        type = TypeNames[m_valueKind];
    else
        type = GetAttributeById(VX5ConfigAttribute::IdType);
    std::string text;
    if (!type.empty())
        text += " type=\"" + type + "\"";
    // Whatever the node was read from, its values are written as base64.
    text += VX5FormatString(" numvals=\"%d\" encoding=\"base64\"", static_cast<int32_t>(m_count));
    return text;
}

// Holds back the three attributes that GetAttributeText writes itself; otherwise an element read
// with them would be written with each of them twice.
bool VX5ConfigBinary::WritesOwnAttribute(const VX5ConfigAttribute& attribute) const
{
    return !VX5StringEqualsNoCase(attribute.name, "type") &&
           !VX5StringEqualsNoCase(attribute.name, "numvals") &&
           !VX5StringEqualsNoCase(attribute.name, "encoding");
}

// The pointer handed out still belongs to the node and lasts until the next AppendText or the
// node's end. On 0, out is left unchanged.
uint32_t VX5ConfigBinary::GetRawValue(const void** out) const
{
    // Only numbers are handed out: the bytes of another kind are no object of that kind.
    if (!m_data || !IsNumberKind(m_valueKind))
        return 0;
    *out = m_data.get();
    return 1;
}

// Replaces the node's values rather than adding to them: the old ones are dropped first, even when
// the answer is then 0.
uint32_t VX5ConfigBinary::AppendText(const std::string& text)
{
    m_data.reset();
    m_byteSize = 0;
    uint32_t elementSize = GetElementSize();
    if (m_encoding == EncodingText && elementSize == 0)
        return 0;
    // Only base64 gets here without a number kind; the count then means bytes.
    if (elementSize == 0)
        elementSize = 1;
    if (m_count == 0)
        return 0;
    // The bound also keeps the product below within 32 bits: 16777216 values of 4 bytes are
    // 67108864 bytes.
    if (m_count > MaxValueCount)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error Parsing XML. Element (%s) declares %u values, more than the %u an "
                                  "element may hold.",
                                  m_name.c_str(), m_count, MaxValueCount));
    m_byteSize = m_count * elementSize;
    // Values the text does not supply stay 0.
    m_data = std::make_unique<uint8_t[]>(m_byteSize);
    return m_encoding == EncodingBase64 ? ReadBase64(text) : ReadTextNumbers(text);
}

// Gathers number characters until another character ends the number, then converts and stores it.
// With a count of 3, the text "1,2" fills two slots, leaves the third 0 and answers 0.
uint32_t VX5ConfigBinary::ReadTextNumbers(const std::string& text)
{
    uint32_t stored = 0;
    std::string number;
    // The terminating zero ends the last number.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        const char c = i < text.size() ? text[i] : '\0';
        if (IsNumberCharacter(c))
        {
            if (number.size() < MaxNumberLength)
                number += c;
            continue;
        }
        // A space does not end a number: it is passed over and the characters gathered so far are
        // kept, so "1 2,3" yields 12 and 3. Repeated separators find number empty and store
        // nothing.
        if (c == ' ' || number.empty())
            continue;
        // The element size cannot be 0 here, because AppendText turns away text for a kind that is
        // not a number.
        uint8_t* slot = m_data.get() + static_cast<size_t>(stored) * GetElementSize();
        switch (m_valueKind)
        {
        case VX5ValueKindFloat:
        {
            const float value = static_cast<float>(VX5ReadDecimal(number));
            std::memcpy(slot, &value, sizeof(value));
            break;
        }
        case VX5ValueKindInt:
        {
            const int32_t value = VX5ReadLong(number);
            std::memcpy(slot, &value, sizeof(value));
            break;
        }
        case VX5ValueKindUInt:
        {
            const uint32_t value = VX5ReadULong(number);
            std::memcpy(slot, &value, sizeof(value));
            break;
        }
        // The remaining kind is short; the value is cut to 16 bits, so 70000 is kept as 4464.
        default:
        {
            const int16_t value = static_cast<int16_t>(VX5ReadLong(number));
            std::memcpy(slot, &value, sizeof(value));
            break;
        }
        }
        number.clear();
        // Stopping at the count keeps slot inside the buffer. Numbers after that are not read, and
        // the answer is still 1.
        if (++stored == m_count)
            return 1;
    }
    return 0;
}

uint32_t VX5ConfigBinary::ReadBase64(const std::string& text)
{
    // Success means that the decoder reports the whole buffer filled, for instance 12 bytes for
    // three floats.
    return VX5Base64Decode(m_data.get(), m_byteSize, text) == m_byteSize ? 1 : 0;
}

uint32_t VX5ConfigBinary::ReadValue(void* out, uint32_t kind, uint32_t stride, uint32_t count) const
{
    if (!m_data || m_byteSize == 0 || !IsNumberKind(m_valueKind) ||
        kind != static_cast<uint32_t>(m_valueKind))
        return 0;
    // The product is formed in 64 bits, as count * stride may exceed 32. Asking a node of three
    // floats for four copies 12 bytes, leaves the fourth value of out as it was and still answers
    // 1.
    const uint64_t bytes = std::min<uint64_t>(static_cast<uint64_t>(count) * stride, m_byteSize);
    std::memcpy(out, m_data.get(), static_cast<size_t>(bytes));
    return 1;
}

uint32_t VX5ConfigBinary::ReadValueAt(uint32_t index, void* out, uint32_t kind, uint32_t) const
{
    const uint32_t elementSize = GetElementSize();
    // Index is checked against the bytes as well as the count, since the constructor takes the two
    // separately and they need not agree.
    if (!m_data || elementSize == 0 || index >= m_count ||
        static_cast<uint64_t>(index) * elementSize + elementSize > m_byteSize)
        return 0;
    const uint8_t* element = m_data.get() + static_cast<size_t>(index) * elementSize;
    switch (m_valueKind)
    {
    case VX5ValueKindShort:
    {
        int16_t value = 0;
        // Each value is copied into a variable of its own type, because the storage is plain
        // bytes; ConvertValue then gets a pointer to a real object of the stated kind.
        std::memcpy(&value, element, sizeof(value));
        return ConvertValue(out, kind, &value, VX5ValueKindShort);
    }
    case VX5ValueKindFloat:
    {
        float value = 0;
        std::memcpy(&value, element, sizeof(value));
        return ConvertValue(out, kind, &value, VX5ValueKindFloat);
    }
    case VX5ValueKindUInt:
    {
        uint32_t value = 0;
        std::memcpy(&value, element, sizeof(value));
        return ConvertValue(out, kind, &value, VX5ValueKindUInt);
    }
    // Only int is left, as a size of 0 has already ruled out other kinds.
    default:
    {
        int32_t value = 0;
        std::memcpy(&value, element, sizeof(value));
        return ConvertValue(out, kind, &value, VX5ValueKindInt);
    }
    }
}

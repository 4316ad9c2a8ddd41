// VX5ValueKinds: the conversion matrix between value kinds, kind sizes and owned values.
#include "vx5/types/VX5ValueKinds.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5NumberText.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLTextParser.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
bool IsKind(uint32_t kind)
{
    return kind <= VX5ValueKindVector4 || kind == VX5ValueKindXML;
}

uint32_t VectorSize(uint32_t kind)
{
    return kind - VX5ValueKindVector2 + 2;
}

// Truncation toward zero as the processor does it: a value outside the target's range (or NaN)
// gives the "integer indefinite" value, the most negative one.
int32_t TruncateToInt32(float value)
{
    if (value >= -2147483648.0f && value < 2147483648.0f)
        return static_cast<int32_t>(value);
    return std::numeric_limits<int32_t>::min();
}

int64_t TruncateToInt64(float value)
{
    if (value >= -9223372036854775808.0f && value < 9223372036854775808.0f)
        return static_cast<int64_t>(value);
    return std::numeric_limits<int64_t>::min();
}

int16_t Low16(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

// The truth scan of texts: blanks, tabs and double quotes are skipped; the first other
// character decides.
template <class Text> bool ScanTruth(const Text& text)
{
    for (const auto c : text)
    {
        if (c == ' ' || c == '\t' || c == '"')
            continue;
        return c == 't' || c == 'T' || c == 'y' || c == 'Y' || (c >= '1' && c <= '9');
    }
    return false;
}

// Writers of each destination kind; each answers 1.
uint32_t PutInt(void* destination, int32_t value)
{
    *static_cast<int32_t*>(destination) = value;
    return 1;
}

uint32_t PutUInt(void* destination, uint32_t value)
{
    *static_cast<uint32_t*>(destination) = value;
    return 1;
}

uint32_t PutShort(void* destination, int16_t value)
{
    *static_cast<int16_t*>(destination) = value;
    return 1;
}

uint32_t PutFloat(void* destination, float value)
{
    *static_cast<float*>(destination) = value;
    return 1;
}

uint32_t PutBool(void* destination, bool value)
{
    *static_cast<bool*>(destination) = value;
    return 1;
}

uint32_t PutString(void* destination, const std::string& value)
{
    *static_cast<std::string*>(destination) = value;
    return 1;
}

uint32_t PutWString(void* destination, const std::wstring& value)
{
    *static_cast<std::wstring*>(destination) = value;
    return 1;
}

// Every component of a vector set to the same value.
uint32_t PutVector(void* destination, uint32_t kind, float value)
{
    float* components = static_cast<float*>(destination);
    for (uint32_t i = 0; i < VectorSize(kind); ++i)
        components[i] = value;
    return 1;
}

// A number or truth value as an element: the element takes the name and gets the value node
// appended to its children.
uint32_t PutXMLValue(void* destination, const wchar_t* name, VX5XMLDataAny* value)
{
    std::unique_ptr<VX5XMLDataAny> node(value);
    VX5XMLTree& element = *static_cast<VX5XMLTree*>(destination);
    element.SetName(name);
    element.AddChild(node.release());
    return 1;
}

bool ReadBool(const void* source)
{
    // The byte is tested rather than read as bool, so a stray value other than 0 or 1 is true.
    return *static_cast<const unsigned char*>(source) != 0;
}

// Rows of the matrix: one per source kind.

uint32_t FromInt(void* destination, uint32_t kind, int32_t value)
{
    switch (kind)
    {
    case VX5ValueKindInt:
        return PutInt(destination, value);
    case VX5ValueKindUInt:
        return PutUInt(destination, static_cast<uint32_t>(value));
    case VX5ValueKindShort:
        return PutShort(destination, Low16(value));
    case VX5ValueKindFloat:
        return PutFloat(destination, static_cast<float>(value));
    case VX5ValueKindBool:
        return PutBool(destination, value != 0);
    case VX5ValueKindString:
        return PutString(destination, VX5FormatString("%d", value));
    case VX5ValueKindWString:
        return PutWString(destination, VX5DecimalText(value));
    case VX5ValueKindVector2:
    case VX5ValueKindVector3:
    case VX5ValueKindVector4:
        return PutVector(destination, kind, static_cast<float>(value));
    case VX5ValueKindXML:
        return PutXMLValue(destination, L"num", new VX5XMLInt(value));
    }
    return 0;
}

uint32_t FromUInt(void* destination, uint32_t kind, uint32_t value)
{
    switch (kind)
    {
    case VX5ValueKindFloat:
        return PutFloat(destination, static_cast<float>(value));
    case VX5ValueKindWString:
        return PutWString(destination, VX5DecimalText(value));
    case VX5ValueKindVector2:
    case VX5ValueKindVector3:
    case VX5ValueKindVector4:
        return PutVector(destination, kind, static_cast<float>(value));
    default:
        // The same 32 bits as a signed value; the narrow text therefore prints large values
        // negative, as stored texts have always shown them.
        return FromInt(destination, kind, static_cast<int32_t>(value));
    }
}

uint32_t FromShort(void* destination, uint32_t kind, int16_t value)
{
    switch (kind)
    {
    case VX5ValueKindInt:
    case VX5ValueKindUInt:
    case VX5ValueKindFloat:
    case VX5ValueKindBool:
    case VX5ValueKindString:
    case VX5ValueKindVector2:
    case VX5ValueKindVector3:
    case VX5ValueKindVector4:
        return FromInt(destination, kind, value);
    case VX5ValueKindShort:
        return PutShort(destination, value);
    case VX5ValueKindXML:
        return PutXMLValue(destination, L"num", new VX5XMLShort(value));
    }
    return 0;
}

uint32_t FromFloat(void* destination, uint32_t kind, float value)
{
    switch (kind)
    {
    case VX5ValueKindInt:
        return PutInt(destination, TruncateToInt32(value));
    case VX5ValueKindUInt:
        return PutUInt(destination, static_cast<uint32_t>(static_cast<uint64_t>(TruncateToInt64(value))));
    case VX5ValueKindShort:
        return PutShort(destination, Low16(TruncateToInt32(value)));
    case VX5ValueKindFloat:
        return PutFloat(destination, value);
    case VX5ValueKindBool:
        return PutBool(destination, value != 0.0f);
    case VX5ValueKindString:
        return PutString(destination, VX5FormatString("%f", static_cast<double>(value)));
    case VX5ValueKindWString:
        return PutWString(destination, VX5DecimalText(value));
    case VX5ValueKindVector2:
    case VX5ValueKindVector3:
    case VX5ValueKindVector4:
        return PutVector(destination, kind, value);
    case VX5ValueKindXML:
        return PutXMLValue(destination, L"num", new VX5XMLFloat(value));
    }
    return 0;
}

uint32_t FromBool(void* destination, uint32_t kind, bool value)
{
    switch (kind)
    {
    case VX5ValueKindInt:
    case VX5ValueKindUInt:
    case VX5ValueKindShort:
    case VX5ValueKindFloat:
    case VX5ValueKindVector2:
    case VX5ValueKindVector3:
    case VX5ValueKindVector4:
        return FromInt(destination, kind, value ? 1 : 0);
    case VX5ValueKindBool:
        return PutBool(destination, value);
    case VX5ValueKindString:
        return PutString(destination, value ? "true" : "false");
    case VX5ValueKindWString:
        return PutWString(destination, value ? L"true" : L"false");
    case VX5ValueKindXML:
        return PutXMLValue(destination, L"bool", new VX5XMLBool(value));
    }
    return 0;
}

// Narrow and wide texts share their row but for the conversions between the two widths.
template <class Text> uint32_t FromText(void* destination, uint32_t kind, const Text& text)
{
    switch (kind)
    {
    case VX5ValueKindInt:
        return PutInt(destination, VX5ReadLong(text));
    case VX5ValueKindUInt:
        return PutUInt(destination, VX5ReadULong(text));
    case VX5ValueKindShort:
        return PutShort(destination, Low16(VX5ReadLong(text)));
    case VX5ValueKindFloat:
        return PutFloat(destination, static_cast<float>(VX5ReadDecimal(text)));
    case VX5ValueKindBool:
        return PutBool(destination, ScanTruth(text));
    case VX5ValueKindString:
        if constexpr (std::is_same_v<Text, std::string>)
            return PutString(destination, text);
        else
            return PutString(destination, VX5ToNarrow(text));
    case VX5ValueKindWString:
        if constexpr (std::is_same_v<Text, std::string>)
            return PutWString(destination, VX5ToWide(text));
        else
            return PutWString(destination, text);
    case VX5ValueKindXML:
    {
        // The text is a whole document whose root the element becomes. It is read aside first,
        // so that a text with an error leaves the element as it was.
        VX5XMLTree document;
        if constexpr (std::is_same_v<Text, std::string>)
            VX5XMLParseText(document, text, VX5XMLTextMode::Document);
        else
            VX5XMLParseWideText(document, text);
        VX5XMLTree& element = *static_cast<VX5XMLTree*>(destination);
        // A text without any element leaves the element emptied under its old name.
        if (document.GetName().empty() && document.GetChildren().empty())
            element.Clear();
        else
            element.Assign(document);
        return 1;
    }
    default:
        return 0;
    }
}
// An element becomes a copy of another element; every other kind is read from a value node.
uint32_t FromXML(void* destination, uint32_t kind, const VX5XMLElement& source)
{
    if (kind == VX5ValueKindXML)
    {
        // Only an element can be copied into an element.
        const VX5XMLTree* element = source.AsTree();
        if (element == nullptr)
            return 0;
        static_cast<VX5XMLTree*>(destination)->Assign(*element);
        return 1;
    }
    const VX5XMLDataAny* data = source.AsDataAny();
    if (data == nullptr)
        VX5_THROW(VX5Exception, L"XML element is not a data element.");
    switch (kind)
    {
    case VX5ValueKindInt:
        return PutInt(destination, data->GetInt());
    case VX5ValueKindUInt:
        return PutUInt(destination, static_cast<uint32_t>(data->GetInt()));
    case VX5ValueKindShort:
        return PutShort(destination, data->GetShort());
    case VX5ValueKindFloat:
        return PutFloat(destination, data->GetFloat());
    case VX5ValueKindBool:
        return PutBool(destination, data->GetBool());
    case VX5ValueKindString:
        return PutString(destination, VX5ToNarrow(*data->GetText()));
    case VX5ValueKindWString:
        return PutWString(destination, *data->GetText());
    default:
        return 0;
    }
}
} // namespace

uint32_t ConvertValue(void* destination, uint32_t destinationKind, const void* source, uint32_t sourceKind)
{
    if (destination == nullptr || source == nullptr || !IsKind(destinationKind))
        return 0;
    switch (sourceKind)
    {
    case VX5ValueKindInt:
        return FromInt(destination, destinationKind, *static_cast<const int32_t*>(source));
    case VX5ValueKindUInt:
        return FromUInt(destination, destinationKind, *static_cast<const uint32_t*>(source));
    case VX5ValueKindShort:
        return FromShort(destination, destinationKind, *static_cast<const int16_t*>(source));
    case VX5ValueKindFloat:
        return FromFloat(destination, destinationKind, *static_cast<const float*>(source));
    case VX5ValueKindBool:
        return FromBool(destination, destinationKind, ReadBool(source));
    case VX5ValueKindString:
        return FromText(destination, destinationKind, *static_cast<const std::string*>(source));
    case VX5ValueKindWString:
        return FromText(destination, destinationKind, *static_cast<const std::wstring*>(source));
    case VX5ValueKindXML:
        return FromXML(destination, destinationKind, *static_cast<const VX5XMLElement*>(source));
    default:
        // Vectors convert to nothing.
        return 0;
    }
}

uint32_t ValueSize(uint32_t kind)
{
    switch (kind)
    {
    case VX5ValueKindInt:
    case VX5ValueKindUInt:
    case VX5ValueKindFloat:
    case VX5ValueKindString:
        return 4;
    case VX5ValueKindShort:
        return 2;
    case VX5ValueKindBool:
        return 1;
    case VX5ValueKindVector2:
    case VX5ValueKindVector3:
    case VX5ValueKindVector4:
        return 4 * VectorSize(kind);
    default:
        return 0;
    }
}

namespace
{
template <class T> void* NewCopy(const void* source)
{
    return new T(*static_cast<const T*>(source));
}
} // namespace

uint32_t SetOwnedValue(void** storage, uint32_t* kind, const void* source, uint32_t sourceKind)
{
    if (storage == nullptr || kind == nullptr || source == nullptr)
        return 0;
    if (*storage != nullptr && *kind != VX5ValueKindNone)
        return ConvertValue(*storage, *kind, source, sourceKind);

    FreeOwnedValue(storage, kind);
    *kind = sourceKind;
    switch (sourceKind)
    {
    case VX5ValueKindInt:
        *storage = NewCopy<int32_t>(source);
        return 1;
    case VX5ValueKindUInt:
        *storage = NewCopy<uint32_t>(source);
        return 1;
    case VX5ValueKindShort:
        *storage = NewCopy<int16_t>(source);
        return 1;
    case VX5ValueKindFloat:
        *storage = NewCopy<float>(source);
        return 1;
    case VX5ValueKindBool:
        *storage = new bool(ReadBool(source));
        return 1;
    case VX5ValueKindString:
        *storage = NewCopy<std::string>(source);
        return 1;
    default:
        return 0;
    }
}

void FreeOwnedValue(void** storage, uint32_t* kind)
{
    if (storage == nullptr || kind == nullptr)
        return;
    if (*storage != nullptr)
    {
        switch (*kind)
        {
        case VX5ValueKindInt:
            delete static_cast<int32_t*>(*storage);
            break;
        case VX5ValueKindUInt:
            delete static_cast<uint32_t*>(*storage);
            break;
        case VX5ValueKindShort:
            delete static_cast<int16_t*>(*storage);
            break;
        case VX5ValueKindFloat:
            delete static_cast<float*>(*storage);
            break;
        case VX5ValueKindBool:
            delete static_cast<bool*>(*storage);
            break;
        case VX5ValueKindString:
            delete static_cast<std::string*>(*storage);
            break;
        default:
            // Only SetOwnedValue fills a pair, and it makes storage for these kinds alone.
            assert(false && "owned value storage of a kind that has none");
            break;
        }
    }
    *storage = nullptr;
    *kind = VX5ValueKindNone;
}

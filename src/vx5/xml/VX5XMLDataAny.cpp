// VX5XMLDataAny: the shared text output and the default pairing of the typed getters.
#include "vx5/xml/VX5XMLDataAny.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTextWriter.h"

// Gives value nodes their unescaped and escaped output, both built on the text GetText returns,
// and ties each indexed getter to its plain partner. The two getters of a pair call each other, so
// a kind that overrides neither would recurse without end. With only the indexed one overridden, a
// plain call arrives there with index 0.
void VX5XMLDataAny::WriteContent(std::streambuf& out) const
{
    VX5WriteUTF8(*GetText(), out);
}

void VX5XMLDataAny::PutText(VX5XMLTextWriter& writer, bool attributeValue) const
{
    // The local holder keeps a newly made text alive until the writer call returns.
    const OwnedPtr<std::wstring> text = GetText();
    if (attributeValue)
        writer.PutEscapedAttribute(*text);
    else
        writer.PutEscapedText(*text);
}

int16_t VX5XMLDataAny::GetShort(uint32_t ndx) const
{
    // For a kind that overrides only the plain getter, GetShort(0) goes on to GetShort() and
    // GetShort(1) throws before anything is converted.
    if (ndx != 0)
        VX5_THROW(VX5Exception, L"XML type does not support GetShort(ndx > 0).");
    return GetShort();
}

int16_t VX5XMLDataAny::GetShort() const
{
    return GetShort(0);
}

int32_t VX5XMLDataAny::GetInt(uint32_t ndx) const
{
    if (ndx != 0)
        VX5_THROW(VX5Exception, L"XML type does not support GetInt(ndx > 0).");
    return GetInt();
}

int32_t VX5XMLDataAny::GetInt() const
{
    return GetInt(0);
}

int64_t VX5XMLDataAny::GetLong(uint32_t ndx) const
{
    if (ndx != 0)
        VX5_THROW(VX5Exception, L"XML type does not support GetLong(ndx > 0).");
    return GetLong();
}

int64_t VX5XMLDataAny::GetLong() const
{
    return GetLong(0);
}

float VX5XMLDataAny::GetFloat(uint32_t ndx) const
{
    if (ndx != 0)
        VX5_THROW(VX5Exception, L"XML type does not support GetFloat(ndx > 0).");
    return GetFloat();
}

float VX5XMLDataAny::GetFloat() const
{
    return GetFloat(0);
}

double VX5XMLDataAny::GetDouble(uint32_t ndx) const
{
    if (ndx != 0)
        VX5_THROW(VX5Exception, L"XML type does not support GetDouble(ndx > 0).");
    return GetDouble();
}

double VX5XMLDataAny::GetDouble() const
{
    return GetDouble(0);
}

bool VX5XMLDataAny::GetBool(uint32_t ndx) const
{
    if (ndx != 0)
        VX5_THROW(VX5Exception, L"XML type does not support GetBool(ndx > 0).");
    return GetBool();
}

bool VX5XMLDataAny::GetBool() const
{
    return GetBool(0);
}

// VX5XMLDataAny: the value nodes of an XML tree and the typed getters they share.
#pragma once

#include "vx5/VX5XMLElement.h"
#include "vx5/types/OwnedPtr.h"

#include <cstdint>
#include <string>

class VX5BitStream;
class FIValueTable;
class VX5XMLTextWriter;

/*
 * A leaf that carries data: character data, a typed single value or a typed list. Every value
 * node answers the same text form and the same typed getters, so a document reads the same
 * whether its values arrived as text or typed.
 *
 * The getters come in pairs. The base makes each getter without an index call the one with
 * index 0, and each getter with an index refuse any index but 0 and call the one without;
 * every concrete kind overrides one getter of each pair.
 */
class VX5XMLDataAny : public VX5XMLElement
{
public:
    VX5XMLDataAny* Clone() const override = 0;
    VX5XMLDataAny* AsDataAny() override { return this; }

    using VX5XMLElement::WriteContent;
    // The text form as UTF-8, unescaped.
    void WriteContent(std::streambuf& out) const override;

    // The value's text form. Character data lends its own text; other kinds hand out a new one.
    virtual OwnedPtr<std::wstring> GetText() const = 0;
    // Writes the text form escaped as character data, or as an attribute value when attributeValue
    // is true (VX5XMLTextWriter).
    virtual void PutText(VX5XMLTextWriter& writer, bool attributeValue) const;
    // Item or word ndx; the whole value without an index.
    virtual int16_t GetShort(uint32_t ndx) const;
    virtual int16_t GetShort() const;
    virtual int32_t GetInt(uint32_t ndx) const;
    virtual int32_t GetInt() const;
    virtual int64_t GetLong(uint32_t ndx) const;
    virtual int64_t GetLong() const;
    virtual float GetFloat(uint32_t ndx) const;
    virtual float GetFloat() const;
    virtual double GetDouble(uint32_t ndx) const;
    virtual double GetDouble() const;
    virtual bool GetBool(uint32_t ndx) const;
    virtual bool GetBool() const;

    // Writes the value as a Fast Infoset non-identifying string or index, starting on the first
    // or the third bit: its index when table has met it before, else its literal (FIValueTable).
    virtual void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const = 0;
};

// VX5XMLListTypeT: typed lists (short, int, long, float, double, bool) and their text form.
#pragma once

#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLListType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/*
 * A list of typed items (for bool a packed bit array). Item ndx reads and converts as the single
 * kind of the same type does; an index not below the count raises std::out_of_range. The text
 * form is the items' text forms joined by single spaces, so the same list written as text reads
 * back as character data whose words are the items.
 */
template <class T> class VX5XMLListTypeT : public VX5XMLListType
{
public:
    VX5XMLListTypeT() = default;
    explicit VX5XMLListTypeT(std::vector<T> initial) : items(std::move(initial)) {}

    uint32_t GetCount() const override { return static_cast<uint32_t>(items.size()); }
    // A new text: the items' text forms separated by one space; empty for an empty list.
    OwnedPtr<std::wstring> GetText() const override
    {
        auto* text = new std::wstring;
        OwnedPtr<std::wstring> holder(text, true);
        char item[VX5XMLValueCharsMax];
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (i != 0)
                *text += L' ';
            text->append(item, VX5XMLValueChars(static_cast<T>(items[i]), item));
        }
        return holder;
    }
    // The items' text forms need no escaping: their octets go straight into the writer's block, a
    // batch of items at a time in room reserved for the longest forms and their separators.
    void PutText(VX5XMLTextWriter& writer, bool) const override
    {
        constexpr size_t batch = 64;
        constexpr size_t itemRoom = VX5XMLValueCharsMax + 1;
        for (size_t first = 0; first < items.size(); first += batch)
        {
            const size_t last = std::min(items.size(), first + batch);
            char* out = writer.Reserve((last - first) * itemRoom);
            for (size_t i = first; i < last; ++i)
            {
                if (i != 0)
                    *out++ = ' ';
                out = VX5XMLValueChars(static_cast<T>(items[i]), out);
            }
            writer.Commit(out);
        }
    }
    using VX5XMLDataAny::GetBool;
    using VX5XMLDataAny::GetDouble;
    using VX5XMLDataAny::GetFloat;
    using VX5XMLDataAny::GetInt;
    using VX5XMLDataAny::GetLong;
    using VX5XMLDataAny::GetShort;
    int16_t GetShort(uint32_t ndx) const override { return VX5XMLConvertNumber<int16_t>(Item(ndx)); }
    int32_t GetInt(uint32_t ndx) const override { return VX5XMLConvertNumber<int32_t>(Item(ndx)); }
    int64_t GetLong(uint32_t ndx) const override { return VX5XMLConvertNumber<int64_t>(Item(ndx)); }
    float GetFloat(uint32_t ndx) const override { return VX5XMLConvertNumber<float>(Item(ndx)); }
    double GetDouble(uint32_t ndx) const override { return VX5XMLConvertNumber<double>(Item(ndx)); }
    bool GetBool(uint32_t ndx) const override { return VX5XMLConvertNumber<bool>(Item(ndx)); }

    std::vector<T> items;

protected:
    // Same count and items pairwise equal by the rule of T.
    bool SameItems(const VX5XMLListTypeT& other) const { return items == other.items; }

private:
    T Item(uint32_t ndx) const
    {
        if (ndx >= items.size())
            throw std::out_of_range(std::is_same_v<T, bool> ? "invalid vector<bool> subscript"
                                                            : "invalid vector<T> subscript");
        return items[ndx];
    }
};

// A list of 16-bit signed integers.
class VX5XMLShortList final : public VX5XMLListTypeT<int16_t>
{
public:
    using VX5XMLListTypeT::VX5XMLListTypeT;
    VX5XMLShortList* Clone() const override { return new VX5XMLShortList(items); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLShortList& other) const override { return SameItems(other); }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLShortList* AsShortList() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A list of 32-bit signed integers.
class VX5XMLIntList final : public VX5XMLListTypeT<int32_t>
{
public:
    using VX5XMLListTypeT::VX5XMLListTypeT;
    VX5XMLIntList* Clone() const override { return new VX5XMLIntList(items); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLIntList& other) const override { return SameItems(other); }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLIntList* AsIntList() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A list of 64-bit signed integers.
class VX5XMLLongList final : public VX5XMLListTypeT<int64_t>
{
public:
    using VX5XMLListTypeT::VX5XMLListTypeT;
    VX5XMLLongList* Clone() const override { return new VX5XMLLongList(items); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLLongList& other) const override { return SameItems(other); }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLLongList* AsLongList() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A list of 32-bit floats, compared as numbers.
class VX5XMLFloatList final : public VX5XMLListTypeT<float>
{
public:
    using VX5XMLListTypeT::VX5XMLListTypeT;
    VX5XMLFloatList* Clone() const override { return new VX5XMLFloatList(items); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLFloatList& other) const override { return SameItems(other); }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLFloatList* AsFloatList() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A list of 64-bit floats, compared as numbers.
class VX5XMLDoubleList final : public VX5XMLListTypeT<double>
{
public:
    using VX5XMLListTypeT::VX5XMLListTypeT;
    VX5XMLDoubleList* Clone() const override { return new VX5XMLDoubleList(items); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLDoubleList& other) const override { return SameItems(other); }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLDoubleList* AsDoubleList() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A list of bools, packed one bit each.
class VX5XMLBoolList final : public VX5XMLListTypeT<bool>
{
public:
    using VX5XMLListTypeT::VX5XMLListTypeT;
    VX5XMLBoolList* Clone() const override { return new VX5XMLBoolList(items); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLBoolList& other) const override { return SameItems(other); }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLBoolList* AsBoolList() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// VX5XMLCData: character data, the value node that text documents are made of.
#pragma once

#include "vx5/xml/VX5XMLCDataText.h"
#include "vx5/xml/VX5XMLDataAny.h"

#include <string>
#include <string_view>

/*
 * Character data: text content or an attribute value. Its text is an open field; the readers make
 * the node with its text in their document's arena (the arena constructor), hand-built nodes own
 * theirs (VX5XMLCDataText). The getters without an index convert the whole text; those
 * with an index convert one word, words being separated by exactly one space (tabs and line ends
 * belong to words). Numbers are read by the whole-text lexical conversion (VX5LexicalCast) after
 * any leading white space, and raise VX5BadLexicalCast unless nothing follows the number; bools
 * are "true" or "false" in any letter case.
 */
class VX5XMLCData : public VX5XMLDataAny
{
public:
    VX5XMLCData() = default;
    explicit VX5XMLCData(const std::wstring& value) : text(value) {}
    explicit VX5XMLCData(std::wstring&& value) : text(std::move(value)) {}
    explicit VX5XMLCData(std::wstring_view value) : text(value) {}
    explicit VX5XMLCData(const wchar_t* value) : text(value) {}
    // Character data whose text is copied into arena (the arena the node is made in).
    VX5XMLCData(VX5XMLNodeArena& arena, std::wstring_view value) : text(arena, value) {}
    // Character data that lends a copy other nodes lend too (VX5XMLCDataText's Lent constructor).
    explicit VX5XMLCData(VX5XMLCDataText::Lent value) noexcept : text(value) {}

    VX5XMLCData* Clone() const override { return new VX5XMLCData(text.View()); }
    using VX5XMLElement::Equals;
    // The same node, or the same text code unit by code unit.
    bool Equals(const VX5XMLCData& other) const override { return &other == this || other.text == text; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLCData* AsCData() override { return this; }
    bool KeepsStorageOfItsOwn() const override { return !text.IsLent(); }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;

    // Lends the node's own text when it owns it; hands out a copy of a text lent from an arena.
    OwnedPtr<std::wstring> GetText() const override;
    // The text escaped where it lies, without a copy.
    void PutText(VX5XMLTextWriter& writer, bool attributeValue) const override;
    int16_t GetShort(uint32_t ndx) const override;
    int16_t GetShort() const override;
    int32_t GetInt(uint32_t ndx) const override;
    int32_t GetInt() const override;
    int64_t GetLong(uint32_t ndx) const override;
    int64_t GetLong() const override;
    float GetFloat(uint32_t ndx) const override;
    float GetFloat() const override;
    double GetDouble(uint32_t ndx) const override;
    double GetDouble() const override;
    bool GetBool(uint32_t ndx) const override;
    bool GetBool() const override;

    // Word ndx of the text (it may be empty). Raises VX5Exception when the text has no such word
    // or when two spaces stand together before it.
    std::wstring GetWord(uint32_t ndx) const;

    VX5XMLCDataText text;
};

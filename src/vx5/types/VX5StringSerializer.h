// VX5StringSerializer: the bound serializers of wide and narrow strings.
#pragma once

#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5BoundSerializer.h"

#include <string>

// A wide string is its own text form: character data in a document, an attribute's text, one
// escaped token in a parameter line.
template <> class VX5BoundSerializer<std::wstring> : public VX5BoundSerializerBase<std::wstring>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = Object(); }
    void DoFromText(const std::wstring& text) override { Object() = text; }
};

// A narrow string is UTF-8: its text form is the decoded text, and a text is encoded back.
template <> class VX5BoundSerializer<std::string> : public VX5BoundSerializerBase<std::string>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = VX5ToWide(Object()); }
    void DoFromText(const std::wstring& text) override { Object() = VX5ToNarrow(text); }
};

// MsgBox: the button flags of message boxes and scripts' conditions, with their text form.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"

#include <cstdint>
#include <string>

// A set of message-box buttons in one byte. A message box shows the buttons of its set and
// answers the one flag of the button pressed; a script keeps the last answer as its condition.
// CloseOnAnswer (32) makes a box close once it has an answer; it has no name in the text form.
enum class MsgBox : uint8_t
{
    None = 0,
    OK = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Next = 16,
    CloseOnAnswer = 32,
    Modal = 64,
    Close = 128,
};

constexpr MsgBox operator|(MsgBox a, MsgBox b)
{
    return static_cast<MsgBox>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr MsgBox operator&(MsgBox a, MsgBox b)
{
    return static_cast<MsgBox>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
// Whether every flag of b is set in a.
constexpr bool MsgBoxHas(MsgBox a, MsgBox b)
{
    return b != MsgBox::None && (a & b) == b;
}

// The names of the flags that are set, joined by "|" in the order Yes, No, OK, Cancel, Next,
// Close, Modal; the empty text for no flag.
std::wstring MsgBoxToText(MsgBox value);
// The flags named by the stretches of the text between "|" signs, ORed together. Every one must be
// one of the names exactly (letter case counts), else VX5Exception is raised.
MsgBox MsgBoxFromText(const std::wstring& text);

// A MsgBox is written by its text form: character data, an attribute, one parameter word.
template <> class VX5BoundSerializer<MsgBox> : public VX5BoundSerializerBase<MsgBox>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = MsgBoxToText(Object()); }
    void DoFromText(const std::wstring& text) override { Object() = MsgBoxFromText(text); }
};

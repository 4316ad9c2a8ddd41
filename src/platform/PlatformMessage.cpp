// PlatformMessage: the message constructors and their readable form.
#include "platform/PlatformMessage.h"

#include <cstdio>

// Builds window, keyboard and mouse messages and turns them into short text. Each constructor
// starts from a default message and fills in just the fields its kind uses, so messages made from
// the same arguments compare equal field by field. The text form first looks up the kind's name,
// then picks a format that prints the fields belonging to that kind. A default message already has
// the kind Quit, which is why this constructor sets nothing.
PlatformMessage PlatformMessage::Quit()
{
    return PlatformMessage{};
}

PlatformMessage PlatformMessage::Close()
{
    PlatformMessage message;
    // A default message is a Quit, so leaving out this assignment would turn a request to close
    // the window into one to end the program.
    message.kind = PlatformMessageKind::Close;
    return message;
}

PlatformMessage PlatformMessage::Activate(bool active, bool minimised)
{
    PlatformMessage message;
    message.kind = PlatformMessageKind::Activate;
    message.active = active;
    message.minimised = minimised;
    return message;
}

// The size is stored as given for each state, Minimised included; nothing is replaced by zero or
// checked.
PlatformMessage PlatformMessage::Size(PlatformSizeKind sizeKind, int32_t width, int32_t height)
{
    PlatformMessage message;
    message.kind = PlatformMessageKind::Size;
    message.sizeKind = sizeKind;
    message.width = width;
    message.height = height;
    return message;
}

// The kind is WindowPosChanged, and the position goes into the same x and y that mouse messages
// use, so a reader must look at the kind before using them.
PlatformMessage PlatformMessage::Moved(int32_t x, int32_t y)
{
    PlatformMessage message;
    message.kind = PlatformMessageKind::WindowPosChanged;
    message.x = x;
    message.y = y;
    return message;
}

// The kind is not checked against the key kinds. repeat takes part in comparison, so two messages
// for the same key differ when only one is a repeat.
PlatformMessage PlatformMessage::Key(PlatformMessageKind kind, uint32_t virtualKey, bool repeat)
{
    PlatformMessage message;
    message.kind = kind;
    message.virtualKey = virtualKey;
    message.repeat = repeat;
    return message;
}

// One message holds a whole code point, so a character such as U+1F600 needs no pair of messages.
PlatformMessage PlatformMessage::Char(char32_t character)
{
    PlatformMessage message;
    message.kind = PlatformMessageKind::Char;
    message.character = character;
    return message;
}

// extraButton is stored whatever the kind is. Leave it 0 for moves and the ordinary buttons, or
// the message will not equal one built without it.
PlatformMessage PlatformMessage::Mouse(PlatformMessageKind kind, int32_t x, int32_t y, uint32_t extraButton)
{
    PlatformMessage message;
    message.kind = kind;
    message.x = x;
    message.y = y;
    message.extraButton = extraButton;
    return message;
}

PlatformMessage PlatformMessage::Wheel(int32_t delta, bool horizontal, int32_t x, int32_t y)
{
    PlatformMessage message;
    // The direction is kept in the kind, not in a field; the delta is stored unscaled, so two
    // notches are 240 or -240.
    message.kind = horizontal ? PlatformMessageKind::MouseHorizontalWheel : PlatformMessageKind::MouseWheel;
    message.wheelDelta = delta;
    message.x = x;
    message.y = y;
    return message;
}

namespace
{
const char* KindName(PlatformMessageKind kind)
{
    switch (kind)
    {
    case PlatformMessageKind::Size:
        return "Size";
    case PlatformMessageKind::Activate:
        return "Activate";
    case PlatformMessageKind::Close:
        return "Close";
    case PlatformMessageKind::Quit:
        return "Quit";
    case PlatformMessageKind::WindowPosChanged:
        return "WindowPosChanged";
    case PlatformMessageKind::KeyDown:
        return "KeyDown";
    case PlatformMessageKind::KeyUp:
        return "KeyUp";
    case PlatformMessageKind::Char:
        return "Char";
    case PlatformMessageKind::SysKeyDown:
        return "SysKeyDown";
    case PlatformMessageKind::SysKeyUp:
        return "SysKeyUp";
    case PlatformMessageKind::MouseMove:
        return "MouseMove";
    case PlatformMessageKind::LeftButtonDown:
        return "LeftButtonDown";
    case PlatformMessageKind::LeftButtonUp:
        return "LeftButtonUp";
    case PlatformMessageKind::RightButtonDown:
        return "RightButtonDown";
    case PlatformMessageKind::RightButtonUp:
        return "RightButtonUp";
    case PlatformMessageKind::MiddleButtonDown:
        return "MiddleButtonDown";
    case PlatformMessageKind::MiddleButtonUp:
        return "MiddleButtonUp";
    case PlatformMessageKind::MouseWheel:
        return "MouseWheel";
    case PlatformMessageKind::ExtraButtonDown:
        return "ExtraButtonDown";
    case PlatformMessageKind::ExtraButtonUp:
        return "ExtraButtonUp";
    case PlatformMessageKind::MouseHorizontalWheel:
        return "MouseHorizontalWheel";
    }
    // Reached by a number that matches no enumerator. Null, not a placeholder text, lets
    // PlatformDescribeMessage print the number itself.
    return nullptr;
}

const char* SizeKindName(PlatformSizeKind kind)
{
    switch (kind)
    {
    case PlatformSizeKind::Restored:
        return "Restored";
    case PlatformSizeKind::Minimised:
        return "Minimised";
    case PlatformSizeKind::Maximised:
        return "Maximised";
    }
    // A real string is needed here because the caller passes the result straight to %s.
    return "?";
}
} // namespace

std::string PlatformDescribeMessage(const PlatformMessage& message)
{
    // The longest form is a horizontal wheel with three 11-character numbers, 59 characters in
    // all, so nothing is cut off. A new format has to stay below 128 with its terminator.
    char buffer[128];
    const char* name = KindName(message.kind);
    if (name == nullptr)
    {
        // A kind of 0x0003, for example, reads "Message 0x0003".
        std::snprintf(buffer, sizeof(buffer), "Message 0x%04X", static_cast<unsigned>(message.kind));
        return buffer;
    }
    switch (message.kind)
    {
    case PlatformMessageKind::Size:
        std::snprintf(buffer, sizeof(buffer), "%s %s %dx%d", name, SizeKindName(message.sizeKind),
                      static_cast<int>(message.width), static_cast<int>(message.height));
        break;
    case PlatformMessageKind::Activate:
        // Activate(false, true) reads "Activate inactive minimised".
        std::snprintf(buffer, sizeof(buffer), "%s %s%s", name, message.active ? "active" : "inactive",
                      message.minimised ? " minimised" : "");
        break;
    case PlatformMessageKind::WindowPosChanged:
        std::snprintf(buffer, sizeof(buffer), "%s %d,%d", name, static_cast<int>(message.x),
                      static_cast<int>(message.y));
        break;
    case PlatformMessageKind::KeyDown:
    case PlatformMessageKind::KeyUp:
    case PlatformMessageKind::SysKeyDown:
    case PlatformMessageKind::SysKeyUp:
        // The width is a minimum of two digits: key 0x0D with repeat reads "KeyDown 0x0D repeat",
        // and a larger code prints in full.
        std::snprintf(buffer, sizeof(buffer), "%s 0x%02X%s", name, static_cast<unsigned>(message.virtualKey),
                      message.repeat ? " repeat" : "");
        break;
    case PlatformMessageKind::Char:
        // At least four digits are printed: the letter A reads "Char U+0041", while U+1F600 keeps
        // its five.
        std::snprintf(buffer, sizeof(buffer), "%s U+%04X", name, static_cast<unsigned>(message.character));
        break;
    case PlatformMessageKind::MouseWheel:
    case PlatformMessageKind::MouseHorizontalWheel:
        // Wheel(-120, false, 10, 20) reads "MouseWheel -120 at 10,20".
        std::snprintf(buffer, sizeof(buffer), "%s %d at %d,%d", name, static_cast<int>(message.wheelDelta),
                      static_cast<int>(message.x), static_cast<int>(message.y));
        break;
    case PlatformMessageKind::ExtraButtonDown:
    case PlatformMessageKind::ExtraButtonUp:
        std::snprintf(buffer, sizeof(buffer), "%s %u at %d,%d", name,
                      static_cast<unsigned>(message.extraButton), static_cast<int>(message.x),
                      static_cast<int>(message.y));
        break;
    case PlatformMessageKind::MouseMove:
    case PlatformMessageKind::LeftButtonDown:
    case PlatformMessageKind::LeftButtonUp:
    case PlatformMessageKind::RightButtonDown:
    case PlatformMessageKind::RightButtonUp:
    case PlatformMessageKind::MiddleButtonDown:
    case PlatformMessageKind::MiddleButtonUp:
        std::snprintf(buffer, sizeof(buffer), "%s at %d,%d", name, static_cast<int>(message.x),
                      static_cast<int>(message.y));
        break;
    default:
        // Close and Quit come here, as they carry no fields. A kind that has a name but no case
        // above would also be described by its name alone.
        return name;
    }
    // The text is copied into the returned std::string before the local array goes away.
    return buffer;
}

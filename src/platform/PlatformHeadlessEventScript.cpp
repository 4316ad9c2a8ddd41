// PlatformHeadlessEventScript: reading the event lines and handing them out by frame.
#include "platform/PlatformHeadlessEventScript.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// Base 0 lets strtoll take decimal and 0x forms, and reads a leading 0 as octal: "65" and "0x41"
// give 65, "010" gives 8. The accepted range joins the signed and unsigned 32-bit ranges, so -120
// and 0xFFFFFFFF both pass.
bool ReadNumber(const std::string& word, int64_t& value)
{
    if (word.empty())
        return false;
    // strtoll reports overflow through errno but does not clear it, so an old error would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(word.c_str(), &end, 0);
    if (errno != 0 || end == nullptr || *end != '\0' || number < INT32_MIN || number > UINT32_MAX)
        return false;
    value = number;
    return true;
}

// The message of a kind's name and its numbers; false when they do not fit.
bool MakeMessage(const std::string& kind, const std::vector<int64_t>& n, PlatformMessage& out)
{
    using Kind = PlatformMessageKind;
    static const std::map<std::string, Kind> keys = {{"KeyDown", Kind::KeyDown}, {"KeyUp", Kind::KeyUp},
                                                     {"SysKeyDown", Kind::SysKeyDown}, {"SysKeyUp", Kind::SysKeyUp}};
    static const std::map<std::string, Kind> mice = {
        {"MouseMove", Kind::MouseMove},           {"LeftButtonDown", Kind::LeftButtonDown},
        {"LeftButtonUp", Kind::LeftButtonUp},     {"RightButtonDown", Kind::RightButtonDown},
        {"RightButtonUp", Kind::RightButtonUp},   {"MiddleButtonDown", Kind::MiddleButtonDown},
        {"MiddleButtonUp", Kind::MiddleButtonUp}, {"ExtraButtonDown", Kind::ExtraButtonDown},
        {"ExtraButtonUp", Kind::ExtraButtonUp}};
    // A known kind with the wrong count or a number out of range falls through the chain to the
    // final return false, with out untouched.
    if (const auto key = keys.find(kind); key != keys.end() && n.size() == 1 && n[0] >= 0)
        out = PlatformMessage::Key(key->second, static_cast<uint32_t>(n[0]));
    else if (const auto mouse = mice.find(kind); mouse != mice.end() && (n.size() == 2 || n.size() == 3))
        out = PlatformMessage::Mouse(mouse->second, static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1]),
                                     n.size() == 3 ? static_cast<uint32_t>(n[2]) : 0);
    else if (kind == "Char" && n.size() == 1 && n[0] >= 0 && n[0] <= 0x10FFFF)
        out = PlatformMessage::Char(static_cast<char32_t>(n[0]));
    else if ((kind == "Wheel" || kind == "HorizontalWheel") && n.size() == 1)
        out = PlatformMessage::Wheel(static_cast<int32_t>(n[0]), kind == "HorizontalWheel");
    else if (kind == "Activate" && n.size() == 1)
        out = PlatformMessage::Activate(n[0] != 0);
    else if (kind == "Close" && n.empty())
        out = PlatformMessage::Close();
    else
        return false;
    return true;
}
} // namespace

bool PlatformHeadlessEventScript::Parse(const std::string& text, std::string& error)
{
    // Filled apart from m_events, so a text that fails leaves the script loaded before and its
    // position as they were.
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    uint64_t number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        std::istringstream words(line);
        std::string frameWord;
        std::string kind;
        // Extraction skips white space, so an indented '#' also marks a comment.
        if (!(words >> frameWord) || frameWord[0] == '#')
            continue;
        words >> kind;
        int64_t frame = 0;
        std::vector<int64_t> values;
        std::string word;
        bool numbers = true;
        while (words >> word)
        {
            int64_t value = 0;
            // After one bad word the rest are not read and go in as 0, which does not matter:
            // numbers stays false and the line is refused.
            numbers = numbers && ReadNumber(word, value);
            values.push_back(value);
        }
        Event event;
        const bool read = ReadNumber(frameWord, frame) && frame >= 0 && !kind.empty();
        // Equal frames are accepted, lower ones are not, because TakeDue stops at the first event
        // that is still ahead.
        if (!read || !numbers || !MakeMessage(kind, values, event.message) ||
            (!events.empty() && static_cast<uint64_t>(frame) < events.back().frame))
        {
            error = "line " + std::to_string(number) + " is no event: " + line;
            return false;
        }
        event.frame = static_cast<uint64_t>(frame);
        events.push_back(event);
    }
    m_events = std::move(events);
    m_next = 0;
    return true;
}

bool PlatformHeadlessEventScript::Load(const std::string& path, std::string& error)
{
    // Binary mode keeps carriage returns; they count as white space when Parse splits the line.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

std::vector<PlatformMessage> PlatformHeadlessEventScript::TakeDue(uint64_t frame)
{
    std::vector<PlatformMessage> due;
    // An event counts as due from its own frame on, so skipped frames lose nothing. With events at
    // 10, 10 and 12, TakeDue(11) gives the first two and TakeDue(12) the third.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        due.push_back(m_events[m_next++].message);
    return due;
}

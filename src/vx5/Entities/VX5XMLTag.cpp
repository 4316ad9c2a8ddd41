// VX5XMLTag: the tag state machine of the configuration XML reader and the attribute look-ups.
#include "vx5/Entities/VX5XMLTag.h"

#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5ValueKinds.h"

namespace
{
bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLetterOrDigit(char c)
{
    // Plain range tests accept ASCII only, whatever the locale, so the bytes of a multi-byte UTF-8
    // character are refused in names and unquoted values.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

enum class State
{
    Outside,
    Name,
    Attributes,
    Value,
    Skip,
};
} // namespace

// Goes over the text once, one character at a time. While i equals start, nothing of the current
// name or value has been read, which is how the states pass over leading blanks. Answers 0 at the
// first character that does not fit; what was read up to there stays in the object.
uint32_t VX5XMLTag::Parse(const char* text, uint32_t length)
{
    // Clearing first lets one object parse several tags, but it ends the life of pointers that
    // Find and FindById gave out.
    m_nameId = 0;
    m_name.clear();
    m_endTag = false;
    m_emptyElement = false;
    m_attributes.clear();
    if (text == nullptr)
        return length == 0 ? 1 : 0;

    State state = State::Outside;
    uint32_t start = 0; // where the name, attribute name or value being read began
    std::string attributeName;
    char quote = 0; // the quote that opened the value being read, or 0

    for (uint32_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        switch (state)
        {
        case State::Outside:
            if (c == '<')
            {
                state = State::Name;
                start = i + 1;
            }
            else if (!IsWhite(c))
                return 0;
            break;

        case State::Name:
            if (i == start)
            {
                if (IsWhite(c))
                {
                    start = i + 1;
                    break;
                }
                // Declarations such as <?xml ...?> and comments get no name; they count as empty
                // elements and are skipped up to the first '>'.
                if (c == '!' || c == '?')
                {
                    m_emptyElement = true;
                    state = State::Skip;
                    break;
                }
                if (c == '/')
                {
                    m_endTag = true;
                    start = i + 1;
                    break;
                }
            }
            if (IsLetterOrDigit(c) || c == '_' || c == ':')
                break;
            if (!IsWhite(c) && c != '>' && c != '/' && c != '=')
                return 0;
            // A tag without a name, such as "<>" or "</>", is refused.
            if (i == start)
                return 0;
            m_name.assign(text + start, i - start);
            // The id and the attribute name are taken from the spelling in the text; only m_name
            // is lower-cased, afterwards.
            m_nameId = VX5ConfigAttribute::IdFromName(m_name);
            attributeName = m_name;
            VX5StringToLower(m_name);
            if (c == '/')
            {
                if (m_endTag)
                    return 0;
                m_emptyElement = true;
                return 1;
            }
            // For <type="x"> the result is a tag named "type" that has an attribute "type" with
            // the value "x".
            if (c == '=')
            {
                // The tag name doubles as an attribute name.
                state = State::Value;
                start = i + 1;
                quote = 0;
            }
            else
            {
                state = State::Attributes;
                start = i + 1;
            }
            break;

        case State::Attributes:
            if (i == start)
            {
                if (IsWhite(c))
                {
                    start = i + 1;
                    break;
                }
                if (c == '/')
                {
                    m_emptyElement = true;
                    return 1;
                }
                if (c == '>')
                    return 1;
            }
            else if (IsWhite(c) || c == '=')
            {
                // In a = "x" the first blank already ends the name; the Value state then passes
                // over the '=' and the second blank.
                attributeName.assign(text + start, i - start);
                state = State::Value;
                start = i + 1;
                quote = 0;
                break;
            }
            if (IsLetterOrDigit(c) || c == '_' || c == ':' || c == '-')
                break;
            return 0;

        case State::Value:
        {
            bool valueEnds = false;
            if (i == start && (IsWhite(c) || c == '='))
            {
                // Blanks and '=' before the value are passed over, also just inside its quotes.
                start = i + 1;
                break;
            }
            // Inside quotes only the same quote character ends the value, so '>', '/' and the
            // other quote are ordinary text. In a="" the closing quote comes at start and gives an
            // empty value.
            if (quote != 0)
                valueEnds = c == quote;
            else if (c == '"' || c == '\'')
            {
                if (i != start)
                    return 0;
                quote = c;
                start = i + 1;
                break;
            }
            else if (IsWhite(c) || c == '>' || c == '/')
                valueEnds = true;
            else if (!IsLetterOrDigit(c) && c != '.' && c != '-' && c != '#')
                return 0;
            if (!valueEnds)
                break;

            m_attributes.push_back({VX5ConfigAttribute::IdFromName(attributeName), attributeName,
                                    std::string(text + start, i - start)});
            // An unquoted value can be ended by the end of the tag: <a b=1/> stores "1" for b and
            // returns at the slash.
            if (c == '/' && quote == 0)
            {
                m_emptyElement = true;
                return 1;
            }
            if (c == '>' && quote == 0)
                return 1;
            state = State::Attributes;
            start = i + 1;
            quote = 0;
            break;
        }

        case State::Skip:
            if (c == '>')
                return 1;
            break;
        }
    }
    // Reaching the end of the text is a success. "<a>" finishes this way, because the '>' after a
    // bare name only moves on to Attributes.
    return 1;
}

const VX5ConfigAttribute* VX5XMLTag::Find(const std::string& name) const
{
    // When an attribute is repeated, the first one in the text is found. The pointer leads into
    // m_attributes and is good until the next Parse.
    for (const VX5ConfigAttribute& attribute : m_attributes)
        if (VX5StringEqualsNoCase(attribute.name, name))
            return &attribute;
    return nullptr;
}

const VX5ConfigAttribute* VX5XMLTag::FindById(uint32_t id) const
{
    for (const VX5ConfigAttribute& attribute : m_attributes)
        if (attribute.id == id)
            return &attribute;
    return nullptr;
}

std::string VX5XMLTag::GetAttribute(const std::string& name) const
{
    const VX5ConfigAttribute* attribute = Find(name);
    // A missing attribute and an empty value look the same here; Find tells them apart.
    return attribute ? attribute->value : std::string();
}

std::string VX5XMLTag::GetAttributeById(uint32_t id) const
{
    const VX5ConfigAttribute* attribute = FindById(id);
    return attribute ? attribute->value : std::string();
}

uint32_t VX5XMLTag::GetAttributeValue(const std::string& name, void* out, uint32_t kind) const
{
    const VX5ConfigAttribute* attribute = Find(name);
    // For a missing attribute the answer is 0 and out is not written. Otherwise the stored string
    // is converted to kind, and the answer is that of ConvertValue.
    return attribute ? ConvertValue(out, kind, &attribute->value, VX5ValueKindString) : 0;
}

uint32_t VX5XMLTag::GetAttributeValueById(uint32_t id, void* out, uint32_t kind) const
{
    const VX5ConfigAttribute* attribute = FindById(id);
    return attribute ? ConvertValue(out, kind, &attribute->value, VX5ValueKindString) : 0;
}

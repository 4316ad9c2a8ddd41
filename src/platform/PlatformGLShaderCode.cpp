/*
 * Turns a compiled program into one flat list of words and back. Pack writes the header, the
 * constants and the SPIR-V in a fixed order, and Unpack reads them in the same order through a
 * reader that tracks its position, so a change to one needs the same change in the other. Unpack
 * checks each length against the words left before using it and fills its result only when the
 * whole list fits.
 */
#include "platform/PlatformGLShaderCode.h"

#include <cstring>

namespace
{
// Reads the words one after another, never past the end.
class WordReader
{
public:
    explicit WordReader(const std::vector<uint32_t>& words) : m_words(words) {}
    bool Read(uint32_t& value)
    {
        if (m_next >= m_words.size())
            return false;
        value = m_words[m_next++];
        return true;
    }
    size_t Left() const { return m_words.size() - m_next; }
    // Here and Skip check nothing themselves; the caller compares with Left first.
    const uint32_t* Here() const { return m_words.data() + m_next; }
    void Skip(size_t count) { m_next += count; }

private:
    // A reference, so the list must outlive the reader.
    const std::vector<uint32_t>& m_words;
    size_t m_next = 0;
};
} // namespace

std::vector<uint32_t> PlatformGLShaderCode::Pack() const
{
    std::vector<uint32_t> words = {version, Marker, static_cast<uint32_t>(constants.GetConstants().size())};
    for (const PlatformShaderConstant& constant : constants.GetConstants())
    {
        words.push_back(static_cast<uint32_t>(constant.registerSet));
        words.push_back(constant.registerIndex);
        words.push_back(constant.registerCount);
        words.push_back(static_cast<uint32_t>(constant.name.size()));
        const size_t first = words.size();
        // Rounds the name up to whole words and fills them with zeros: 5 bytes take (5 + 3) / 4 =
        // 2 words, the last 3 bytes being 0. The true length goes in front, so the padding never
        // becomes part of the name.
        words.resize(first + (constant.name.size() + 3) / 4, 0);
        std::memcpy(words.data() + first, constant.name.data(), constant.name.size());
    }
    words.push_back(static_cast<uint32_t>(spirv.size()));
    words.insert(words.end(), spirv.begin(), spirv.end());
    return words;
}

bool PlatformGLShaderCode::Unpack(const std::vector<uint32_t>& words, PlatformGLShaderCode& out)
{
    WordReader reader(words);
    PlatformGLShaderCode code;
    uint32_t marker = 0;
    uint32_t count = 0;
    if (!reader.Read(code.version) || !reader.Read(marker) || marker != Marker || !reader.Read(count))
        return false;
    // A count that is too large does no harm to the loop: each constant takes at least four words,
    // so a read fails when the list ends.
    for (uint32_t index = 0; index < count; ++index)
    {
        PlatformShaderConstant constant;
        uint32_t set = 0;
        uint32_t length = 0;
        // The set is checked while still a number, before it is cast to the enumeration.
        if (!reader.Read(set) || set > static_cast<uint32_t>(PlatformShaderRegisterSet::Sampler) ||
            !reader.Read(constant.registerIndex) || !reader.Read(constant.registerCount) ||
            !reader.Read(length))
            return false;
        // Widened before adding: in 32 bits a length of 0xFFFFFFFF plus 3 would wrap to 2 and give
        // 0 words, passing the check below.
        const size_t nameWords = (static_cast<size_t>(length) + 3) / 4;
        if (nameWords > reader.Left())
            return false;
        constant.registerSet = static_cast<PlatformShaderRegisterSet>(set);
        constant.name.assign(reinterpret_cast<const char*>(reader.Here()), length);
        reader.Skip(nameWords);
        code.constants.Add(std::move(constant));
    }
    uint32_t spirvWords = 0;
    // The SPIR-V must fill the rest exactly; a list with words missing or left over is refused.
    if (!reader.Read(spirvWords) || spirvWords != reader.Left())
        return false;
    code.spirv.assign(reader.Here(), reader.Here() + spirvWords);
    out = std::move(code);
    return true;
}

// RMUnitKeyBits: the bit words of an ordered key set.
#include "game/units/RMUnitKeyBits.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr uint32_t WordBits = 64;
}

RMUnitKeyBits::const_iterator::const_iterator(const std::vector<Word>* words, size_t word, uint32_t bit)
    : m_words(words), m_word(word)
{
    for (; m_word < m_words->size(); ++m_word, bit = 0)
    {
        const Word& current = (*m_words)[m_word];
        const uint64_t rest = bit < WordBits ? current.bits & (~uint64_t{0} << bit) : 0;
        if (rest != 0)
        {
            m_key = current.index * WordBits + static_cast<uint32_t>(std::countr_zero(rest));
            return;
        }
    }
    m_key = 0;
}

RMUnitKeyBits::const_iterator& RMUnitKeyBits::const_iterator::operator++()
{
    *this = const_iterator(m_words, m_word, m_key % WordBits + 1);
    return *this;
}

std::vector<RMUnitKeyBits::Word>::iterator RMUnitKeyBits::FindWord(uint32_t index)
{
    return std::lower_bound(m_words.begin(), m_words.end(), index,
                            [](const Word& word, uint32_t wanted) { return word.index < wanted; });
}

std::vector<RMUnitKeyBits::Word>::const_iterator RMUnitKeyBits::FindWord(uint32_t index) const
{
    return std::lower_bound(m_words.begin(), m_words.end(), index,
                            [](const Word& word, uint32_t wanted) { return word.index < wanted; });
}

bool RMUnitKeyBits::insert(uint32_t key)
{
    const uint32_t index = key / WordBits;
    const uint64_t bit = uint64_t{1} << (key % WordBits);
    auto word = FindWord(index);
    if (word == m_words.end() || word->index != index)
        word = m_words.insert(word, Word{index, 0});
    const bool added = (word->bits & bit) == 0;
    word->bits |= bit;
    return added;
}

RMUnitKeyBits::const_iterator RMUnitKeyBits::erase(const_iterator key)
{
    const size_t position = key.m_word;
    Word& word = m_words[position];
    word.bits &= ~(uint64_t{1} << (*key % WordBits));
    if (word.bits != 0)
        return {&m_words, position, *key % WordBits + 1};
    m_words.erase(m_words.begin() + static_cast<std::ptrdiff_t>(position));
    return {&m_words, position, 0};
}

bool RMUnitKeyBits::contains(uint32_t key) const
{
    const auto word = FindWord(key / WordBits);
    return word != m_words.end() && word->index == key / WordBits && (word->bits >> (key % WordBits) & 1) != 0;
}

size_t RMUnitKeyBits::size() const
{
    size_t count = 0;
    for (const Word& word : m_words)
        count += static_cast<size_t>(std::popcount(word.bits));
    return count;
}

// RMUnitKeyBits: the bit words of an ordered key set.
#include "game/units/RMUnitKeyBits.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace
{
// Keeps a sorted vector of 64-bit words in which key k is bit k % 64 of the word with index k /
// 64. Look-ups find the word by binary search, and iterators skip empty words, so erase can leave
// those in place and sweep them out later. m_emptyWords has to equal the number of words without
// bits whenever a method returns, since empty() and the sweep rely on it.
constexpr uint32_t WordBits = 64;
}

RMUnitKeyBits::const_iterator::const_iterator(const std::vector<Word>* words, size_t word, uint32_t bit)
    : m_words(words), m_word(word)
{
    for (; m_word < m_words->size(); ++m_word, bit = 0)
    {
        const Word& current = (*m_words)[m_word];
        // Stepping on from bit 63 asks for bit 64, and shifting by 64 is undefined, so that case
        // counts as nothing left and the loop goes to the next word.
        const uint64_t rest = bit < WordBits ? current.bits & (~uint64_t{0} << bit) : 0;
        if (rest != 0)
        {
            m_key = current.index * WordBits + static_cast<uint32_t>(std::countr_zero(rest));
            return;
        }
    }
    // The word position now equals the word count; with key 0 this compares equal to end().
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
    {
        // The found word's index lies above this one and the word before it below: an empty one of
        // the two can take this index with the order kept, and nothing is shifted.
        if (word != m_words.end() && word->bits == 0)
            word->index = index;
        else if (word != m_words.begin() && std::prev(word)->bits == 0)
            (--word)->index = index;
        else
        {
            word = m_words.insert(word, Word{index, 0});
            ++m_emptyWords;
        }
    }
    // A new word, a taken-over one and an empty one found at this index are all still counted as
    // empty here.
    if (word->bits == 0)
        --m_emptyWords;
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
    // Up to half the words may stay empty: of 4 words, the third to empty starts the sweep.
    if (++m_emptyWords <= m_words.size() / 2)
        return {&m_words, position + 1, 0};
    // Taken before the sweep, which invalidates the reference `word`.
    const uint32_t next = word.index + 1;
    std::erase_if(m_words, [](const Word& emptied) { return emptied.bits == 0; });
    m_emptyWords = 0;
    return {&m_words, static_cast<size_t>(FindWord(next) - m_words.begin()), 0};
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

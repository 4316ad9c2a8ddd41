// RMUnitKeyBits: an ordered set of unit keys kept as bit words, for the actions' index of players.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 The keys of the units that play one action are world-object ids, and those of a battle's units lie
 close together; kept 64 to a word, with the words sorted by their index, a set of thousands of keys
 is a few dozen cache lines, where a tree of them is a node apiece. Entering a key that is in the set
 already, the most common change, costs a binary search over the words and one bit.

 Walks are in ascending key order. An iterator stays valid until the set is changed, except through
 erase, which answers a valid iterator to the key after the erased one. A word whose last key is
 erased stays in its place, empty: a battle's searches drop thousands of keys a frame, and taking
 each emptied word out would shift every word after it. A key entered beside an empty word takes
 that word over (the order holds), and once the empty words outnumber the others they are all
 taken out in one pass; so the set holds at most about twice as many words as keys.
*/
class RMUnitKeyBits
{
    struct Word
    {
        uint32_t index = 0;
        uint64_t bits = 0;
    };

public:
    class const_iterator
    {
    public:
        uint32_t operator*() const { return m_key; }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return m_word == other.m_word && m_key == other.m_key; }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        friend class RMUnitKeyBits;
        // The first key of the words from `word` on at or above bit `bit` of that word.
        const_iterator(const std::vector<Word>* words, size_t word, uint32_t bit);

        const std::vector<Word>* m_words = nullptr;
        size_t m_word = 0;
        uint32_t m_key = 0;
    };

    // Answers whether the key was not in the set.
    bool insert(uint32_t key);
    const_iterator erase(const_iterator key);
    bool contains(uint32_t key) const;
    bool empty() const { return m_words.size() == m_emptyWords; }
    size_t size() const;

    const_iterator begin() const { return {&m_words, 0, 0}; }
    const_iterator end() const { return {&m_words, m_words.size(), 0}; }

private:
    // The first word whose index is not below the key's word index.
    std::vector<Word>::iterator FindWord(uint32_t index);
    std::vector<Word>::const_iterator FindWord(uint32_t index) const;

    std::vector<Word> m_words;
    // How many of the words hold no key.
    size_t m_emptyWords = 0;
};

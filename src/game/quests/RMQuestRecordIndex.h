// RMQuestRecordIndex: the first progress record of each name in its list, found without a search of the list.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The record at a position of the two kinds of record list.
template <class Record> Record& RMQuestRecordAt(const std::deque<Record>& list, size_t position)
{
    return const_cast<Record&>(list[position]);
}
template <class Record> Record& RMQuestRecordAt(const std::vector<std::unique_ptr<Record>>& list, size_t position)
{
    return *list[position];
}

/*
 Link asks for the record of every objective, task and subtask by name, far more often than a
 search of the list could afford. The index gives the first record of each name in list order.
 Its keys view the records' own names, which neither change nor move while indexed (the lists
 keep their records in place as others are added).

 A saved game lists its records in the order in which Link asked for them, so the record asked
 for next is most often the one after the last found: Find tries that one first, which spares the
 hash and the table's scattered reads, the cost of a large game. The guess stands only while no
 two indexed records share a name (then any record of the name is the first) and while the
 positions hold (a record taken out of the list moves those after it: until the next Update the
 table alone answers).
*/
template <class List> class RMQuestRecordIndex
{
public:
    using Record = std::remove_reference_t<decltype(RMQuestRecordAt(std::declval<const List&>(), 0))>;

    explicit RMQuestRecordIndex(const List& list) : m_list(list) {}
    RMQuestRecordIndex(const RMQuestRecordIndex&) = delete;
    RMQuestRecordIndex& operator=(const RMQuestRecordIndex&) = delete;

    // Enters the records added to the list since the last call; after a Forget, all of them again.
    void Update()
    {
        if (m_shifted)
            Clear();
        for (; m_indexed < m_list.size(); ++m_indexed)
        {
            Record& record = RMQuestRecordAt(m_list, m_indexed);
            if (!m_entries.emplace(std::wstring_view(record.name), Entry{&record, m_indexed}).second)
                m_namesRepeat = true;
        }
    }

    // The first record of that name in list order, or null.
    Record* Find(std::wstring_view name)
    {
        if (!m_namesRepeat && !m_shifted && m_next < m_indexed)
        {
            Record& guess = RMQuestRecordAt(m_list, m_next);
            if (guess.name == name)
            {
                ++m_next;
                return &guess;
            }
        }
        const auto found = m_entries.find(name);
        if (found == m_entries.end())
            return nullptr;
        m_next = found->second.position + 1;
        return found->second.record;
    }

    // Enters the record just appended to the list, of a name that Find did not find.
    void AddLast()
    {
        const size_t position = m_list.size() - 1;
        Record& record = RMQuestRecordAt(m_list, position);
        m_entries.emplace(std::wstring_view(record.name), Entry{&record, position});
        m_indexed = m_list.size();
    }

    // Takes the record of that name out of the index before it leaves the list.
    void Forget(std::wstring_view name)
    {
        m_entries.erase(name);
        m_shifted = true;
    }

    void Clear()
    {
        m_entries.clear();
        m_indexed = 0;
        m_next = 0;
        m_namesRepeat = false;
        m_shifted = false;
    }

private:
    struct Entry
    {
        Record* record;
        size_t position;
    };

    const List& m_list;
    std::unordered_map<std::wstring_view, Entry> m_entries;
    // The records of the list's first so many positions are entered.
    size_t m_indexed = 0;
    // Where the next record asked for probably lies.
    size_t m_next = 0;
    bool m_namesRepeat = false;
    bool m_shifted = false;
};

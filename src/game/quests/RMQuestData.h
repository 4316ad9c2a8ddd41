// RMQuestData: the progress records of objectives, tasks and subtasks that a saved game keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class VX5XMLTree;

/*
 Progress is kept apart from the objective definitions: the definitions are read again from their
 files on every load, the records below are what the saved game's "quest" element holds. Each
 record reads and writes its fields as child elements of its own element, in declaration order.
*/

// Whether the player knows the objective; one per objective name.
struct RMQuestObjectiveData
{
    std::wstring name;
    bool discovered = false;

    void Load(const VX5XMLTree& element);
    // "discovered" is left out when false.
    void Save(VX5XMLTree& element) const;
};

// A task's tracked and discovered flags, keyed "<objective>.<task>". A record made for a task that
// had none starts discovered; one read from a saved game without "discovered" is not.
struct RMQuestTaskData
{
    std::wstring name;
    bool tracked = false;
    bool discovered = true;

    void Load(const VX5XMLTree& element);
    // "tracked" and "discovered" are left out when false.
    void Save(VX5XMLTree& element) const;
};

// The progress of one subtask, named "<objective>.<task>.<subtask>": whether it completed and, while
// it holds its condition for some days, the game day on which the hold ends. The families add
// their own value, always written.
class RMQuestSubTaskData
{
public:
    static constexpr const wchar_t* ElementName = L"SubTaskData";

    RMQuestSubTaskData() = default;
    RMQuestSubTaskData(const RMQuestSubTaskData&) = default;
    RMQuestSubTaskData& operator=(const RMQuestSubTaskData&) = default;
    virtual ~RMQuestSubTaskData() = default;

    // A new record of the family that the element name gives; null for any other name.
    static std::unique_ptr<RMQuestSubTaskData> Create(const std::wstring& elementName);

    // Raises "Subtask data must have a name." when the element gives no name.
    virtual void Load(const VX5XMLTree& element);
    virtual void Save(VX5XMLTree& element) const;
    // The element name that tells the record's family.
    virtual const wchar_t* GetElementName() const { return ElementName; }

    std::wstring name;
    bool complete = false;
    float completiondate = 0.0f;
};

class RMQuestSubTaskSimpleData : public RMQuestSubTaskData
{
public:
    static constexpr const wchar_t* ElementName = L"SubTaskSimpleData";
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;
    const wchar_t* GetElementName() const override { return ElementName; }

    bool accomplished = false;
};

class RMQuestSubTaskCountedData : public RMQuestSubTaskData
{
public:
    static constexpr const wchar_t* ElementName = L"SubTaskCountedData";
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;
    const wchar_t* GetElementName() const override { return ElementName; }

    uint32_t numcompleted = 0;
};

class RMQuestSubTaskIncrementalData : public RMQuestSubTaskData
{
public:
    static constexpr const wchar_t* ElementName = L"SubTaskIncrementalData";
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;
    const wchar_t* GetElementName() const override { return ElementName; }

    // 0 to 1.
    float progress = 0.0f;
};

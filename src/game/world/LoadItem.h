// LoadItem: one step of a game start's loading queue: units of work, a done test and four status texts.
#pragma once

#include <cstdint>
#include <string>

class RMApp;

/*
 The loading scene works a queue of these: first every item's Init (an item answering false is
 asked again), then, once a frame, Step on the front item followed by IsDone; a done item leaves
 the queue. The kinds differ in what one unit of work is. Step writes the step's progress (0 to 1)
 and answers 1; the texts are shown while the item is at the front. Errors are VX5Exception and
 end the step. Main thread only.
*/
class LoadItem
{
public:
    explicit LoadItem(RMApp* application) : m_application(application) {}
    LoadItem(const LoadItem&) = delete;
    LoadItem& operator=(const LoadItem&) = delete;
    virtual ~LoadItem() = default;

    // True when the item is ready for its steps; the base is always ready.
    virtual bool Init() { return true; }
    // One unit of work; writes the progress (0 to 1) and answers 1.
    virtual int32_t Step(float* progress) = 0;
    // Steps until the item is done: 1 at once when it is done, 0 as soon as a step answers
    // anything but 1.
    virtual int32_t Run(float* progress);
    virtual bool IsDone() = 0;
    virtual std::wstring GetTitle() const { return std::wstring(); }
    virtual std::wstring GetDetail() const { return std::wstring(); }
    virtual std::wstring GetStatus() const { return std::wstring(); }
    virtual std::wstring GetProgressText() const { return std::wstring(); }

    RMApp* GetApplication() const { return m_application; }
    uint32_t GetWorkCounter() const { return m_workCounter; }

    // The game string of that name (table "RM"); the name itself when the table lacks it, so that
    // a missing text shows in the log but never stops a game start.
    static std::wstring GameString(const char* name);

protected:
    RMApp* m_application;
    // The kinds use it as their position.
    uint32_t m_workCounter = 0;
};

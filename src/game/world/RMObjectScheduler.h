// RMObjectScheduler: spreads the periodic updates of one class of world objects over frames in six priority bins.
#pragma once

#include "game/world/RMRecordPrefetch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>

class RMApp;
class RMGameTime;

// The clock of the running game that the bins read; raises VX5Exception when the application has
// no running game.
const RMGameTime& RMObjectSchedulerClock(const RMApp* owner);
double RMObjectSchedulerRealSeconds(const RMGameTime& time);
float RMObjectSchedulerFrameTime(const RMGameTime& time);

/*
 Every scheduled object sits in one of six bins, one per update priority level 0 to 5 (level 0 is
 updated most often). A bin works in passes: in each pass it updates every object once, a share of
 them per frame. A frame bin finishes a pass over a fixed number of frames, a time bin over a fixed
 span of the game time's real seconds; a count bin takes a fixed number a frame in rotation. Objects
 that have become defunct are dropped during the pass and handed to the delete callback, which
 then owns them; entries whose object has left the game's list are dropped with an error.

 T must offer GetID, GetSecondsStamp, StampUpdateTime and Update of its world-object base, and
 IsDefunct. A bin holds tracked iterators to the objects' entries in the game's list of their kind,
 so it never reaches an object whose entry is gone. The scheduler owns its bins. The bins read the
 game time of the owner's running game. Main thread only.
*/
template <class T> class RMObjectScheduler
{
public:
    static constexpr int32_t LevelCount = 6;
    // "All remaining entries" as an update count.
    static constexpr uint32_t AllRemaining = std::numeric_limits<uint32_t>::max();

    using Handle = VX5PtrListIterTypes::tracked_iterator<T>;
    using DeleteCallback = void (*)(RMApp* owner, T* object);

    // One priority level's entries, the cursor of its current pass and the pass's start and count.
    class RMObjectBin
    {
    public:
        RMObjectBin(RMApp* owner, RMObjectScheduler* scheduler, int32_t level)
            : m_owner(owner), m_scheduler(scheduler), m_level(level)
        {
        }
        RMObjectBin(const RMObjectBin&) = delete;
        RMObjectBin& operator=(const RMObjectBin&) = delete;
        virtual ~RMObjectBin() = default;

        // How many entries this frame takes; AllRemaining means every remaining one.
        virtual uint32_t GetUpdateCount() const = 0;

        // One frame of the bin: takes up to GetUpdateCount entries from the cursor on, then starts
        // the next pass when the cursor has reached the end.
        virtual void Update()
        {
            const uint32_t count = GetUpdateCount();
            uint32_t taken = 0;
            while (taken < count && m_cursor != m_entries.end())
            {
                T* object = m_cursor->handle.Get();
                if (object == nullptr)
                {
                    m_index.erase(m_cursor->id);
                    m_cursor = m_entries.erase(m_cursor);
                    VX5_THROW(VX5Exception, L"Error updating scheduler objects. Object not valid.");
                }
                if (object->IsDefunct())
                {
                    const DeleteCallback callback = m_scheduler->GetDeleteCallback();
                    if (callback == nullptr)
                        VX5_THROW(VX5Exception, L"Error deleting scheduler object. Delete callback not defined.");
                    // Out of the bin before the callback takes the object.
                    m_index.erase(m_cursor->id);
                    m_cursor = m_entries.erase(m_cursor);
                    callback(m_owner, object);
                }
                else
                {
                    // Past the object first: its update may take it out of this bin.
                    ++m_cursor;
                    // The next object's record comes in while this one updates.
                    if (m_cursor != m_entries.end())
                        RMPrefetchRecord(m_cursor->handle.Get());
                    object->Update();
                    object->StampUpdateTime();
                }
                ++m_processed;
                ++taken;
            }
            if (m_cursor == m_entries.end())
                Reset();
        }
        // Empties the bin and starts a new pass.
        virtual void Clear()
        {
            m_index.clear();
            m_entries.clear();
            Reset();
        }
        // Drops every entry without starting a pass (the clock is not read, so this also works
        // while the game goes); the next update starts the next pass.
        void DropAll()
        {
            m_index.clear();
            m_entries.clear();
            m_cursor = m_entries.end();
            m_processed = 0;
        }
        // Starts a new pass: the cursor at the first entry, nothing processed, the pass starting now.
        virtual void Reset()
        {
            m_cursor = m_entries.begin();
            m_processed = 0;
            m_passStart = RMObjectSchedulerRealSeconds(RMObjectSchedulerClock(m_owner));
        }

        // Adds the object the handle leads to: behind the cursor when it was updated in the current
        // pass (it waits for the next), else at the end, so that this pass still updates it.
        void Add(const Handle& handle)
        {
            const T* object = handle.Get();
            if (object == nullptr)
                VX5_THROW(VX5Exception, L"Error adding object to scheduler bin. Object not valid.");
            const uint32_t id = object->GetID();
            if (m_index.find(id) != m_index.end())
                VX5_THROW(VX5Exception,
                          VX5FormatWString(L"Error adding object to scheduler bin. ID already taken (%d).", id));
            const auto position = m_passStart > object->GetSecondsStamp()
                                      ? m_entries.insert(m_entries.end(), Entry{handle, id})
                                      : m_entries.insert(m_entries.begin(), Entry{handle, id});
            m_index.emplace(id, position);
        }
        // Removes the object of that id; an id not in the bin is no error.
        void Remove(uint32_t id)
        {
            const auto found = m_index.find(id);
            if (found == m_index.end())
                return;
            if (found->second == m_entries.end())
                VX5_THROW(VX5Exception,
                          L"Error removing object from scheduler bin. Object iterator in index is not valid.");
            if (m_cursor == found->second)
                ++m_cursor;
            m_entries.erase(found->second);
            m_index.erase(found);
        }

        int32_t GetLevel() const { return m_level; }
        uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
        uint32_t GetProcessed() const { return m_processed; }
        double GetPassStart() const { return m_passStart; }
        bool Contains(uint32_t id) const { return m_index.find(id) != m_index.end(); }
        // The id of the entry at the cursor, or 0 when the pass is at its end.
        uint32_t GetCursorID() const { return m_cursor != m_entries.end() ? m_cursor->id : 0; }

    protected:
        RMApp* GetOwner() const { return m_owner; }

    private:
        struct Entry
        {
            Handle handle;
            // The object's id when it was added, so that an entry whose object is gone still
            // leaves the index.
            uint32_t id;
        };

        RMApp* m_owner;
        RMObjectScheduler* m_scheduler;
        int32_t m_level;
        std::list<Entry> m_entries;
        std::map<uint32_t, typename std::list<Entry>::iterator> m_index;
        typename std::list<Entry>::iterator m_cursor = m_entries.end();
        double m_passStart = 0.0;
        uint32_t m_processed = 0;
    };

    // A bin that finishes a pass over a number of frames; because a pass that ends resets the
    // frame count within its frame, a bin of F frames finishes a pass every F - 1 frames (every
    // frame for 1).
    class RMObjectFrameBin : public RMObjectBin
    {
    public:
        RMObjectFrameBin(RMApp* owner, RMObjectScheduler* scheduler, int32_t level, uint32_t frames)
            : RMObjectBin(owner, scheduler, level), m_frames(frames)
        {
        }

        uint32_t GetUpdateCount() const override
        {
            if (m_currentFrame + 1 >= m_frames)
                return AllRemaining;
            // Unsigned on purpose: entries dropped since the pass began make it wrap, and then
            // every remaining entry goes in this frame.
            return (this->GetEntryCount() - this->GetProcessed()) / (m_frames - m_currentFrame);
        }
        void Update() override
        {
            RMObjectBin::Update();
            m_currentFrame = std::min(m_currentFrame + 1, m_frames - 1);
        }
        void Reset() override
        {
            RMObjectBin::Reset();
            m_currentFrame = 0;
        }

        uint32_t GetCurrentFrame() const { return m_currentFrame; }

    private:
        uint32_t m_frames;
        uint32_t m_currentFrame = 0;
    };

    // A bin that finishes a pass over a span of real seconds, spreading the remaining entries
    // evenly over the time left in the pass.
    class RMObjectTimeBin : public RMObjectBin
    {
    public:
        RMObjectTimeBin(RMApp* owner, RMObjectScheduler* scheduler, int32_t level, float span)
            : RMObjectBin(owner, scheduler, level), m_span(span)
        {
        }

        uint32_t GetUpdateCount() const override
        {
            const RMGameTime& time = RMObjectSchedulerClock(this->GetOwner());
            const double now = RMObjectSchedulerRealSeconds(time);
            const float frame = static_cast<float>(RMObjectSchedulerFrameTime(time) / 1000.0);
            const double elapsed = now - this->GetPassStart();
            if (m_span <= elapsed + frame)
                return AllRemaining;
            const uint32_t remaining = this->GetEntryCount() - this->GetProcessed();
            const float left = static_cast<float>(m_span + this->GetPassStart() - now);
            const float share = static_cast<float>((static_cast<double>(remaining) * frame) / left);
            return static_cast<uint32_t>(std::ceil(share));
        }

    private:
        float m_span;
    };

    // A bin that takes a fixed number of entries a frame in rotation: when a pass ends within a
    // frame, the next pass begins at once with what is left of the count, so that every frame
    // takes the count (every entry once at most when there are fewer).
    class RMObjectCountBin : public RMObjectBin
    {
    public:
        RMObjectCountBin(RMApp* owner, RMObjectScheduler* scheduler, int32_t level, uint32_t count)
            : RMObjectBin(owner, scheduler, level), m_count(count)
        {
        }

        uint32_t GetUpdateCount() const override { return m_taking; }
        void Update() override
        {
            uint32_t left = std::min(m_count, this->GetEntryCount());
            // A bin whose cursor stands at the end (as a new one does) begins its pass first, so
            // that no frame goes by empty.
            if (left > 0 && this->GetCursorID() == 0)
                this->Reset();
            // Two rounds at most: the rest of this pass, then the start of the next.
            for (uint32_t round = 0; round < 2 && left > 0; ++round)
            {
                const uint32_t processed = this->GetProcessed();
                const uint32_t remaining = this->GetEntryCount() - processed;
                m_taking = left;
                RMObjectBin::Update();
                const uint32_t taken = this->GetProcessed() == 0 ? std::min(remaining, left)
                                                                 : this->GetProcessed() - processed;
                left -= std::min(taken, left);
            }
            m_taking = 0;
        }

    private:
        uint32_t m_count;
        uint32_t m_taking = 0;
    };

    RMObjectScheduler(RMApp* owner, DeleteCallback callback) : m_owner(owner), m_deleteCallback(callback) {}
    RMObjectScheduler(const RMObjectScheduler&) = delete;
    RMObjectScheduler& operator=(const RMObjectScheduler&) = delete;

    // Installs a frame bin of that many frames per pass on the level.
    void SetBin(int32_t level, uint32_t frames)
    {
        CheckFreeLevel(level);
        m_bins[level] = std::make_unique<RMObjectFrameBin>(m_owner, this, level, frames);
    }
    // Installs a time bin with a pass of that many seconds on the level.
    void SetBin(int32_t level, float span)
    {
        CheckFreeLevel(level);
        m_bins[level] = std::make_unique<RMObjectTimeBin>(m_owner, this, level, span);
    }
    // Installs a count bin that takes that many entries a frame on the level.
    void SetCountBin(int32_t level, uint32_t count)
    {
        CheckFreeLevel(level);
        m_bins[level] = std::make_unique<RMObjectCountBin>(m_owner, this, level, count);
    }
    void Add(int32_t level, const Handle& handle)
    {
        if (level < 0 || level >= LevelCount)
            VX5_THROW(VX5Exception, VX5FormatWString(L"Cannot add object to scheduler bin. Invalid priotity level (%d).",
                                                     level));
        if (!m_bins[level])
            VX5_THROW(VX5Exception,
                      VX5FormatWString(L"Cannot add object to scheduler bin. Priotity bin not defined (%d).", level));
        m_bins[level]->Add(handle);
    }
    void Remove(int32_t level, uint32_t id)
    {
        if (level < 0 || level >= LevelCount)
            VX5_THROW(VX5Exception,
                      VX5FormatWString(L"Cannot remove object from scheduler bin. Invalid priotity level (%d).", level));
        if (!m_bins[level])
            VX5_THROW(VX5Exception, VX5FormatWString(
                                        L"Cannot remove object from scheduler bin. Priotity bin not defined (%d).", level));
        m_bins[level]->Remove(id);
    }
    // Empties every installed bin; the bins stay installed.
    void Clear()
    {
        for (const std::unique_ptr<RMObjectBin>& bin : m_bins)
            if (bin)
                bin->DropAll();
    }
    // One frame: the installed bins of levels 0 to 5 in ascending order.
    void Update()
    {
        for (const std::unique_ptr<RMObjectBin>& bin : m_bins)
            if (bin)
                bin->Update();
    }

    // The bin of the level, or null (also for a level outside 0 to 5).
    RMObjectBin* GetBin(int32_t level) const
    {
        return level >= 0 && level < LevelCount ? m_bins[level].get() : nullptr;
    }
    RMApp* GetOwner() const { return m_owner; }
    DeleteCallback GetDeleteCallback() const { return m_deleteCallback; }
    // Appends one line "<name>: <entries> (<processed this pass>)" per installed bin, levels 0 to 5
    // in order, for the debug information text; the sixth level has no name.
    void DescribeBins(std::string& out) const
    {
        static constexpr const char* Names[LevelCount] = {"Realtime", "Highest", "High", "Medium", "Low", ""};
        for (int32_t level = 0; level < LevelCount; ++level)
            if (m_bins[level])
                out += VX5FormatString("%s: %d (%d)\n", Names[level], static_cast<int>(m_bins[level]->GetEntryCount()),
                                       static_cast<int>(m_bins[level]->GetProcessed()));
    }

private:
    void CheckFreeLevel(int32_t level) const
    {
        if (level < 0 || level >= LevelCount)
            VX5_THROW(VX5Exception,
                      VX5FormatWString(L"Error setting scheduler bin. Invalid priotity level (%d).", level));
        if (m_bins[level])
            VX5_THROW(VX5Exception, L"Bin already defined.");
    }

    RMApp* m_owner;
    std::array<std::unique_ptr<RMObjectBin>, LevelCount> m_bins;
    DeleteCallback m_deleteCallback;
};

// RMPathFinder: the time-sliced path finder, as far as the running game needs it.
#pragma once

#include "vx5/2d/VX5PathSegment.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>

class RMApp;

// A path search between two points, shared by reference count: the path finder and each user
// hold one reference, and releasing the last one destroys the request with its result. Until the
// path finder is built nothing searches: whoever makes a request fills in its outcome, the failed
// flag or the result chain.
class RMPathRequest
{
public:
    RMPathRequest(const VX5Vector& start, const VX5Vector& end) : m_start(start), m_end(end) {}
    RMPathRequest(const RMPathRequest&) = delete;
    RMPathRequest& operator=(const RMPathRequest&) = delete;

    // Made with one reference, held by the caller.
    static RMPathRequest* Create(const VX5Vector& start, const VX5Vector& end) { return new RMPathRequest(start, end); }
    void AddReference() { ++m_references; }
    // Gives one reference back; the last one destroys the request.
    void Release()
    {
        if (--m_references == 0)
            delete this;
    }
    uint32_t GetReferenceCount() const { return m_references; }

    const VX5Vector& GetStart() const { return m_start; }
    const VX5Vector& GetEnd() const { return m_end; }
    bool HasFailed() const { return m_failed; }
    void SetFailed(bool failed) { m_failed = failed; }
    // The path found, a chain of segments; null until found.
    const VX5PathSegment* GetResult() const { return m_result.get(); }
    void SetResult(std::unique_ptr<VX5PathSegment> chain) { m_result = std::move(chain); }

private:
    ~RMPathRequest() = default;

    VX5Vector m_start;
    VX5Vector m_end;
    bool m_failed = false;
    std::unique_ptr<VX5PathSegment> m_result;
    uint32_t m_references = 1;
};

// Stands in for the path finder until path finding is built: created by the game's loading with
// the application and owned by the game; it finds no paths yet.
class RMPathFinder
{
public:
    explicit RMPathFinder(RMApp* application) : m_application(application) {}
    RMPathFinder(const RMPathFinder&) = delete;
    RMPathFinder& operator=(const RMPathFinder&) = delete;

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};

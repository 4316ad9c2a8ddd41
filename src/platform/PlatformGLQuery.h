// PlatformGLQuery: an event query of the OpenGL device: a fence in the command stream.
#pragma once

#include "platform/PlatformGraphicsQuery.h"

#include <memory>

// Issue places a fence after the commands given so far (replacing an earlier one); GetData polls
// it without waiting. Nothing issued yet counts as passed. The fence goes with the query while the
// context lives.
class PlatformGLQuery final : public PlatformGraphicsQuery
{
public:
    explicit PlatformGLQuery(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
    ~PlatformGLQuery() override;

    PlatformResult Issue() override;
    PlatformResult GetData(bool flush) override;

private:
    void Forget();

    std::shared_ptr<bool> m_alive;
    void* m_fence = nullptr;
};

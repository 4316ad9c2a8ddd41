// VX5LogDeferred: the stream attached to its deferred line buffer.
#include "vx5/Core/VX5LogDeferred.h"

#include <utility>

VX5LogDeferred::VX5LogDeferred(std::wostream* const* target, std::wstring prefix)
    : std::wostream(nullptr), m_buffer(target, std::move(prefix))
{
    // The buffer is a member, so it exists only now; attaching it also clears the stream's state.
    rdbuf(&m_buffer);
}

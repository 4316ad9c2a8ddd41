// VX5LogConsole: the stream attached to its console line buffer.
#include "vx5/Core/VX5LogConsole.h"

VX5LogConsole::VX5LogConsole(VX5App* application) : std::wostream(nullptr), m_buffer(application)
{
    // The buffer is a member, so it exists only now; attaching it also clears the stream's state.
    rdbuf(&m_buffer);
}

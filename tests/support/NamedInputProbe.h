// NamedInputProbe: fires a named input through an application's input manager, as a key bound to the name would.
#pragma once

#include "platform/PlatformVirtualKeys.h"
#include "vx5/VX5InputBinding.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class VX5App;

/*
 Binds a key of its own to the name (one that the application's other bindings leave alone; two
 probes of one application need two keys). Press and Release put the cursor at the screen point
 and hand the key's press or release to the input manager, which walks the window tree and
 activates one of the callbacks registered under the name. While a press is handed on, a callback
 without window of the probe's own waits under the name behind every other one, so that Press can
 tell whether another callback took the press; it is unregistered again before Press answers, so
 the registrations a test counts are the test's own. The name has static lifetime.
*/
class NamedInputProbe
{
public:
    NamedInputProbe(VX5App& application, const char* name, uint32_t virtualKey = PlatformVK_F24);
    NamedInputProbe(const NamedInputProbe&) = delete;
    NamedInputProbe& operator=(const NamedInputProbe&) = delete;

    // True when the press went to a callback other than the probe's own.
    bool Press(const VX5Vector& cursor);
    void Release(const VX5Vector& cursor);
    // Press, then Release at the same point; answers Press's answer.
    bool Stroke(const VX5Vector& cursor);

private:
    void Hand(const VX5Vector& cursor, bool pressed);

    VX5App& m_application;
    const char* m_name;
    VX5InputButton m_key;
};

// NamedInputProbe: the probe's binding, its waiting callback and the key's press and release.
#include "support/NamedInputProbe.h"

#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/VX5InputManager.h"

// Keeps one key bound under the name and sends that key's events through Hand, which both Press
// and Release use. Press finds its answer by elimination, from a flag that its own temporary
// callback sets.
NamedInputProbe::NamedInputProbe(VX5App& application, const char* name, uint32_t virtualKey)
    : m_application(application), m_name(name)
{
    m_key.device = VX5InputKeyboardId();
    m_key.code = virtualKey;
    m_key.codeIsVirtualKey = 1;
    VX5InputCallbackBinding binding;
    binding.buttons.insert(m_key);
    m_application.GetInputManager().AddBinding(m_name, binding);
}

bool NamedInputProbe::Press(const VX5Vector& cursor)
{
    bool reached = false;
    VX5InputCallbackSpec last;
    last.onBegin = [&reached](const auto&, auto&)
    {
        reached = true;
        return true;
    };
    VX5InputCallbackHandle handle;
    handle.Bind(m_application.GetInputManager(), m_name, last);
    Hand(cursor, true);
    // The callback holds a reference to the local flag, so it must be unregistered before this
    // function returns.
    handle.Release();
    return !reached;
}

void NamedInputProbe::Release(const VX5Vector& cursor)
{
    Hand(cursor, false);
}

bool NamedInputProbe::Stroke(const VX5Vector& cursor)
{
    // The answer is kept first, so the release goes out whether or not the press was taken.
    const bool taken = Press(cursor);
    Release(cursor);
    return taken;
}

void NamedInputProbe::Hand(const VX5Vector& cursor, bool pressed)
{
    // The cursor is placed first, so the button event is handled at this point and not at the
    // previous one.
    m_application.GetCursorManager().SetCursorPosition(cursor);
    m_application.GetInputManager().ButtonEvent(m_key, pressed);
}

// VX5InputManager: the dispatch of button and axis events along the window walk to the connections.
#include "vx5/VX5InputManager.h"

#include "vx5/GUI/VX5GUIInputWalk.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5InputConnection.h"

#include <algorithm>

namespace
{
// Pending presses are stored under this form, so a press is found there whichever form the event
// has.
VX5InputButton SingleForm(VX5InputButton button)
{
    button.isDouble = false;
    return button;
}

// Looking up this form finds the bindings that ask for a double press of the button.
VX5InputButton DoubleForm(VX5InputButton button)
{
    button.isDouble = true;
    return button;
}

// The axis a button stands for when it drives an axis.
VX5InputAxis AxisForm(const VX5InputButton& button)
{
    // The result serves as a lookup key, so an axis driven by a key or button has to be registered
    // with the same kind, the code in Data1 and the positive direction.
    VX5InputAxis axis;
    axis.device = button.device;
    axis.kind = button.codeIsVirtualKey != 0 ? VX5InputAxis::ByKey : VX5InputAxis::ByButton;
    axis.id.Data1 = button.code;
    axis.positive = true;
    return axis;
}

// A binding's button matches an event's: the same button, and a double press only for a double
// button.
bool Matches(const VX5InputButton& binding, const VX5InputButton& event)
{
    // The test is not symmetric. A double button in the binding also matches a single event, which
    // lets a plain release find the press of a double binding; a single button in the binding does
    // not match a double event.
    return binding.device == event.device && binding.code == event.code &&
           binding.codeIsVirtualKey == event.codeIsVirtualKey && !(event.isDouble && !binding.isDouble);
}

bool SameButton(const VX5InputButton& a, const VX5InputButton& b)
{
    // Two buttons are the same when neither sorts before the other, so operator< alone decides.
    return !(a < b) && !(b < a);
}

bool HasMatch(const VX5InputCallbackBinding& binding, const VX5InputButton& button)
{
    return std::any_of(binding.buttons.begin(), binding.buttons.end(),
                       [&button](const VX5InputButton& own) { return Matches(own, button); });
}

bool HasDoubleButton(const VX5InputCallbackBinding& binding)
{
    return std::any_of(binding.buttons.begin(), binding.buttons.end(),
                       [](const VX5InputButton& button) { return button.isDouble; });
}

// a covers b: a lasts at least as long and every button of b is matched by one of a.
bool Covers(const VX5InputCallbackBinding& a, const VX5InputCallbackBinding& b)
{
    // With equal sustain, a binding of Ctrl and S covers one of S, but not the other way round. A
    // binding without buttons is covered by any that lasts at least as long, as all_of is true for
    // an empty range.
    if (a.sustain < b.sustain)
        return false;
    return std::all_of(b.buttons.begin(), b.buttons.end(),
                       [&a](const VX5InputButton& button) { return HasMatch(a, button); });
}

bool IsBefore(uint32_t a, uint32_t b)
{
    // The signed difference keeps the order right when the millisecond counter wraps: for a =
    // 0xFFFFFFF0 and b = 0x10 it is -32, so a is before b. This holds while the two times are less
    // than 2^31 apart.
    return static_cast<int32_t>(a - b) < 0;
}
} // namespace

std::vector<std::pair<uintptr_t, VX5WindowIteratorPhase>> VX5InputManager::WalkPositions() const
{
    // The positions are taken before anything is called, so that callbacks may change the tree.
    std::vector<std::pair<uintptr_t, VX5WindowIteratorPhase>> positions;
    VX5RootWindow* root = m_application != nullptr ? m_application->GetRootWindow() : nullptr;
    if (root == nullptr)
    {
        // Without a root window there is one position, owner 0, so connections indexed under 0
        // still get their input.
        positions.emplace_back(0, VX5WindowIteratorPhase::Unclaimed);
        return positions;
    }
    const VX5Vector cursor = m_application->GetCursorManager().GetCursorPosition();
    VX5GUIInputWalk::Walk(*root, cursor,
                          [&positions](VX5EntityGUIWindow* window, VX5WindowIteratorPhase phase)
                          {
                              if (phase != VX5WindowIteratorPhase::End)
                                  positions.emplace_back(VX5InputOwnerId(window), phase);
                              return false;
                          });
    return positions;
}

// Decides whether a connection is considered at a position of the walk. Under the cursor only
// those that follow the cursor count, and a connection without a filter is accepted.
bool VX5InputManager::TakesPart(const ConnectionPtr& connection, VX5WindowIteratorPhase phase)
{
    if (connection->removed)
        return false;
    if (phase == VX5WindowIteratorPhase::UnderCursor && !connection->spec.followsCursor)
        return false;
    return !connection->spec.filter || connection->spec.filter(connection->binding, connection->spec, phase);
}

std::vector<VX5InputManager::ConnectionPtr>
VX5InputManager::ButtonCandidates(uintptr_t owner, VX5WindowIteratorPhase phase, const VX5InputButton& button) const
{
    std::vector<ConnectionPtr> candidates;
    const auto index = m_windowIndex.find(owner);
    if (index == m_windowIndex.end())
        return candidates;
    // The connections are copied out first and filtered afterwards, because TakesPart calls the
    // filter and a filter that changed the index would upset this iteration.
    for (auto [entry, end] = index->second.buttons.equal_range(button); entry != end; ++entry)
        candidates.push_back(entry->second);
    std::erase_if(candidates, [phase](const ConnectionPtr& connection) { return !TakesPart(connection, phase); });
    return candidates;
}

std::vector<VX5InputManager::ConnectionPtr>
VX5InputManager::AxisCandidates(uintptr_t owner, VX5WindowIteratorPhase phase, const VX5InputAxis& axis) const
{
    std::vector<ConnectionPtr> candidates;
    const auto index = m_windowIndex.find(owner);
    if (index == m_windowIndex.end())
        return candidates;
    for (auto [entry, end] = index->second.axes.equal_range(axis); entry != end; ++entry)
        candidates.push_back(entry->second);
    std::erase_if(candidates, [phase](const ConnectionPtr& connection) { return !TakesPart(connection, phase); });
    return candidates;
}

// Tells whether the button drives an axis at this window and, if so, marks that axis as held.
// Callers then skip the window's button bindings, so one press does not serve as both there.
bool VX5InputManager::HoldsButtonAxis(uintptr_t owner, const VX5InputButton& button)
{
    const auto index = m_windowIndex.find(owner);
    if (index == m_windowIndex.end())
        return false;
    const VX5InputAxis axis = AxisForm(button);
    for (auto [entry, end] = index->second.axes.equal_range(axis); entry != end; ++entry)
    {
        const Connection& connection = *entry->second;
        // An axis that belongs to a binding with buttons counts only while that binding is active.
        if (connection.binding.buttons.empty() || connection.spec.active)
        {
            // AxisReleased ignores an axis that has no entry here, so this mark is what lets the
            // release take effect.
            m_heldAxes[axis] = 1.0f;
            return true;
        }
    }
    return false;
}

// Entry point for a raw press or release. It decides whether a press is single or double, and
// whether it goes on to ButtonDown at once or waits in m_pendingPresses until UpdatePresses
// delivers it.
void VX5InputManager::ButtonEvent(const VX5InputButton& button, bool pressed)
{
    const VX5InputButton single = SingleForm(button);
    if (!pressed)
    {
        AxisReleased(AxisForm(button));
        const auto pending = m_pendingPresses.find(single);
        const bool hadPending = pending != m_pendingPresses.end();
        // The release is noted so that UpdatePresses can deliver the button-up after the delayed
        // button-down.
        if (hadPending)
            pending->second.released = true;
        // While the press itself is still held back, its release must not go ahead of it.
        if (!(m_waitForDoubleClick && hadPending))
            ButtonUp(button);
        return;
    }
    // The button counts as down already, so this press came without a release in between: the
    // earlier press is released before the new one is handled.
    if (m_pressedButtons.count(button) != 0)
    {
        if (const uint64_t press = FindPressMatching(button, false); press != 0)
            Release(press);
    }
    // A first press is still waiting, so this one is the second half of a double press.
    if (m_pendingPresses.count(single) != 0)
    {
        ButtonDown(DoubleForm(button));
        return;
    }
    bool recorded = false;
    for (const auto& [owner, phase] : WalkPositions())
    {
        if (HoldsButtonAxis(owner, button))
            continue;
        for (const ConnectionPtr& connection : ButtonCandidates(owner, phase, DoubleForm(button)))
        {
            // A double press is worth waiting for only if it could complete a binding now, that
            // is, if the binding's other buttons are already down.
            const bool othersDown =
                std::all_of(connection->binding.buttons.begin(), connection->binding.buttons.end(),
                            [this, &button](const VX5InputButton& own)
                            { return SameButton(own, DoubleForm(button)) || m_pressedButtons.count(own) != 0; });
            if (othersDown)
                recorded = true;
        }
        if (recorded)
            break;
    }
    if (recorded)
        m_pendingPresses[single] = PendingPress{m_now, false};
    // Without waiting, the single press is delivered at once and still stays recorded, so a second
    // press in time is recognised as double.
    if (!(recorded && m_waitForDoubleClick))
        ButtonDown(button);
}

// Chooses one connection among the candidates of all walk positions and starts a press for it, at
// once or after a delay. The delay leaves time for a more specific binding to be completed.
// afterDoubleWait says that the time for a double press has already run out.
void VX5InputManager::ButtonDown(const VX5InputButton& button, bool afterDoubleWait)
{
    // The pair is used up, so a third quick press counts as a first one again.
    if (button.isDouble)
        m_pendingPresses.erase(SingleForm(button));
    ConnectionPtr best;
    uint32_t delay = 0;
    bool waitsForDouble = false;
    // The button has to be in the set before the candidates are examined, since the held test
    // below looks there for every button of a binding, this one included.
    m_pressedButtons.insert(button);

    // While a begun press already uses this button, no candidate counts as held; best then stays
    // empty and nothing new starts. The comparison relies on the order in which the states are
    // declared.
    const bool newButtonActive = std::any_of(m_activePresses.begin(), m_activePresses.end(),
                                             [&button](const auto& entry)
                                             {
                                                 const ActivePress& press = entry.second;
                                                 return press.state >= ActivePress::Active &&
                                                        HasMatch(press.connection->binding, button);
                                             });
    // Called for the candidates in walk order. Only a held candidate can become best; one that is
    // not held can only put off the start.
    auto choose = [&](const ConnectionPtr& candidate, bool held)
    {
        const VX5InputCallbackBinding& binding = candidate->binding;
        if (!best)
        {
            if (held)
            {
                best = candidate;
                return;
            }
            // An incomplete candidate met before there is a best leaves its delay for the one
            // chosen later. With a press delay of 50 and a sustain of 0 that is 50 ms; with a
            // double button the double-click time takes the place of the 50.
            const bool isDouble = HasDoubleButton(binding);
            delay = (isDouble ? m_doubleClickTime.GetMilliseconds() : m_pressDelay) + binding.sustain;
            waitsForDouble = waitsForDouble || isDouble;
            return;
        }
        // Only a more specific binding may change the choice. An equal one is passed over, so the
        // window that comes earlier in the walk keeps the input.
        if (!Covers(binding, best->binding) || binding == best->binding)
            return;
        // Covers has already ruled out a shorter sustain, so this means an equal one: with Ctrl
        // and S down, Ctrl+S replaces S, and the delay collected for S is dropped.
        if (held && binding.sustain <= best->binding.sustain)
        {
            best = candidate;
            delay = 0;
            waitsForDouble = false;
            return;
        }
        const bool newDouble = std::any_of(binding.buttons.begin(), binding.buttons.end(),
                                           [&best](const VX5InputButton& own)
                                           { return own.isDouble && best->binding.buttons.count(own) == 0; });
        // The candidate is incomplete or has to be held for longer, so best waits to see whether
        // it comes about. With a press delay of 50 and a sustain of 500 the wait is 550 ms, and
        // the longest wait counts.
        const uint32_t wait = (newDouble ? m_doubleClickTime.GetMilliseconds() : m_pressDelay) + binding.sustain;
        waitsForDouble = waitsForDouble || newDouble;
        delay = std::max(delay, wait);
    };

    for (const auto& [owner, phase] : WalkPositions())
    {
        if (HoldsButtonAxis(owner, button))
            continue;
        for (const ConnectionPtr& candidate : ButtonCandidates(owner, phase, button))
        {
            const bool held = !newButtonActive && std::all_of(candidate->binding.buttons.begin(),
                                                              candidate->binding.buttons.end(),
                                                              [this](const VX5InputButton& own)
                                                              { return m_pressedButtons.count(own) != 0; });
            choose(candidate, held);
        }
        // A single press may be the first half of a double one, so these candidates are passed as
        // not held and only add delay. After the double wait that chance is gone, and considering
        // them would start the wait again.
        if (!button.isDouble && !afterDoubleWait)
            for (const ConnectionPtr& candidate : ButtonCandidates(owner, phase, DoubleForm(button)))
                choose(candidate, false);
    }
    if (!best)
        return;

    // A less specific activation that was still waiting gives way.
    for (auto press = m_activePresses.begin(); press != m_activePresses.end(); ++press)
    {
        // Only a press that has not begun can be dropped without a callback. The loop has to stop
        // after the erase, which invalidates the iterator.
        if (press->second.state <= ActivePress::Waiting && press->second.connection != best &&
            Covers(best->binding, press->second.connection->binding))
        {
            m_activePresses.erase(press);
            break;
        }
    }
    auto [entry, created] = m_activePresses.try_emplace(best->order);
    // The connection already has a press. This also keeps a sustained binding that has ended from
    // starting again until its button is released.
    if (!created)
        return;
    entry->second.connection = best;
    entry->second.time = m_now;
    if (delay == 0)
    {
        Activate(best->order);
        return;
    }
    // For a waiting press the time is the moment it falls due: 1000 with a delay of 300 becomes
    // 1300.
    entry->second.time = m_now + delay;
    entry->second.waitsForDouble = waitsForDouble;
    entry->second.state = ActivePress::Waiting;
}

// Begins a press: onBegin is asked first, and only its consent makes the press active. Without an
// onBegin the press begins regardless; after a refusal the entry keeps the state it had.
void VX5InputManager::Activate(uint64_t order)
{
    auto entry = m_activePresses.find(order);
    if (entry == m_activePresses.end())
        return;
    // The pointer is copied because the callback may erase the entry it comes from.
    const ConnectionPtr connection = entry->second.connection;
    if (connection->spec.onBegin && !connection->spec.onBegin(connection->binding, connection->spec))
        return;
    // The callback may have removed the press or its connection.
    entry = m_activePresses.find(order);
    if (entry == m_activePresses.end() || connection->removed)
        return;
    entry->second.state = ActivePress::Active;
    connection->spec.active = true;
    // The first halves recorded for these buttons are spent, so the next press of one of them is
    // not taken as the second half of a double press.
    for (const VX5InputButton& button : connection->binding.buttons)
        m_pendingPresses.erase(SingleForm(button));
    // A press let go while it waited has to end right after it begins. A sustained binding has by
    // now been held long enough and also ends here, leaving an Ended entry behind.
    if (entry->second.released || connection->binding.sustain > 0)
        Release(order);
}

// Handles the end of a press according to how far it has come. Activate also calls it for a press
// that is already released, so the two may call each other, but the Active state set in between
// leads to the default case and stops the exchange.
void VX5InputManager::Release(uint64_t order)
{
    const auto entry = m_activePresses.find(order);
    if (entry == m_activePresses.end())
        return;
    ActivePress& press = entry->second;
    const uint32_t sustain = press.connection->binding.sustain;
    switch (press.state)
    {
    case ActivePress::Waiting:
        // A press released before its time still begins and ends, unless it waits for a double press.
        press.released = true;
        // A press that waits for a double press only keeps the mark; once it is due, UpdatePresses
        // activates it and Activate then releases it.
        if (!press.waitsForDouble)
            Activate(order);
        return;
    case ActivePress::New:
        // Never begun: it has nothing to end.
        m_activePresses.erase(entry);
        return;
    // onEnd has already been called by End, so only the entry is left to remove.
    case ActivePress::Ended:
        m_activePresses.erase(entry);
        return;
    default:
        if (sustain == 0)
        {
            // The entry is erased before onEnd runs, so the callback finds the press gone. The
            // connection is copied first because press refers into the erased entry.
            const ConnectionPtr connection = press.connection;
            m_activePresses.erase(entry);
            connection->spec.active = false;
            if (connection->spec.onEnd && !connection->removed)
                connection->spec.onEnd(connection->binding, connection->spec);
            return;
        }
        End(order);
        return;
    }
}

// Ends a sustained press but keeps its entry as Ended. ButtonDown finds it there and does not
// start the binding again; the next Release removes it.
void VX5InputManager::End(uint64_t order)
{
    const auto entry = m_activePresses.find(order);
    if (entry == m_activePresses.end())
        return;
    entry->second.state = ActivePress::Ended;
    const ConnectionPtr connection = entry->second.connection;
    connection->spec.active = false;
    if (connection->spec.onEnd && !connection->removed)
        connection->spec.onEnd(connection->binding, connection->spec);
}

uint64_t VX5InputManager::FindPressMatching(const VX5InputButton& button, bool onlyActive) const
{
    for (const auto& [order, press] : m_activePresses)
    {
        if (onlyActive && press.state != ActivePress::Active)
            continue;
        if (HasMatch(press.connection->binding, button))
            return order;
    }
    // Zero stands for no press, so a connection must not have 0 as its order.
    return 0;
}

void VX5InputManager::ButtonUp(const VX5InputButton& button)
{
    if (const uint64_t press = FindPressMatching(button, false); press != 0)
        Release(press);
    // A double press was entered in its double form while the release may arrive in the single
    // form, so both are removed.
    m_pressedButtons.erase(SingleForm(button));
    m_pressedButtons.erase(DoubleForm(button));
}

// Lets time pass for the waiting presses: first those recorded as a possible first half of a
// double press, then the activations that have fallen due. It relies on m_now being up to date.
void VX5InputManager::UpdatePresses()
{
    std::vector<std::pair<VX5InputButton, bool>> expired;
    for (auto pending = m_pendingPresses.begin(); pending != m_pendingPresses.end();)
    {
        // The unsigned difference alone would be wrong for a time later than m_now: 990 - 1000
        // gives 4294967286, which exceeds any usual double-click time. IsBefore excludes that
        // case.
        if (m_now - pending->second.time >= m_doubleClickTime.GetMilliseconds() &&
            !IsBefore(m_now, pending->second.time))
        {
            expired.emplace_back(pending->first, pending->second.released);
            pending = m_pendingPresses.erase(pending);
        }
        else
        {
            ++pending;
        }
    }
    // Without waiting for double presses the press was delivered when it happened: its expiry
    // must not deliver it a second time.
    if (m_waitForDoubleClick)
    {
        for (const auto& [button, released] : expired)
        {
            // The expired entries were taken out of the map beforehand, because ButtonDown and
            // Activate may change it. Passing true keeps the press from waiting for a double press
            // a second time.
            ButtonDown(button, true);
            if (released)
                ButtonUp(button);
        }
    }
    std::vector<uint64_t> due;
    for (const auto& [order, press] : m_activePresses)
        if (press.state == ActivePress::Waiting && !IsBefore(m_now, press.time))
            due.push_back(order);
    for (const uint64_t order : due)
    {
        // An earlier activation in this loop may have run a callback that removed this press or
        // moved it on, so it is looked up again.
        const auto entry = m_activePresses.find(order);
        if (entry != m_activePresses.end() && entry->second.state == ActivePress::Waiting)
            Activate(order);
    }
}

// Begins a waiting press before its time once the cursor has moved far enough, so that a drag need
// not sit out the delay. With a threshold of 4, movements of 3 and then 2 add up to 5 and begin
// it.
void VX5InputManager::NotifyCursorMoved(float amount, float threshold)
{
    std::vector<uint64_t> due;
    for (auto& [order, press] : m_activePresses)
    {
        if (press.state != ActivePress::Waiting || !press.connection->spec.followsCursor)
            continue;
        press.cursorTravel += amount;
        if (std::fabs(press.cursorTravel) > threshold)
            due.push_back(order);
    }
    for (const uint64_t order : due)
        Activate(order);
}

// Offers an axis value to the windows in walk order. At each window the active bindings with
// buttons come first; those without buttons get the value only if none of the former took it.
void VX5InputManager::AxisEvent(const VX5InputAxis& axis, float value, bool continuing)
{
    for (const auto& [owner, phase] : WalkPositions())
    {
        bool handled = false;
        std::vector<ConnectionPtr> collected;
        for (const ConnectionPtr& connection : AxisCandidates(owner, phase, axis))
        {
            if (connection->binding.buttons.empty())
            {
                collected.push_back(connection);
                continue;
            }
            if (!connection->spec.active || connection->removed)
                continue;
            // The sensitivity belongs to the binding's own entry, not to the event's axis, so the
            // entry is looked up. A value of 0.5 with a sensitivity of 2 arrives as 1.
            const VX5InputAxis& entry = *connection->binding.axes.find(axis);
            if (connection->spec.onAxis)
                connection->spec.onAxis(connection->binding, connection->spec, entry, value * entry.sensitivity);
            handled = true;
        }
        if (handled)
            return;
        bool result = false;
        for (const ConnectionPtr& connection : collected)
        {
            if (connection->removed)
                continue;
            VX5InputCallbackSpec& spec = connection->spec;
            // A continuing input begins once and is kept in m_activePresses until AxisReleased
            // ends it. Any other input is complete in itself: begin, value and end follow one
            // another in the same event.
            if (continuing)
            {
                result = true;
                if (m_activePresses.count(connection->order) == 0)
                {
                    result = !spec.onBegin || spec.onBegin(connection->binding, spec);
                    if (result && !connection->removed)
                        m_activePresses[connection->order].connection = connection;
                }
            }
            else
            {
                result = !spec.onBegin || spec.onBegin(connection->binding, spec);
            }
            if (result && spec.onAxis && !connection->removed)
            {
                const VX5InputAxis& entry = *connection->binding.axes.find(axis);
                spec.onAxis(connection->binding, spec, entry, value * entry.sensitivity);
            }
            if (!continuing && spec.onEnd && !connection->removed)
                spec.onEnd(connection->binding, spec);
        }
        if (result)
            return;
    }
}

// Ends what a held axis has kept going. An axis not marked as held is ignored, so ButtonEvent can
// call this for each button release.
void VX5InputManager::AxisReleased(const VX5InputAxis& axis)
{
    if (m_heldAxes.count(axis) == 0)
        return;
    std::vector<uint64_t> ending;
    for (const auto& [order, press] : m_activePresses)
    {
        const VX5InputCallbackBinding& binding = press.connection->binding;
        if (binding.buttons.empty() && binding.axes.count(axis) != 0)
            ending.push_back(order);
    }
    // The mark has to go before the loop, or the test for other held axes would still count this
    // one.
    m_heldAxes.erase(axis);
    for (const uint64_t order : ending)
    {
        const auto entry = m_activePresses.find(order);
        if (entry == m_activePresses.end())
            continue;
        const ConnectionPtr connection = entry->second.connection;
        if (connection->spec.onAxis)
            connection->spec.onAxis(connection->binding, connection->spec, *connection->binding.axes.find(axis), 0.0f);
        // A binding with several axes goes on while another of them is held. With two keys down,
        // letting go of the first sends only the value 0; onEnd follows when the second is
        // released.
        const bool othersHeld =
            std::any_of(connection->binding.axes.begin(), connection->binding.axes.end(),
                        [this](const VX5InputAxis& own) { return m_heldAxes.count(own) != 0; });
        if (othersHeld || connection->removed)
            continue;
        m_activePresses.erase(order);
        if (connection->spec.onEnd)
            connection->spec.onEnd(connection->binding, connection->spec);
    }
}

// Ends the active presses with their callbacks and drops the rest. A press still waiting has not
// begun, so it disappears without onBegin or onEnd.
void VX5InputManager::ReleaseAll()
{
    m_pressedButtons.clear();
    std::vector<uint64_t> active;
    for (const auto& [order, press] : m_activePresses)
        if (press.state == ActivePress::Active)
            active.push_back(order);
    for (const uint64_t order : active)
        Release(order);
    m_activePresses.clear();
    m_heldAxes.clear();
}

// The orders are collected first because Release erases entries from the map. A press that is
// still waiting, and not for a double press, begins and ends here as on a normal release.
void VX5InputManager::ReleaseBindingsNamed(const std::string& name)
{
    std::vector<uint64_t> named;
    for (const auto& [order, press] : m_activePresses)
        if (press.connection->name == name)
            named.push_back(order);
    for (const uint64_t order : named)
        Release(order);
}

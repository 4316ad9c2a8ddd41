// FakeScriptHost: the fake window tree's operations and message boxes.
#include "support/FakeScriptHost.h"

namespace
{
// Script operations look names up in maps the test fills, answer false or an error value for
// unknown names, and change plain fields the test can read back. A message box handle and the tree
// share one state object, so a test can set its result, mark it and call Update, which runs the
// closed callback and retires the box. A handle destroyed while its box is open clears the
// callback, so a later Update has nothing left to call.
class FakeMessageBox : public VX5ScriptMessageBox
{
public:
    explicit FakeMessageBox(std::shared_ptr<FakeMessageBoxState> state) : m_state(std::move(state)) {}
    ~FakeMessageBox() override
    {
        // A box that Update already retired keeps deleted false, which lets a test tell a handle
        // dropped early from one dropped after closing.
        if (!m_state->gone)
        {
            m_state->deleted = true;
            m_state->gone = true;
            m_state->closed = nullptr;
        }
    }

    MsgBox GetResult() const override { return m_state->result; }
    void MarkForDestruction() override { m_state->markedForDestruction = true; }
    void SetClosedCallback(std::function<void()> closed) override { m_state->closed = std::move(closed); }

private:
    std::shared_ptr<FakeMessageBoxState> m_state;
};
} // namespace

void FakeScriptWindows::Update()
{
    // erase answers the iterator after the removed entry, so the walk never advances from an
    // invalid one.
    for (auto it = windows.begin(); it != windows.end();)
        it = it->second.markedForDestruction ? windows.erase(it) : std::next(it);
    for (const auto& box : boxes)
    {
        // Retired boxes stay in the list for the test to inspect; skipping them keeps a later
        // Update from calling closed again.
        if (box->gone || !box->markedForDestruction)
            continue;
        if (box->closed)
            box->closed();
        box->gone = true;
    }
}

bool FakeScriptWindows::MarkWindowForDestruction(const std::string& name)
{
    const auto found = windows.find(name);
    if (found == windows.end())
        return false;
    found->second.markedForDestruction = true;
    return true;
}

bool FakeScriptWindows::SetWindowVisible(const std::string& name, bool show)
{
    const auto found = windows.find(name);
    if (found == windows.end())
        return false;
    found->second.visible = show;
    return true;
}

bool FakeScriptWindows::SetWindowAnimationPlaying(const std::string& name, bool play)
{
    const auto found = windows.find(name);
    if (found == windows.end())
        return false;
    found->second.animationPlaying = play;
    return true;
}

FakeScriptWindows::AddWindowResult FakeScriptWindows::AddWindow(const std::string& type,
                                                                const std::string& parent, bool setFocus)
{
    // The parent is checked before the type, so a request with both unknown answers NoParent; an
    // empty parent skips this check.
    if (!parent.empty() && windows.count(parent) == 0)
        return AddWindowResult::NoParent;
    if (windowTypes.count(type) == 0)
        return AddWindowResult::NoWindowType;
    // Only the request is recorded: windows gains no entry, so HasWindow answers as before.
    added.push_back({type, parent, setFocus});
    return AddWindowResult::Added;
}

bool FakeScriptWindows::SetPageText(const std::string& name, const std::wstring& markedUpText)
{
    const auto found = pages.find(name);
    if (found == pages.end())
        return false;
    found->second = markedUpText;
    return true;
}

std::unique_ptr<VX5ScriptMessageBox>
FakeScriptWindows::ShowMessageBox(const std::wstring& message, const std::wstring& text, MsgBox buttons)
{
    if (!canOpenBoxes)
        return nullptr;
    auto state = std::make_shared<FakeMessageBoxState>();
    state->message = message;
    state->text = text;
    state->buttons = buttons;
    boxes.push_back(state);
    return std::make_unique<FakeMessageBox>(state);
}

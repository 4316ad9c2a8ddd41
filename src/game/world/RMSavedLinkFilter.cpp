// RMSavedLinkFilter: the walk over the elements and the three tests.
#include "game/world/RMSavedLinkFilter.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/VX5GamePath.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

// Tests the attributes of an element, starting with the one passed in, and then descends depth
// first into its child elements. Filter gathers the refused names, Refusal supplies the reason and
// Report logs it. An element with nothing refused is left as it stands; otherwise its content is
// replaced by a filtered copy before the descent.
void RMSavedLinkFilter::Filter(VX5XMLTree& element)
{
    std::vector<std::wstring> refused;
    for (const auto& [key, value] : element.GetAttributes())
    {
        const std::wstring name(key);
        const std::wstring reason = Refusal(name, *value->GetText());
        if (reason.empty())
            continue;
        // Names are only collected here, so the attributes stay unchanged while the loop iterates
        // over them.
        refused.push_back(name);
        Report(L"Saved link dropped: " + reason);
    }
    if (!refused.empty())
    {
        // The element again without those attributes; its children come along as they are.
        VX5XMLTree kept(element.GetName().c_str());
        for (const auto& [key, value] : element.GetAttributes())
            if (std::find(refused.begin(), refused.end(), std::wstring(key)) == refused.end())
                kept.SetAttribute(std::wstring(key), value->Clone());
        for (const VX5XMLElement* child : element.GetChildren())
            kept.AddChild(child->Clone());
        element.Assign(kept);
    }
    // The children are fetched again after a rebuild, so the recursion works on those the element
    // now holds.
    for (VX5XMLElement* child : element.GetChildren())
        if (VX5XMLTree* tree = child->AsTree())
            Filter(*tree);
}

// An empty result means the attribute stays, which is also the answer for a name other than the
// three compared here; the comparison is case-sensitive.
std::wstring RMSavedLinkFilter::Refusal(const std::wstring& name, const std::wstring& text) const
{
    if (name == L"script")
    {
        RMApp* application = m_game.GetApp();
        if (application == nullptr)
            return std::wstring();
        const std::wstring command = application->GetScriptManager().FindRefusedCommand(text);
        return command.empty() ? std::wstring() : VX5ScriptManager::RefusedCommandText(command);
    }
    if (name == L"scriptfile")
        return VX5IsGamePath(text) ? std::wstring() : L"the script file '" + text + L"' is not a game path.";
    if (name == L"gotopos")
    {
        // A text that does not parse throws and a position outside the world yields null; both end
        // at the same refusal.
        try
        {
            const VX5Vector position = VX5VectorFromString(VX5ToNarrow(text));
            if (m_game.GetCellAt(position) != nullptr)
                return std::wstring();
        }
        catch (const std::exception&)
        {
            // Refused below as a position that does not read.
        }
        return L"the position '" + text + L"' is not in the world.";
    }
    return std::wstring();
}

void RMSavedLinkFilter::Report(const std::wstring& line) const
{
    if (RMApp* application = m_game.GetApp())
        application->GetScriptManager().GetConsoleLog() << line << std::endl;
}

// RMScriptCommandSetLevels: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetLevels.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/types/VX5LexicalCast.h"

#include <algorithm>

namespace
{
// ReadParams adds this to a read error's message; the leading line feed puts it on a line of its
// own. Errors raised in Execute go out without it.
const std::wstring Syntax =
    L"\nSetLevels [ID|Tag|Blank for Selected] [Initiative] [Logistics] [Heroics] [Engineering]";
} // namespace

// Takes a signed value so that a negative one ends at 0: -3 gives 0 and 9 gives 4. Converted to
// unsigned before the clamp, -3 would be a huge number and end at the top level.
uint32_t RMScriptCommandSetLevels::ClampLevel(int32_t value)
{
    return static_cast<uint32_t>(std::clamp(value, 0, static_cast<int32_t>(RMBrigade::TopSkillLevel)));
}

uint32_t RMScriptCommandSetLevels::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    size_t first = 0;
    RMBrigade* brigade = FindBrigade(*game, first);
    if (brigade == nullptr)
        VX5_THROW(VX5ScriptException, "Brigade not found.");
    // Every value is read before any is stored, so that a bad one changes nothing.
    std::array<uint32_t, RMBrigade::SkillCount> levels{};
    // With a tag or id, first is 1 and the values are texts 1 to 4; for the selected brigade it is
    // 0 and they are texts 0 to 3. A value left out is an empty text, which fails the cast here.
    for (size_t skill = 0; skill < RMBrigade::SkillCount; ++skill)
        levels[skill] = ClampLevel(VX5LexicalCast<int32_t>(m_arguments[first + skill]));
    brigade->skillLevels = levels;
    brigade->UpdateGeneralSkills();
    return Done;
}

RMBrigade* RMScriptCommandSetLevels::FindBrigade(const RMGame& game, size_t& firstValue) const
{
    const std::wstring& text = m_arguments.front();
    if (text.empty())
        VX5_THROW(VX5ScriptException, "Missing Parameters.");
    firstValue = 1;
    // The letter test comes before the cast, since a tag is no number and would raise there.
    if (RMScriptNamesTagByLetter(text))
        return game.FindBrigadeByTag(text);
    const auto number = VX5LexicalCast<uint32_t>(text);
    // "250 1 2 3 4" names brigade 250, while "3 1 0 4" starts with initiative 3. A brigade whose
    // id is 100 or less can therefore be reached only by tag or by selection.
    if (number > LargestSkillForm)
        return game.FindBrigadeById(number);
    firstValue = 0;
    // The cast gives null when nothing is selected, and Execute turns that into its error.
    return dynamic_cast<RMBrigade*>(game.GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
}

void RMScriptCommandSetLevels::ReadParams(SerializerKeyList& list)
{
    try
    {
        ReadTokens(list);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5ScriptException, error.GetMessage() + Syntax);
    }
}

void RMScriptCommandSetLevels::ReadTokens(SerializerKeyList& list)
{
    // The empty default lets a short line through here; whether enough values were given shows
    // only in Execute.
    for (std::wstring& argument : m_arguments)
        VX5ReadCommandParam(list, argument, std::wstring());
}

void RMScriptCommandSetLevels::AppendParams(std::wstring& line)
{
    // Trailing empty texts are left out, as a line that leaves them out reads them.
    size_t count = m_arguments.size();
    // Only the tail is cut: an empty text before a filled one is still written, so the later ones
    // keep their positions.
    while (count > 0 && m_arguments[count - 1].empty())
        --count;
    for (size_t index = 0; index < count; ++index)
        VX5AppendCommandParam(line, m_arguments[index]);
}

// RMEntityCommand: the text of a command's error in the texts that show the command.
#include "game/objects/RMEntityCommand.h"

#include "game/app/RMApp.h"
#include "game/objects/RMStringFields.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"
#include "vx5/types/VX5MacroString.h"

#include <initializer_list>
#include <string>

namespace
{
constexpr uint32_t NoError = 0;
constexpr uint32_t OutOfBounds = 2;
// The forms decide which field of the error's string is tried first. Any other value goes straight
// to "TITLE".
constexpr uint32_t TooltipForm = 1;
constexpr uint32_t CaptionForm = 2;
const std::wstring ErrorArgument = L"%ERROR%";
} // namespace

// Each way out sets %ERROR% exactly once, to a field or to no string, so the caller need not set
// it beforehand.
void RMEntityCommand::SetErrorArgument(VX5MacroString& text, uint32_t form) const
{
    const auto noString = [&text]
    { text.SetStringArgument(ErrorArgument, VX5MacroString::None, VX5MacroString::None); };
    if (m_error == NoError)
        return noString();
    // The boundary message replaces the code's own text here. Without a game, a message or its
    // "ERRMSG" field the argument becomes none, with no fall back to the error table, and the form
    // plays no part.
    if (m_error == OutOfBounds)
    {
        const auto* application = dynamic_cast<const RMApp*>(GetType()->GetApplication());
        const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
        const uint32_t message = game != nullptr ? game->GetBoundaryMessage() : 0;
        uint32_t field = 0;
        if (message == 0 ||
            !RMFindStringField(VX5Language::FindTable(VX5LanguageGameTable), message, "ERRMSG", field))
            return noString();
        text.SetStringArgument(ErrorArgument, field, VX5LanguageGameTable);
        return;
    }
    const uint32_t string = GetErrorTextIndex(static_cast<int32_t>(m_error));
    if (string == 0)
        return noString();
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t field = 0;
    // A successful lookup leaves the index in field. In form 1 a string with "TITLE" but no
    // "TOOLTIP" fails here and takes "TITLE" in the next test.
    const bool special = (form == TooltipForm && RMFindStringField(strings, string, "TOOLTIP", field)) ||
                         (form == CaptionForm && RMFindStringField(strings, string, "ERRMSG", field));
    if (!special && !RMFindStringField(strings, string, "TITLE", field))
        return noString();
    text.SetStringArgument(ErrorArgument, field, VX5LanguageGameTable);
}

uint32_t RMEntityCommand::FindErrorLogText(const RMGame* game, uint32_t error)
{
    // Unlike SetErrorArgument, error 2 without a boundary message falls back to the table's text.
    // A message that lacks "TOOLTIP" still gives 0, as the table is then not asked.
    const uint32_t boundary = error == OutOfBounds && game != nullptr ? game->GetBoundaryMessage() : 0;
    const uint32_t string = boundary != 0 ? boundary : GetErrorTextIndex(static_cast<int32_t>(error));
    uint32_t field = 0;
    if (string == 0 || !RMFindStringField(VX5Language::FindTable(VX5LanguageGameTable), string, "TOOLTIP", field))
        return 0;
    return field;
}

// PlatformSDLMessageBox: building SDL's box from a request, and the text fallback.
#include "platform/PlatformSDLMessageBox.h"

#include <SDL.h>

namespace
{
// Turns a message box request into SDL's button and box structures, waits in SDL for a button, and
// maps the pressed id back to an answer. The numeric value of an answer serves as its button id,
// so the way back is a cast. When SDL reports failure, the request goes unchanged to the headless
// box, whose answer becomes the result.
Uint32 IconFlags(PlatformMessageBoxIcon icon)
{
    switch (icon)
    {
    case PlatformMessageBoxIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case PlatformMessageBoxIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case PlatformMessageBoxIcon::Information:
    case PlatformMessageBoxIcon::Question:
        return SDL_MESSAGEBOX_INFORMATION;
    case PlatformMessageBoxIcon::None:
        break;
    }
    return 0;
}
} // namespace

// The writer is copied into m_fallbackWriter before the parameter is moved into m_fallback.
// Members are initialised in declaration order, so m_fallbackWriter must stay declared first in
// the class, or it would copy a moved-from writer.
PlatformSDLMessageBox::PlatformSDLMessageBox(PlatformTextWriter fallbackWriter)
    : m_fallbackWriter(fallbackWriter), m_fallback(std::move(fallbackWriter))
{
}

PlatformMessageBoxAnswer PlatformSDLMessageBox::Show(const PlatformMessageBoxRequest& request)
{
    const int32_t count = request.buttons == PlatformMessageBoxButtons::Ok ? 1 : 2;
    const PlatformMessageBoxAnswer defaultAnswer =
        PlatformMessageBoxButtonAnswer(request.buttons, request.defaultButton);
    const PlatformMessageBoxAnswer closeAnswer = PlatformMessageBoxCloseAnswer(request.buttons);
    SDL_MessageBoxButtonData buttons[2] = {};
    for (int32_t i = 0; i < count; ++i)
    {
        const PlatformMessageBoxAnswer answer = PlatformMessageBoxButtonAnswer(request.buttons, i);
        buttons[i].buttonid = static_cast<int>(answer);
        buttons[i].text = PlatformMessageBoxAnswerName(answer);
        if (answer == defaultAnswer)
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // One button may be both the default and the close answer; it then carries both flags.
        if (answer == closeAnswer)
            buttons[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    SDL_MessageBoxData data = {};
    data.flags = IconFlags(request.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = nullptr;
    data.title = request.title.c_str();
    data.message = request.text.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
    {
        if (m_fallbackWriter)
            m_fallbackWriter(std::string("(The message box could not be shown: ") + SDL_GetError() + ")\n");
        return m_fallback.Show(request);
    }
    // An id that matches none of the shown buttons, such as the initial -1 when the box was
    // dismissed without one, counts as closing the box.
    for (int32_t i = 0; i < count; ++i)
        if (buttons[i].buttonid == pressed)
            return static_cast<PlatformMessageBoxAnswer>(pressed);
    return closeAnswer;
}

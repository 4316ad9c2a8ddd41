// PlatformHeadlessMessageBox: the text of a box and its scripted or default answer.
#include "platform/PlatformHeadlessMessageBox.h"

#include <stdexcept>

namespace
{
const char* ButtonsText(PlatformMessageBoxButtons buttons)
{
    switch (buttons)
    {
    case PlatformMessageBoxButtons::Ok:
        return "OK";
    case PlatformMessageBoxButtons::YesNo:
        return "Yes, No";
    case PlatformMessageBoxButtons::RetryCancel:
        return "Retry, Cancel";
    }
    return "?";
}

bool IsButtonOf(PlatformMessageBoxButtons buttons, PlatformMessageBoxAnswer answer)
{
    return PlatformMessageBoxButtonAnswer(buttons, 0) == answer ||
           PlatformMessageBoxButtonAnswer(buttons, 1) == answer;
}
} // namespace

PlatformHeadlessMessageBox::PlatformHeadlessMessageBox(PlatformTextWriter writer)
    : m_writer(std::move(writer))
{
}

PlatformMessageBoxAnswer PlatformHeadlessMessageBox::Show(const PlatformMessageBoxRequest& request)
{
    PlatformMessageBoxAnswer answer = PlatformMessageBoxButtonAnswer(request.buttons, request.defaultButton);
    if (!m_script.empty())
    {
        const PlatformMessageBoxAnswer scripted = m_script.front();
        if (!IsButtonOf(request.buttons, scripted))
            throw std::logic_error(std::string("The scripted answer ") +
                                   PlatformMessageBoxAnswerName(scripted) + " is not a button of the box \"" +
                                   request.title + "\" (" + ButtonsText(request.buttons) + ").");
        m_script.pop_front();
        answer = scripted;
    }
    m_shown.push_back(ShownBox{request, answer});
    if (m_writer)
        m_writer(Describe(request, answer));
    return answer;
}

std::string PlatformHeadlessMessageBox::Describe(const PlatformMessageBoxRequest& request,
                                                 PlatformMessageBoxAnswer answer)
{
    std::string text = "--- message box \"" + request.title + "\" (" +
                       PlatformMessageBoxIconName(request.icon) + ") ---\n" + request.text;
    if (text.empty() || text.back() != '\n')
        text += '\n';
    text += std::string("--- buttons: ") + ButtonsText(request.buttons) +
            "; answered: " + PlatformMessageBoxAnswerName(answer) + " ---\n";
    return text;
}

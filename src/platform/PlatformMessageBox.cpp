// PlatformMessageBox: the answers of button sets and the two common boxes.
#include "platform/PlatformMessageBox.h"

// Turns button positions into answers, gives answers and icons readable names, and builds the two
// common boxes on top of Show. The position table here is also the source of the answer for a box
// closed without a button. Both helper boxes fill in a request and leave the displaying and
// waiting to the derived class's Show.
PlatformMessageBoxAnswer PlatformMessageBoxButtonAnswer(PlatformMessageBoxButtons buttons, int32_t position)
{
    switch (buttons)
    {
    case PlatformMessageBoxButtons::Ok:
        return PlatformMessageBoxAnswer::Ok;
    case PlatformMessageBoxButtons::YesNo:
        return position == 0 ? PlatformMessageBoxAnswer::Yes : PlatformMessageBoxAnswer::No;
    case PlatformMessageBoxButtons::RetryCancel:
        return position == 0 ? PlatformMessageBoxAnswer::Retry : PlatformMessageBoxAnswer::Cancel;
    }
    return PlatformMessageBoxAnswer::Ok;
}

PlatformMessageBoxAnswer PlatformMessageBoxCloseAnswer(PlatformMessageBoxButtons buttons)
{
    // Position 1 is the last button of the two-button sets, giving No or Cancel, and the Ok set
    // ignores the position. A set with a third button would need another position here.
    return PlatformMessageBoxButtonAnswer(buttons, 1);
}

const char* PlatformMessageBoxAnswerName(PlatformMessageBoxAnswer answer)
{
    switch (answer)
    {
    case PlatformMessageBoxAnswer::Ok:
        return "OK";
    case PlatformMessageBoxAnswer::Cancel:
        return "Cancel";
    case PlatformMessageBoxAnswer::Retry:
        return "Retry";
    case PlatformMessageBoxAnswer::Yes:
        return "Yes";
    case PlatformMessageBoxAnswer::No:
        return "No";
    }
    return "?";
}

const char* PlatformMessageBoxIconName(PlatformMessageBoxIcon icon)
{
    switch (icon)
    {
    case PlatformMessageBoxIcon::None:
        return "none";
    case PlatformMessageBoxIcon::Error:
        return "error";
    case PlatformMessageBoxIcon::Warning:
        return "warning";
    case PlatformMessageBoxIcon::Information:
        return "information";
    case PlatformMessageBoxIcon::Question:
        return "question";
    }
    return "?";
}

void PlatformMessageBox::ShowOk(const std::string& title, const std::string& text,
                                PlatformMessageBoxIcon icon)
{
    PlatformMessageBoxRequest request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = PlatformMessageBoxButtons::Ok;
    // The answer is dropped, since a lone button leaves nothing to choose.
    Show(request);
}

bool PlatformMessageBox::AskYesNo(const std::string& title, const std::string& text,
                                  PlatformMessageBoxIcon icon, bool defaultNo)
{
    PlatformMessageBoxRequest request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = PlatformMessageBoxButtons::YesNo;
    request.defaultButton = defaultNo ? 1 : 0;
    // Every answer but Yes counts as a refusal, including the No that stands for closing the box.
    return Show(request) == PlatformMessageBoxAnswer::Yes;
}

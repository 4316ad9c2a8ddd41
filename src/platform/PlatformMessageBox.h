// PlatformMessageBox: modal boxes that tell the player something or ask a yes/no or retry/cancel question.
#pragma once

#include <cstdint>
#include <string>

enum class PlatformMessageBoxIcon
{
    None,
    Error,
    Warning,
    Information,
    Question,
};

enum class PlatformMessageBoxButtons
{
    Ok,
    YesNo,
    RetryCancel,
};

// The button that answered a box, numbered as the answers of message boxes are numbered.
enum class PlatformMessageBoxAnswer : int32_t
{
    Ok = 1,
    Cancel = 2,
    Retry = 4,
    Yes = 6,
    No = 7,
};

// One box: caption and text in UTF-8, the icon, the buttons and which of them (0 the first, 1 the
// second) Enter presses. The buttons read in the order their set names them (Yes before No).
// Closing a box without pressing a button answers its last button (No, Cancel) or Ok.
struct PlatformMessageBoxRequest
{
    std::string title;
    std::string text;
    PlatformMessageBoxIcon icon = PlatformMessageBoxIcon::None;
    PlatformMessageBoxButtons buttons = PlatformMessageBoxButtons::Ok;
    int32_t defaultButton = 0;
};

// The answer of the button at a position of a set (0 or 1); the last button for other positions.
PlatformMessageBoxAnswer PlatformMessageBoxButtonAnswer(PlatformMessageBoxButtons buttons, int32_t position);
// The answer that closing the box without a button gives.
PlatformMessageBoxAnswer PlatformMessageBoxCloseAnswer(PlatformMessageBoxButtons buttons);
// Readable names ("Yes", "error"), for logs and the headless text.
const char* PlatformMessageBoxAnswerName(PlatformMessageBoxAnswer answer);
const char* PlatformMessageBoxIconName(PlatformMessageBoxIcon icon);

// Shows boxes without an owner window and waits for the answer. The real service draws them on
// the display; the headless one writes them as text and answers from a script. Boxes are shown
// from the main thread, one at a time.
class PlatformMessageBox
{
public:
    virtual ~PlatformMessageBox() = default;

    // Shows the box and answers the button that closed it.
    virtual PlatformMessageBoxAnswer Show(const PlatformMessageBoxRequest& request) = 0;

    // An OK box.
    void ShowOk(const std::string& title, const std::string& text, PlatformMessageBoxIcon icon);
    // A yes/no box; true when the answer is Yes. With defaultNo, Enter presses No.
    bool AskYesNo(const std::string& title, const std::string& text, PlatformMessageBoxIcon icon,
                  bool defaultNo = false);
};

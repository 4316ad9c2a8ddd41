// VX5EntityGUIMessageBox: a dialog that shows a message and a row of answer links, and reports the answer.
#pragma once

#include "vx5/GUI/MsgBox.h"
#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5GUIDialog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class VX5EntityGUIButton;

/*
 Opened by a window's ShowMessageBox from the type "messagebox" of the class "guimessagebox":
 its page layout "Message" shows the message, its page layout "Buttons" a copy of the engine's
 button bar (string 32 of the table "VX5": links of ids "yes", "no", "ok", "cancel", "next") with
 the buttons not asked for hidden, an optional button "CloseButton" shown with the Close flag,
 and its "Title" child the title. The Modal flag makes it modal; with an odd number of the six
 button flags it binds "DefaultButton", which answers OK when OK is among them and 0 otherwise.

 An answer is the flag of the button chosen (OK 1, Cancel 2, Yes 4, No 8, Next 16, Close 128);
 the callback registered for it runs. With CloseOnAnswer the box marks itself for destruction
 once it has an answer; the definition's closing buttons close it as any scene's do.
*/
class VX5EntityGUIMessageBox : public VX5GUIDialog
{
public:
    static constexpr uint32_t NoAnswer = 0;
    static constexpr uint32_t CloseAnswer = 128;
    static constexpr const char* DefaultButtonCallbackName = "DefaultButton";

    explicit VX5EntityGUIMessageBox(VX5EntityGUIMessageBoxType* type);
    ~VX5EntityGUIMessageBox() override;

    void Think(float frameTime) override;
    uint32_t Initialize() override;
    // Keeps the message across the scene's re-layout.
    void Reset() override;

    // Takes the message, title and flags and initializes the box with them; false when that
    // fails.
    bool Open(const std::wstring& message, const std::wstring& title, MsgBox flags);
    void SetCallback(uint32_t answer, std::function<void()> callback);
    void SetDefaultButton(bool okIsDefault);
    // Shows the text in "Message" and lays the box out from its type again.
    void SetMessage(const std::wstring& text);

    uint32_t GetAnswer() const { return m_answer; }
    MsgBox GetFlags() const { return m_flags; }
    const std::wstring& GetMessage() const { return m_message; }
    VX5EntityGUIButton* GetCloseButton() const { return m_closeButton; }
    bool IsDefaultButtonBound() const { return m_defaultButton.IsBound(); }

    // The answers: a link of "Buttons" was clicked, the close button, the "DefaultButton" input.
    void OnButtonLink(const VX5EntityGUIPageLayout::AnchorCallbackStruct& anchor);
    void OnCloseButton();
    void OnDefaultButton();

protected:
    // Takes the message, title and flags that the next Initialize shows, without initializing:
    // for a box that builds its own content in its set-up.
    void SetContent(const std::wstring& message, const std::wstring& title, MsgBox flags);

private:
    void SetAnswer(uint32_t answer);
    void RunCallback(uint32_t answer);
    void WriteMessageText(const std::wstring& text);
    std::wstring ReadMessageText();
    void ApplyTypeLayout();
    void BuildButtons();

    uint32_t m_answer = NoAnswer;
    MsgBox m_flags = MsgBox::None;
    std::wstring m_message;
    VX5EntityGUIButton* m_closeButton = nullptr;
    bool m_defaultIsOK = false;
    VX5InputCallbackHandle m_defaultButton;
    std::map<uint32_t, std::function<void()>> m_callbacks;
};

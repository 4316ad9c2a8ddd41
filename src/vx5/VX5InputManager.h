// VX5InputManager: the application's input: its settings and named bindings, the texts that stand for inputs,
// and the per-frame update.
#pragma once

#include "vx5/Core/VX5MsecTime.h"
#include "vx5/VX5InputBinding.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class VX5App;
class VX5XMLTree;

/*
 A member of the application, constructed with it. The application's think calls Update once per
 frame, after the game thinks and before the cursor and the window tree. At start-up the
 application reads the controls file into it (LoadSettings: the settings and the named bindings)
 and registers the texts that stand for buttons, axes and the double press when bindings are
 described to the player.

 Bindings are kept by name; several may share a name (alternative keys for one action) and are
 never removed. Not here yet: the keyboard, mouse and controller devices, the named callbacks that
 bindings reach and their dispatch, and the descriptions built from the texts; Update so far only
 keeps the time of its frame.
*/
class VX5InputManager
{
public:
    explicit VX5InputManager(VX5App* application) : m_application(application) {}
    VX5InputManager(const VX5InputManager&) = delete;
    VX5InputManager& operator=(const VX5InputManager&) = delete;

    // Reads the devices and dispatches the bindings of this frame (frame time in milliseconds).
    void Update(float frameTime);

    // Reads a controls document (the root's name is not checked): the settings
    // "useDirectInputMouse", "useDirectInputKeyboard", "waitForDoubleClick" and
    // "controllerDeadzone" (the last of each counts), and each "binding" element in order: its
    // "name" attribute, its "button" and "axis" entries and its "sustain". Raises VX5Exception for
    // a key name that converts to no key and for a duplicate binding; the bindings added before
    // stay.
    void LoadSettings(const VX5XMLTree& root);
    // Stores the binding under the name, after the others of that name. Raises "Binding named
    // '<name>' duplicates existing binding in input manager." for an equal binding of that name.
    void AddBinding(const std::string& name, const VX5InputCallbackBinding& binding);
    const std::multimap<std::string, VX5InputCallbackBinding>& GetBindings() const { return m_bindings; }

    // The time within which a second press counts as a double press; 200 milliseconds at first.
    VX5MsecTime GetDoubleClickTime() const { return m_doubleClickTime; }
    void SetDoubleClickTime(VX5MsecTime time) { m_doubleClickTime = time; }
    bool GetUseDirectInputMouse() const { return m_useDirectInputMouse; }
    bool GetUseDirectInputKeyboard() const { return m_useDirectInputKeyboard; }
    bool GetWaitForDoubleClick() const { return m_waitForDoubleClick; }
    float GetControllerDeadzone() const { return m_controllerDeadzone; }

    // The texts that stand for inputs in binding descriptions: per button (its double form finds
    // the text of the single one), per axis direction, per whole set of axes, and for the double
    // press. A text given again replaces the earlier one.
    void SetButtonText(const VX5InputButton& button, const std::wstring& text);
    void SetAxisText(const VX5InputAxis& axis, const std::wstring& text);
    void SetAxesText(const std::set<VX5InputAxis>& axes, const std::wstring& text);
    void SetDoubleText(const std::wstring& text) { m_doubleText = text; }
    // The registered text, or null.
    const std::wstring* FindButtonText(const VX5InputButton& button) const;
    const std::wstring* FindAxisText(const VX5InputAxis& axis) const;
    const std::wstring* FindAxesText(const std::set<VX5InputAxis>& axes) const;
    const std::wstring& GetDoubleText() const { return m_doubleText; }

    VX5App* GetApplication() const { return m_application; }
    // Frames updated so far, the frame time and the stamp of the last one.
    uint32_t GetUpdateCount() const { return m_updateCount; }
    float GetLastFrameTime() const { return m_lastFrameTime; }
    VX5MsecTime GetLastUpdateTime() const { return m_lastUpdateTime; }

private:
    // Buttons keyed without their double flag.
    struct ButtonTextLess
    {
        bool operator()(const VX5InputButton& a, const VX5InputButton& b) const;
    };

    VX5App* m_application;
    uint32_t m_updateCount = 0;
    float m_lastFrameTime = 0.0f;
    VX5MsecTime m_lastUpdateTime;

    VX5MsecTime m_doubleClickTime{200};
    bool m_useDirectInputMouse = false;
    bool m_useDirectInputKeyboard = false;
    bool m_waitForDoubleClick = false;
    float m_controllerDeadzone = 0.05f;
    std::multimap<std::string, VX5InputCallbackBinding> m_bindings;

    std::map<VX5InputButton, std::wstring, ButtonTextLess> m_buttonTexts;
    std::map<VX5InputAxis, std::wstring> m_axisTexts;
    std::map<std::set<VX5InputAxis>, std::wstring> m_axesTexts;
    std::wstring m_doubleText;
};

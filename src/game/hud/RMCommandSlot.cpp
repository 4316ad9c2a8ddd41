// RMCommandSlot: one cell of the command grid: its command, its button, its key and what choosing it does.
#include "game/hud/RMCommandSlot.h"

#include "game/app/RMApp.h"
#include "game/hud/RMCommandRefusal.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/VX5InputCallbackSpec.h"

namespace
{
constexpr int32_t SoundButtonDefault = 0;
} // namespace

RMCommandSlot::RMCommandSlot() = default;

RMCommandSlot::~RMCommandSlot()
{
    // The button is a raw pointer that the slot deletes itself, so the default destruction of
    // members would not be enough.
    DropCommandAndButton();
}

void RMCommandSlot::BindKey(const char* name)
{
    // The name is kept even when there is no application to bind with.
    m_keyName = name;
    RMApp* application = s_gameScene != nullptr ? s_gameScene->GetApplication() : nullptr;
    if (application == nullptr)
        return;
    VX5InputCallbackSpec spec(VX5InputOwnerId(s_gameScene));
    // The callback holds this slot's address, so the slot must not move while the key is bound.
    spec.onEnd = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { Activate(); };
    m_key.Bind(application->GetInputManager(), name, spec);
}

void RMCommandSlot::SetCommand(std::unique_ptr<RMEntityCommand> command)
{
    m_command = std::move(command);
}

void RMCommandSlot::SetButton(VX5EntityGUIButton* button)
{
    m_button = button;
    if (m_button != nullptr)
        m_button->SetOnClick([this](const VX5EntityGUIButton&) { Activate(); });
}

void RMCommandSlot::DropCommandAndButton()
{
    m_command.reset();
    // A window leaves its parent's list when it is deleted.
    delete m_button;
    m_button = nullptr;
}

// Both the button click and the bound key end here, so the two behave alike.
void RMCommandSlot::Activate()
{
    // The visibility test matters for the key, which can be released while the button is hidden.
    if (m_command == nullptr || m_button == nullptr || !m_button->IsVisible() || s_gameScene == nullptr)
        return;
    RMApp* application = s_gameScene->GetApplication();
    // Previews are cleared before the error check, so a refused command removes them too.
    if (RMGame* game = application != nullptr ? application->GetGame() : nullptr)
        game->ClearPreviewList();
    if (m_command->HasError())
    {
        RMExplainRefusedCommand(*s_gameScene, *m_command);
        return;
    }
    RMPlaySceneGUISound(*s_gameScene, SoundButtonDefault);
    // Only a plain pointer is passed; the slot still holds the command.
    s_gameScene->RunSceneCommand(m_command.get());
}

bool RMCommandSlot::ContainsPoint(const VX5Vector& point) const
{
    if (m_button == nullptr || !m_button->IsVisible())
        return false;
    // The button tests points in its own coordinates, so the screen point is converted first.
    return m_button->ContainsPoint(m_button->ScreenToLocal(point));
}

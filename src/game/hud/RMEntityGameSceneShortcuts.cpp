// RMEntityGameScene: the capital and king shortcuts behind the HUD's "SelectCapital" and "SelectKing" buttons
// and their keys.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/settlements/RMCity.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5StringUtils.h"

namespace
{
constexpr uint32_t AllGUI = 0xff;
constexpr uint32_t SoundSmallButton = 1;

// The rules name the capital and the king by their script tags, in whatever letter case the
// scenario's author wrote them; no name finds nothing.
template <class Object, class List> Object* FindTaggedNoCase(List&& list, const std::wstring& tag)
{
    // An object without a script tag would match an empty name, so the search must not start with
    // one.
    if (tag.empty())
        return nullptr;
    // The first match in list order wins when several objects carry the same tag; null entries are
    // passed over.
    for (Object* object : list)
        if (object != nullptr && IsEqualNoCase(object->GetScriptTag(), tag))
            return object;
    return nullptr;
}

// An animated flight that keeps the camera's zoom and angle.
void LookAt(RMEntityGameScene& scene, RMGame& game, const RMCmdObject& object)
{
    VX5Vector position;
    object.GetPosition(position);
    CameraLogic& camera = game.GetStrategyCamera();
    camera.JumpTo(&scene, position, true, camera.GetZoom(), camera.GetAngle());
}

void PlaySmallButton(RMApp* application)
{
    // Without an application or a sound designer the shortcut still works, only silently.
    if (RMSoundDesigner* sounds = application != nullptr ? application->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SoundSmallButton);
}
} // namespace

void RMEntityGameScene::SelectCapitalCity(bool jump)
{
    RMGame* game = Game();
    RMCity* city = game != nullptr ? FindTaggedNoCase<RMCity>(game->GetCities().GetList(), g_campaignFigures.capitalCity) : nullptr;
    const RMCmdObject::Link link = city != nullptr ? city->GetGameListLink() : RMCmdObject::Link();
    // This one test covers a missing game, an unset name and a city not found: each leaves a
    // default link, so game and city can be used freely below.
    if (!link.IsValid())
        return;
    game->Select(RMGame::CmdLinkList{link}, false, false);
    if (jump)
        LookAt(*this, *game, *city);
    // This only requests the refresh; Think calls UpdateGUI once for the bits gathered and then
    // clears the word.
    g_GUIUpdateFlags |= AllGUI;
    PlaySmallButton(m_application);
}

void RMEntityGameScene::SelectKingBrigade(bool jump)
{
    RMGame* game = Game();
    RMBrigade* king = game != nullptr ? FindTaggedNoCase<RMBrigade>(game->GetBrigades(), g_campaignFigures.kingBrigade) : nullptr;
    const RMCmdObject::Link link = king != nullptr ? king->GetGameListLink() : RMCmdObject::Link();
    if (!link.IsValid())
        return;
    game->ClearSelection();
    RMCmdObject* container = king->containerLink.IsValid() ? king->containerLink.Get() : nullptr;
    // A king held inside another brigade can't be picked by himself here, so the brigade holding
    // him is selected. Inside a container of another kind, the king himself is selected.
    if (container != nullptr && container->IsKindOf(KindBrigade))
        game->Select(RMGame::CmdLinkList{container->GetGameListLink()}, false, false);
    else
        game->Select(RMGame::CmdLinkList{link}, false, true);
    g_GUIUpdateFlags |= AllGUI;
    // The flight goes to the container whatever its kind, so the camera target can differ from the
    // selected object.
    if (jump)
        LookAt(*this, *game, container != nullptr ? *container : static_cast<const RMCmdObject&>(*king));
    PlaySmallButton(m_application);
}

// RMBrigadeNotices: a brigade's notices to the player's message log, read from the game's string table and filled with its names and map links.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>

void RMBrigade::PostNotice(uint32_t number, const std::vector<NoticeField>& fields, uint32_t logKind)
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    const uint32_t variant = IsSpecialBrigade() ? NoticeVariantAlternate : NoticeVariantPlain;
    // The game's table knows a notice by the names of its number and its variant.
    const std::string name = VX5FormatString("Num%u::Num%u", number, variant);
    const VX5UTF8String text = VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name);
    std::unique_ptr<VX5XMLTree> message;
    try
    {
        message = std::make_unique<VX5XMLTree>(text, true);
    }
    catch (const VX5Exception& error)
    {
        // The reader's own message names no string; the notice's name says which text is broken.
        VX5_THROW(VX5Exception, L"The notice text " + VX5ToWide(name) + L" is not mark-up: " + error.GetMessage());
    }
    for (const NoticeField& field : fields)
    {
        VX5XMLTree* element = message->FindChildByAttribute(field.id, true);
        if (element == nullptr)
            continue;
        if (field.attribute != nullptr)
            element->SetAttribute(field.attribute, new VX5XMLCData(field.text));
        else
            element->AddChild(new VX5XMLCData(field.text));
    }
    scene->AddLogMessage(std::move(message), logKind, false);
}

bool RMBrigade::HasHomeToSpeakOf() const
{
    const RMCmdObject* place = home.Get();
    if (place == nullptr)
        return false;
    if (GetSubclass() == RMBrigadeType::SubclassEscort)
        return true;
    return place->GetControllingFaction() == GetControllingFaction() && !place->IsKindOf(KindTradeRoute);
}

// RMCity: the city's display name and the news it posts to the message log.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

VX5MacroString& RMCity::GetDisplayName()
{
    // The title is asked for wherever a city is named (debug texts, news, tooltips), also in games
    // whose language tables lack the template: there the title stays empty rather than failing
    // the caller.
    uint32_t title = 0;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryFindIndex("Formatting::CityTitle", title))
    {
        nameText.Reset();
        return nameText;
    }
    nameText.SetString(title, VX5LanguageGameTable);
    nameText.SetArgument(L"%NAME%", name);
    return nameText;
}

std::unique_ptr<VX5XMLTree> RMCity::ReadMessage(const std::string& entry)
{
    const VX5UTF8String text = VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(entry);
    try
    {
        return std::make_unique<VX5XMLTree>(text, true);
    }
    catch (const VX5Exception& error)
    {
        // The reader's own message names no string; the entry's name says which text is broken.
        VX5_THROW(VX5Exception, L"The message text " + VX5ToWide(entry) + L" is not mark-up: " + error.GetMessage());
    }
}

std::unique_ptr<VX5XMLTree> RMCity::CityMessage(const std::string& entry, const std::vector<MessageField>& fields)
{
    std::unique_ptr<VX5XMLTree> message = ReadMessage(entry);
    std::vector<MessageField> all = {{L"city", GetDisplayName().Expand()},
                                     {L"gotoanchor", VX5ToWide(PointToString(anchor)), L"gotopos"}};
    all.insert(all.end(), fields.begin(), fields.end());
    for (const MessageField& field : all)
    {
        // A template without the element leaves the value out.
        VX5XMLTree* element = message->FindChildByAttribute(field.id, true);
        if (element == nullptr)
            continue;
        if (!field.nested.empty())
            element->AddChild(ReadMessage(field.nested).release());
        else if (field.attribute != nullptr)
            element->SetAttribute(field.attribute, new VX5XMLCData(field.text));
        else
            element->AddChild(new VX5XMLCData(field.text));
    }
    return message;
}

void RMCity::PostLogMessage(std::unique_ptr<VX5XMLTree> message, uint32_t kind, bool continued) const
{
    RMGame* game = GetGame();
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
        scene->AddLogMessage(std::move(message), kind, continued);
}

void RMCity::PostCityMessage(const std::string& entry, const std::vector<MessageField>& fields, uint32_t kind)
{
    // Without a game scene the news has nowhere to go, and its texts are not needed.
    const RMGame* game = GetGame();
    if (game != nullptr && game->GetGameScene() != nullptr)
        PostLogMessage(CityMessage(entry, fields), kind, false);
}

RMCity::MessageField RMCity::PopTypeField(bool mercenary)
{
    return {L"poptype", L"", nullptr, mercenary ? "MessageLogPopMercenary" : "MessageLogPopKorthenian"};
}

bool RMCity::IsPlayersCity() const
{
    const RMGame* game = GetGame();
    return game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

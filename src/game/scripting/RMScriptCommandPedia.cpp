// RMScriptCommandPedia: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandPedia.h"

#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

uint32_t RMScriptCommandPedia::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    scene.GetDialogManager().OpenPediaArticle(m_article);
    // The encyclopedia has no page for a name the game's strings lack (the empty name among
    // them); the player is told so on the error caption, and the script goes on.
    uint32_t index = 0;
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryFindIndex(m_article, index))
        scene.GetCaptionManager().ShowErrorCaption(VX5XMLTree(PageNotFound, true));
    return Done;
}

void RMScriptCommandPedia::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_article, std::string());
}

void RMScriptCommandPedia::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_article, std::string());
}

// RMScriptCommandPedia: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandPedia.h"

#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

uint32_t RMScriptCommandPedia::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    // The encyclopedia has no page for a name the game's strings lack; the opener tells the
    // player so on the error caption. The empty name would be its home article, which the
    // command does not name: it is not found either. The script goes on.
    if (m_article.empty())
        scene.GetDialogManager().ShowPageNotFound();
    else
        scene.GetDialogManager().OpenPediaArticle(m_article);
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

// RMScriptCommandLevelUpWindow: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandLevelUpWindow.h"

#include "game/brigades/RMBrigade.h"
#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"

// Resolves the game, its scene and then the brigade by id or tag, and passes the dialog manager a
// link to the brigade instead of the pointer found. The scene is fetched before the brigade, so a
// missing scene raises even when the brigade does not exist either.
uint32_t RMScriptCommandLevelUpWindow::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    // "12" is parsed as an id, while "guard12" is looked up as a tag.
    RMBrigade* brigade = RMScriptNamesIdByDigit(m_brigade) ? game->FindBrigadeById(RMScriptParseObjectId(m_brigade))
                                                           : game->FindBrigadeByTag(m_brigade);
    if (brigade == nullptr)
        return Done;
    scene.GetDialogManager().OpenLevelUpWindow(game->FindBrigadeLink(brigade->GetID()));
    return Done;
}

void RMScriptCommandLevelUpWindow::ReadParams(SerializerKeyList& list)
{
    // A failed read surfaces as the usage text in place of the reader's own error.
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_brigade), "Syntax: levelupwindow [brigade id]");
}

void RMScriptCommandLevelUpWindow::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_brigade);
}

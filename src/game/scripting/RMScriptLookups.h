// RMScriptLookups: how the game's script commands reach the game and name its objects.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMAIGoal;
class RMApp;
class RMBrigade;
class RMCaptionManager;
class RMCity;
class RMCmdObject;
class RMEntityBuilding;
class RMEntityCommand;
class RMEntityFaction;
class RMEntityGameScene;
class RMGame;
class RMMusicComposer;
class RMSoundDesigner;
class VX5Script;

/*
 * The look-ups that many game commands share, with the failure texts they attach. A command finds
 * the game through its script's manager and the application; a missing game is never an error
 * here (the command answers CannotAct), while a missing scene or object raises.
 *
 * Ids are read as whole decimal texts through VX5LexicalCast, so a text that is not one number
 * raises VX5BadLexicalCast ("Bad lexical cast."), which derives from std::bad_cast and not from
 * VX5Exception: callers that replace read errors catch both.
 */

// The application behind the script's manager, or null when the script has no manager or the
// host is not the game's application.
RMApp* RMScriptAppOf(VX5Script& script);
// The running game of that application, or null.
RMGame* RMScriptGameOf(VX5Script& script);
// The application's sound designer, or null (no application, or no sound design loaded).
RMSoundDesigner* RMScriptSoundDesignerOf(VX5Script& script);
// The sound designer's music composer, or null.
RMMusicComposer* RMScriptComposerOf(VX5Script& script);
// The game scene; raises VX5Exception with the text of "Strings::ScriptExceptionNoScene" when the
// game has none.
RMEntityGameScene& RMScriptSceneOf(const RMGame& game);

// The game scene's caption manager: null without a game; raises as RMScriptSceneOf without a scene.
RMCaptionManager* RMScriptCaptionsOf(VX5Script& script);

// The text of the language string of that name with its "%NAME%" macro replaced by the value.
std::wstring RMScriptLanguageText(const std::string& stringName, const std::wstring& nameValue);

// Whether the text is a reference to a language string: "string:" (exactly, letter case counted)
// at its start; name gets the rest.
bool RMScriptStringReference(const std::wstring& text, std::string& name);
// A reference's string of the game's table (raising the table's error for a name it lacks), any
// other text as it stands.
std::wstring RMScriptResolveGameText(const std::wstring& text);

// The id of an object text: the whole text as one 32-bit decimal integer (its bits as the id).
uint32_t RMScriptParseObjectId(const std::wstring& text);
// The digit rule: a non-empty text whose first character is "0" to "9" names an id.
bool RMScriptNamesIdByDigit(const std::wstring& text);
// The letter rule: a text whose first character is "a" to "z" or "A" to "Z" names a tag, any
// other text (the empty one included) an id.
bool RMScriptNamesTagByLetter(const std::wstring& text);

// The commandable object the text names under the digit rule, or the letter rule; null when no
// object has that tag or id.
RMCmdObject* RMScriptFindObjectByDigitRule(const RMGame& game, const std::wstring& text);
RMCmdObject* RMScriptFindObjectByLetterRule(const RMGame& game, const std::wstring& text);
// "selected" (exactly) is the first selected object, a text beginning with a digit an id, any
// other text a tag. Raises "Object ID not found (<text>)" when nothing answers.
RMCmdObject& RMScriptResolveObjectReference(const RMGame& game, const std::wstring& text);

// The first brigade of the brigade list with that tag; raises the text of
// "Strings::ScriptBrigadeNotFound" with the tag.
RMBrigade& RMScriptFindBrigadeByTag(const RMGame& game, const std::wstring& tag);
// The faction of that name, letter case ignored; raises the text of
// "Strings::ScriptSwitchFactionExceptionFactionNotFound" with the name.
RMEntityFaction& RMScriptFindFactionByName(const RMGame& game, const std::string& name);
// The faction of that name, letter case ignored, for the AI commands; raises VX5ScriptException
// "Unknown faction: <name>".
RMEntityFaction& RMScriptFindKnownFaction(const RMGame& game, const std::string& name);
// The command becomes the brigade's current command (the brigade owns it); with run the brigade's
// run flag is set afterwards, so that the hand-over cannot clear it.
void RMScriptHandOrder(RMBrigade& brigade, std::unique_ptr<RMEntityCommand> command, bool run);
// The brigade the text names under the digit rule: by id over the brigade list, else the first
// with that tag; raises the text of "Strings::ScriptBrigadeNotFound" with the text when none has it.
RMBrigade& RMScriptFindBrigadeByDigitRule(const RMGame& game, const std::wstring& text);

// The debug commands' object text: the digit rule; raises VX5ScriptException "Object not found."
// when nothing live answers.
RMCmdObject& RMScriptFindDebugObject(const RMGame& game, const std::wstring& text);
// The defense manager of the faction of that name (letter case ignored) for the debug commands;
// raises VX5ScriptException "Faction not found." or "Faction does not have defense manager goal.".
RMAIGoal& RMScriptFindDefenseManager(const RMGame& game, const std::string& factionName);

// For each tag in order, the first brigade in the game's list that carries it (null when none
// does): the answers of FindBrigadeByTag for every tag, in one walk over the brigades.
std::vector<const RMBrigade*> RMScriptFindBrigadesByTags(const RMGame& game,
                                                         const std::vector<std::string>& tags);

// The fixed objects of the tutorial map, looked up by their names (walks in list order, the first
// match wins; an empty link when none has the name). A brigade's name is the game's string its
// name index gives (no name for index 0), compared exactly; a city's name is compared with letter
// case ignored; a building's exactly.
VX5PtrListIterTypes::tracked_iterator<RMBrigade> FindBrigadeByName(RMGame& game, const std::wstring& name);
// Whether the brigade's name, the game's string its name index gives, is exactly the text.
bool HasBrigadeName(const RMBrigade& brigade, const std::wstring& name);
VX5PtrListIterTypes::tracked_iterator<RMCity> FindCityNoCase(RMGame& game, const std::wstring& name);
VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> FindBuildingByName(RMGame& game,
                                                                           const std::wstring& name);

// The tutorial map's fixed objects, found by name as the look-ups above find them and kept between
// frames: a step asks for them in every frame, and the game's lists are walked again only when the
// object found last is gone or no longer carries the name.
class RMScriptNamedObjects
{
public:
    VX5PtrListIterTypes::tracked_iterator<RMBrigade> Brigade(RMGame& game, const std::wstring& name);
    VX5PtrListIterTypes::tracked_iterator<RMCity> City(RMGame& game, const std::wstring& name);
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> Building(RMGame& game, const std::wstring& name);

private:
    template <class T> struct Kept
    {
        std::wstring name;
        VX5PtrListIterTypes::tracked_iterator<T> link;
    };
    // The kept link for the name (made empty the first time), to be checked by the caller.
    template <class T>
    static VX5PtrListIterTypes::tracked_iterator<T>& KeptFor(std::vector<Kept<T>>& kept,
                                                             const std::wstring& name);

    std::vector<Kept<RMBrigade>> m_brigades;
    std::vector<Kept<RMCity>> m_cities;
    std::vector<Kept<RMEntityBuilding>> m_buildings;
};

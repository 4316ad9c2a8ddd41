// RMEntityCommandType: reading a command definition, the command button, and the name tables of commands,
// command variables and execution sounds.
#include "game/objects/RMEntityCommandType.h"

#include "game/objects/RMEntityCommand.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMKeyLookup.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <charconv>

namespace
{
// By variable number; 9, 10 and 24 are saved by their number.
constexpr std::array<const char*, RMEntityCommandType::VariableCount> VariableNames = {
    "targetheight", "targetalpha",  "dir",          "diroffset",     "dragoffset",       "drag",
    "resizept",     "resizedir",    "workdone",     "",              "",                 "exitpt",
    "exitdir",      "exitwidth",    "exitgate",     "watertrade",    "startnodeid",      "endnodeid",
    "siegelineloop", "missiletarget", "engagedenemy", "waypoint",    "sprint",           "factionid",
    "",             "interrupt",    "stopontargetrout", "bribecost", "cargotype",        "cargoamount",
    "loot",         "campfireid",   "nodeid",       "clickguipos",   "clickmappos"};
// Names variable -1, which has no slot in the table above. GetVariableName and VariableFromName
// both handle it before they touch the table, so the two stay inverse for it.
constexpr const char* UnknownVariableName = "unknown";

// The texture rectangle of the button's sprites: a texel in from each edge, so that filtering
// never reaches into the neighbouring cell.
constexpr float SpriteEdge = 1.0f / 1024.0f;

// The child's text lower-cased, or false when the definition has no such child.
bool ReadLowerText(VX5ConfigNode& node, const char* key, std::string& text)
{
    // The search picks the child that the next read takes, so no other search may come between the
    // two. When it finds nothing, text keeps its old content, and callers must test the result
    // before using it.
    if (node.FirstChild(key) == 0)
        return false;
    node.ReadChildString(text);
    VX5StringToLower(text);
    return true;
}

// An absent key leaves the flag untouched, so the member initialisers in the header are the
// defaults of the definition. ReadInt and ReadSpec below work the same way.
template <class T> void ReadFlag(VX5ConfigNode& node, const char* key, T& flag)
{
    if (node.FirstChild(key) != 0)
        node.ReadChildBool(flag);
}

// Stores the number as it is read; a limit is the caller's to check, as ReadDefinition does for
// "btniconslot".
void ReadInt(VX5ConfigNode& node, const char* key, int32_t& value)
{
    if (node.FirstChild(key) != 0)
        node.ReadChildInts(&value, 1);
}

void ReadSpec(VX5ConfigNode& node, const char* key, VX5EntitySpec& spec)
{
    if (node.FirstChild(key) != 0)
        node.ReadClassAndType(spec);
}

// The code of a lower-cased word of "usesiegeformation" or "showformation"; the value kept for
// any other word.
int32_t FormationCode(const std::string& word, const char* third, int32_t kept)
{
    // The comparisons are exact, so the word must come in lower case, as ReadLowerText delivers
    // it.
    if (word == "never")
        return RMEntityCommandType::FormationNever;
    if (word == "always")
        return RMEntityCommandType::FormationAlways;
    // The third word differs by key, but both meanings share the code 3, so
    // SiegeFormationInformation and ShowFormationTargetChosen must both stay 3.
    if (word == third)
        return 3;
    // Unlike a wrong target method, a wrong word here raises nothing: "showformation" with the
    // text "sometimes" stays at its default 2, FormationAlways.
    return kept;
}
} // namespace

RMEntityCommandType::RMEntityCommandType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    // The base class is built first, so ReadDefinition can already use GetApplication and GetSpec.
    // With a null node the article stays 0 and the check for a missing article does not run.
    if (node != nullptr)
        ReadDefinition(*node);
}

void RMEntityCommandType::ReadDefinition(VX5ConfigNode& node)
{
    // One buffer serves all the text keys in turn, so it holds the text of an earlier key until
    // the next read replaces it.
    std::string text;
    if (node.FirstChild("command") != 0)
    {
        node.ReadChildString(text);
        m_command = CommandFromName(text);
        // A definition that spells out "unknown" ends here too, since the lookup gives
        // CommandUnknown for it. A definition without the key is accepted and keeps
        // CommandUnknown.
        if (m_command == CommandUnknown)
            VX5_THROW(VX5Exception, VX5FormatString("Unknown command type: %s.", text.c_str()));
    }
    // Case does not matter, so "Mouse" and "mouse" both give 2. Without the key the command keeps
    // TargetByPosition; any other word, even an empty one, raises.
    if (ReadLowerText(node, "targetmethod", text))
    {
        if (text == "pos")
            m_targetMethod = TargetByPosition;
        else if (text == "mouse")
            m_targetMethod = TargetByMouse;
        else
            VX5_THROW(VX5Exception, VX5FormatString("Unknown target method: %s", text.c_str()));
    }
    if (node.FirstChild("mintargetdist") != 0)
        node.ReadChildFloats(&m_minTargetDist, 1);

    // An empty article names no string, which leaves the command without a name to show.
    text.clear();
    // Without the clear above, text could still hold an earlier key's word, and a definition
    // lacking an article would look up "mouse", say, instead of raising the error for a missing
    // one.
    if (node.FirstChild("article") != 0)
        node.ReadChildString(text);
    if (text.empty())
        VX5_THROW(VX5Exception, "All commands must have a valid article defined.");
    // Only the index is kept, written straight into m_article by the lookup, so the table must be
    // filled before command definitions are read.
    if (!VX5Language::FindTable(VX5LanguageGameTable).TryFindIndex(text, m_article))
        VX5_THROW(VX5Exception, "The command article " + text + " is not a string of the game.");

    if (node.FirstChild("cursor") != 0)
    {
        node.ReadChildString(text);
        // The application is needed only when a cursor is named; a definition without that key can
        // be read with a null application.
        if (GetApplication() == nullptr)
            VX5_THROW(VX5Exception, "No cursor manager to find the cursor " + text + ".");
        m_cursor = GetApplication()->GetCursorManager().GetCursorId(text);
    }
    if (node.FirstChild("colour") != 0)
    {
        // Starts from the current colour, so any component that ReadColor leaves unwritten keeps
        // its default of 1.
        float rgba[4] = {m_colour[0], m_colour[1], m_colour[2], m_colour[3]};
        node.ReadColor(rgba);
        m_colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // The range check below also runs when the key is absent, and the default 0 passes it.
    // SetButtonParams relies on this check, because it turns the slot into an unsigned number
    // without testing it again.
    ReadInt(node, "btniconslot", m_buttonIconSlot);
    // The icon sheet holds IconGrid x IconGrid cells; a cell beyond it would show another texture's texels.
    if (m_buttonIconSlot < 0 || m_buttonIconSlot >= static_cast<int32_t>(IconGrid * IconGrid))
        VX5_THROW(VX5Exception, VX5FormatString("The command type %s has the icon cell %d, which is not one of 0 to 63.",
                                                GetSpec().typeName.c_str(), m_buttonIconSlot));
    // Only the file name is stored here; it reaches a shader parameter when CreateButtonMesh
    // builds the button.
    if (node.FirstChild("btnicontexture") != 0)
        node.ReadChildString(m_buttonIconTexture);
    ReadInt(node, "queueiconslot", m_queueIconSlot);
    // The defaults of the flags differ: "changeactivecommand", "showprogress", "showtargettag" and
    // "mustexitcontainer" start as true, so a definition must name them to switch them off. The
    // others start as false.
    ReadFlag(node, "lastcommand", m_lastCommand);
    ReadFlag(node, "parentmenu", m_parentMenu);
    ReadFlag(node, "usespath", m_usesPath);
    // The current value goes in as the one to keep, so an unknown word leaves 1 (never) here and 2
    // (always) for "showformation" below.
    if (ReadLowerText(node, "usesiegeformation", text))
        m_useSiegeFormation = FormationCode(text, "information", m_useSiegeFormation);
    if (ReadLowerText(node, "showformation", text))
        m_showFormation = FormationCode(text, "targetchosen", m_showFormation);
    ReadFlag(node, "changeactivecommand", m_changeActiveCommand);
    ReadFlag(node, "useoffset", m_useOffset);
    ReadFlag(node, "showprogress", m_showProgress);
    ReadFlag(node, "showtargettag", m_showTargetTag);
    ReadFlag(node, "showactivetag", m_showActiveTag);
    ReadFlag(node, "work", m_work);
    ReadFlag(node, "mustexitcontainer", m_mustExitContainer);
    ReadFlag(node, "trackxp", m_trackXp);
    ReadFlag(node, "interruptable", m_interruptable);
    if (node.FirstChild("executesound") != 0)
    {
        node.ReadChildString(text);
        // A misspelt sound does not fall back to the default: it gives 17, while an absent key
        // keeps DefaultExecuteSound, 12.
        m_executeSound = GuiSoundFromName(text);
    }
    // Both references are only recorded; neither entity type is looked up while the definition is
    // read.
    ReadSpec(node, "targetmesh", m_targetMesh);
    ReadSpec(node, "ackmesh", m_ackMesh);
}

VX5EntityBase* RMEntityCommandType::CreateEntity()
{
    // The type keeps no pointer to the new command, so the caller must hold on to the one it gets.
    return new RMEntityCommand(this);
}

bool RMEntityCommandType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

bool RMEntityCommandType::CreateButtonMesh()
{
    // Repeated calls stop here, so the button keeps the icon it was built with until
    // ReleaseButtonMesh clears the pointer.
    if (m_buttonType != nullptr)
        return true;
    VX5App* const application = GetApplication();
    // A missing application turns into two null managers, so the single test below covers all
    // three cases.
    VX5EntityManager* const entities = application != nullptr ? application->GetEntityManager() : nullptr;
    VX5ShaderManager* const shaders = application != nullptr ? application->GetShaderManager() : nullptr;
    if (entities == nullptr || shaders == nullptr)
        VX5_THROW(VX5Exception, "No entity or shader manager to build the button of a command.");

    // With an empty type name the manager is asked for an anonymous type, and the spec it returns
    // is the only handle for finding that type again. The cast gives null if the type found is of
    // another class.
    const VX5EntitySpec* buttonSpec = entities->DefineType({.className = "guibutton", .typeName = ""});
    auto* button = buttonSpec != nullptr
                       ? dynamic_cast<VX5EntityGUIButtonType*>(entities->FindType(*buttonSpec, VX5EntityManager::AnyClass))
                       : nullptr;
    // m_buttonType is still null at this point, so a later call tries again from the start.
    if (button == nullptr)
        return false;
    m_buttonType = button;
    SetButtonParams(*button);
    // All command buttons use this one shader; what sets them apart are the texture and offset
    // that SetButtonParams put into the button's own parameters.
    button->SetShader(shaders->LoadShader(ButtonShader));

    // The states in the order their sprites are made (normal first); pressed-and-lit keeps what
    // it has.
    constexpr uint32_t States[] = {0, VX5EntityGUIButton::StateLit, VX5EntityGUIButton::StatePressed,
                                   VX5EntityGUIButton::StateDisabled};
    // Each state gets a sprite type of its own. A state whose sprite cannot be made is skipped
    // without stopping the others, and the method still answers true.
    for (uint32_t state : States)
    {
        const VX5EntitySpec* spriteSpec = entities->DefineType({.className = "spritemesh", .typeName = ""});
        auto* sprite = spriteSpec != nullptr ? dynamic_cast<VX5EntitySpriteMeshType*>(
                                                   entities->FindType(*spriteSpec, VX5EntityManager::AnyClass))
                                             : nullptr;
        if (sprite == nullptr)
            continue;
        // The corners run from 1/1024 to 1023/1024 for every command and state. The icon cell
        // plays no part here; it is passed on through "TexOffset" alone.
        const float topLeft[2] = {SpriteEdge, SpriteEdge};
        const float bottomRight[2] = {1.0f - SpriteEdge, 1.0f - SpriteEdge};
        sprite->SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureTopLeft, topLeft);
        sprite->SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureBottomRight, bottomRight);
        // The button refers to the sprite by its spec, not by pointer.
        button->SetMeshSpec(state, *spriteSpec);
    }
    return true;
}

void RMEntityCommandType::SetButtonParams(VX5EntityGUIButtonType& button) const
{
    // Neither pointer is tested here: CreateButtonMesh, the caller, has already raised if the
    // application or its shader manager is missing.
    VX5ShaderManager& shaders = *GetApplication()->GetShaderManager();
    // The cast below is unchecked and rests on the parameter kind requested here, so the two must
    // change together. The same holds for the vector parameter.
    VX5ShaderParam* texture = shaders.RegisterParam("TexClr", VX5ShaderParamType::Texture, button.GetParams());
    if (texture != nullptr)
        static_cast<VX5ShaderTextureParam*>(texture)->SetFileName(m_buttonIconTexture);
    VX5ShaderParam* offset = shaders.RegisterParam("TexOffset", VX5ShaderParamType::Vector, button.GetParams());
    if (offset != nullptr)
    {
        const uint32_t slot = static_cast<uint32_t>(m_buttonIconSlot);
        constexpr float cell = 1.0f / IconGrid;
        // The column is the slot's low three bits and the row is the rest: slot 19 gives column 3
        // and row 2, so the offset is (0.375, 0.25). The mask needs IconGrid to be a power of two,
        // and the shift by 3 fits only a grid of 8, so a new grid size means changing the shift as
        // well.
        static_cast<VX5ShaderVectorParam*>(offset)->AccessValue() = {
            static_cast<float>(slot & (IconGrid - 1)) * cell, static_cast<float>(slot >> 3) * cell, 0.0f, 0.0f};
        // The value was written in place through AccessValue, so the change has to be announced
        // separately.
        offset->RaiseChangeCount();
    }
}

RMEntityCommandType::RMCommand RMEntityCommandType::CommandFromName(std::string_view name)
{
    // The lookup returns a plain number, so the enumerators must keep the same numbering as the
    // key table behind it.
    return static_cast<RMCommand>(RMCommandFromName(name));
}

std::string RMEntityCommandType::GetCommandName(int32_t command)
{
    return RMCommandName(command);
}

int32_t RMEntityCommandType::GuiSoundFromName(std::string_view name)
{
    return RMGUISoundTypeFromName(name);
}

const char* RMEntityCommandType::GetVariableName(int32_t variable)
{
    // Must come before the table lookup, because -1 is not an index into it.
    if (variable == VariableUnknown)
        return UnknownVariableName;
    // The unnamed variables and numbers outside the table both give the empty text, so a caller
    // that saves a variable must test for it and write the number instead.
    return RMKeyAt(VariableNames, variable, "");
}

RMEntityCommandType::RMCommandVariableType RMEntityCommandType::VariableFromName(std::string_view name)
{
    if (name == UnknownVariableName)
        return VariableUnknown;
    // An empty name must not reach the table, where it could match the empty entry of variable 9;
    // it falls through to the error instead.
    if (!name.empty())
    {
        // Case matters here, unlike for command names: "dir" is found, "Dir" is not.
        const int32_t found = RMFindKey(VariableNames, name, RMKeyMatch::Exact);
        if (found >= 0)
            return static_cast<RMCommandVariableType>(found);
        int32_t number = -1;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        // The whole text must be a number in range: "24" gives VariableBrigadeIndex, while "24x"
        // leaves characters over, "35" is past the last variable and "-1" is below the first.
        // Named variables can be given by number too, so "2" means the same as "dir".
        if (error == std::errc() && end == name.data() + name.size() && number >= 0 && number < VariableCount)
            return static_cast<RMCommandVariableType>(number);
    }
    VX5_THROW(VX5Exception, "Unknown command variable: " + std::string(name));
}

// Hands the base class its own list of pairs, separate from the table that CommandFromName uses,
// so a new command that is to be saved by name needs an entry here as well. Changing a text makes
// data saved under the old one unreadable by that name.
VX5BoundSerializer<RMEntityCommandType::RMCommand>::VX5BoundSerializer(
    RMEntityCommandType::RMCommand* object, std::unique_ptr<VX5Serializer<RMEntityCommandType::RMCommand>> serializer,
    std::unique_ptr<VX5PropertySerializerABC> accessor)
    : VX5BoundSerializerEnum(
          object, std::move(serializer), std::move(accessor),
          {
          {RMEntityCommandType::CommandUnknown, "unknown"}, {RMEntityCommandType::CommandCancel, "cancel"},
          {RMEntityCommandType::CommandMove, "move"}, {RMEntityCommandType::CommandMoveDrag, "movedrag"},
          {RMEntityCommandType::CommandWalk, "walk"}, {RMEntityCommandType::CommandRun, "run"},
          {RMEntityCommandType::CommandStop, "stop"}, {RMEntityCommandType::CommandAttack, "attack"},
          {RMEntityCommandType::CommandAttackRange, "attackrange"},
          {RMEntityCommandType::CommandSwarm, "swarm"},
          {RMEntityCommandType::CommandDisableUnit, "disableunit"},
          {RMEntityCommandType::CommandDestroyUnit, "destroyunit"}, {RMEntityCommandType::CommandRout, "rout"},
          {RMEntityCommandType::CommandFormationRotate, "formationrotate"},
          {RMEntityCommandType::CommandFormationRotateTarget, "formationrotatetarget"},
          {RMEntityCommandType::CommandFormationResizeNumRows, "formationresizenumrows"},
          {RMEntityCommandType::CommandFormationResizeNumCols, "formationresizenumcols"},
          {RMEntityCommandType::CommandFormationColumn, "formationcolumn"},
          {RMEntityCommandType::CommandFormationLine, "formationline"},
          {RMEntityCommandType::CommandFormationOpen, "formationopen"},
          {RMEntityCommandType::CommandFormationWedge, "formationwedge"},
          {RMEntityCommandType::CommandFormationChevron, "formationchevron"},
          {RMEntityCommandType::CommandFormationPincer, "formationpincer"},
          {RMEntityCommandType::CommandFormationEchelonRight, "formationechelonright"},
          {RMEntityCommandType::CommandFormationEchelonLeft, "formationechelonleft"},
          {RMEntityCommandType::CommandFormationCircle, "formationcircle"},
          {RMEntityCommandType::CommandFormationRing, "formationring"},
          {RMEntityCommandType::CommandFormationConvex, "formationconvex"},
          {RMEntityCommandType::CommandFormationConcave, "formationconcave"},
          {RMEntityCommandType::CommandFormationDiamond, "formationdiamond"},
          {RMEntityCommandType::CommandFormationMenu, "formationmenu"},
          {RMEntityCommandType::CommandFormationAdvanced, "formationadvanced"},
          {RMEntityCommandType::CommandFormationBack, "formationback"},
          {RMEntityCommandType::CommandPickupCargo, "pickupcargo"},
          {RMEntityCommandType::CommandDropCargo, "dropcargo"},
          {RMEntityCommandType::CommandDestroyCargo, "destroycargo"},
          {RMEntityCommandType::CommandExtinguishCargo, "extinguishcargo"},
          {RMEntityCommandType::CommandHarvestCrops, "harvestcrops"},
          {RMEntityCommandType::CommandBurnCrops, "burncrops"},
          {RMEntityCommandType::CommandExtinguishCrops, "extinguishcrops"},
          {RMEntityCommandType::CommandCamp, "camp"}, {RMEntityCommandType::CommandCampBreak, "campbreak"},
          {RMEntityCommandType::CommandMerge, "merge"}, {RMEntityCommandType::CommandSplit, "split"},
          {RMEntityCommandType::CommandDetachGenerals, "detachgenerals"},
          {RMEntityCommandType::CommandDeboardUnits, "deboardunits"},
          {RMEntityCommandType::CommandBribe, "bribe"}, {RMEntityCommandType::CommandSurrender, "surrender"},
          {RMEntityCommandType::CommandCapture, "capture"}, {RMEntityCommandType::CommandExecute, "execute"},
          {RMEntityCommandType::CommandRansom, "ransom"}, {RMEntityCommandType::CommandRebel, "rebel"},
          {RMEntityCommandType::CommandRescue, "rescue"},
          {RMEntityCommandType::CommandReturnHome, "returnhome"}, {RMEntityCommandType::CommandEnter, "enter"},
          {RMEntityCommandType::CommandExit, "exit"}, {RMEntityCommandType::CommandSiege, "siege"},
          {RMEntityCommandType::CommandLoot, "loot"}, {RMEntityCommandType::CommandTaunt, "taunt"},
          {RMEntityCommandType::CommandDance, "dance"},
          {RMEntityCommandType::CommandCreateTradeRoute, "createtraderoute"},
          {RMEntityCommandType::CommandDeleteTradeRoute, "deletetraderoute"},
          {RMEntityCommandType::CommandBuildPyre, "buildpyre"},
          {RMEntityCommandType::CommandPlacePyre, "placepyre"},
          {RMEntityCommandType::CommandCollectCorpses, "collectcorpses"},
          {RMEntityCommandType::CommandConstruct, "construct"},
          {RMEntityCommandType::CommandDestruct, "destruct"},
          {RMEntityCommandType::CommandBuildMenu, "buildmenu"},
          {RMEntityCommandType::CommandBuildMenuBack, "buildmenuback"}
          })
{
}

// RMEntityCommandType: the command type: which command a definition of the class "command" is, how its
// target is picked and shown, its button, and the names of the commands and of command variables.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5FourCC.h"
#include "vx5/types/VX5BoundSerializerEnum.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class VX5EntityGUIButtonType;

/*
 One type per command definition. Every key of the definition is optional except "article" and
 keeps its default when absent; the keys are sought one by one from the first child on, in the
 order of the constructor. "command" names one of the 88 commands without regard to case (none of
 them "Unknown"); "targetmethod" is "pos" (1) or "mouse" (2); "usesiegeformation" is "never" (1),
 "always" (2) or "information" (3) and "showformation" "never" (1), "always" (2) or "targetchosen"
 (3), any other word keeping the default; "executesound" names a GUI sound (17 for a name that is
 none); "cursor" a cursor of the cursor manager; "article" a string of the game's table, kept as
 its index; "targetmesh" and "ackmesh" entity references.

 The button that shows the command is an anonymous GUI button type, built on first demand by
 CreateButtonMesh and owned by the entity manager: its icon is cell btniconslot of the button
 texture, a grid of 8 x 8 cells numbered row by row. The type only remembers it until
 ReleaseButtonMesh.

 The use count counts the live commands of the type. Main thread only.
*/
class RMEntityCommandType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("CMND");

    // The game's commands, by the numbers that code, scripts, saved games and AI definitions use.
    enum RMCommand : int32_t
    {
        CommandUnknown = 0, CommandCancel = 1, CommandMove = 2, CommandMoveNear = 3, CommandMoveDrag = 4,
        CommandWalk = 5, CommandRun = 6, CommandStop = 7, CommandAttack = 8, CommandAttackRange = 9,
        CommandSwarm = 10, CommandDisableUnit = 11, CommandDestroyUnit = 12, CommandRout = 13,
        CommandFormationRotate = 14, CommandFormationRotateTarget = 15, CommandFormationResizeNumRows = 16,
        CommandFormationResizeNumCols = 17, CommandFormationColumn = 18, CommandFormationLine = 19,
        CommandFormationOpen = 20, CommandFormationWedge = 21, CommandFormationChevron = 22,
        CommandFormationPincer = 23, CommandFormationEchelonRight = 24, CommandFormationEchelonLeft = 25,
        CommandFormationCircle = 26, CommandFormationRing = 27, CommandFormationConvex = 28,
        CommandFormationConcave = 29, CommandFormationDiamond = 30, CommandFormationMenu = 31,
        CommandFormationAdvanced = 32, CommandFormationBack = 33, CommandPickupCargo = 34,
        CommandDropCargo = 35, CommandDestroyCargo = 36, CommandExtinguishCargo = 37,
        CommandHarvestCrops = 38, CommandBurnCrops = 39, CommandExtinguishCrops = 40, CommandCamp = 41,
        CommandCampBreak = 42, CommandMerge = 43, CommandSplit = 44, CommandDetachGenerals = 45,
        CommandDeboardUnits = 46, CommandBribe = 47, CommandSurrender = 48, CommandCapture = 49,
        CommandExecute = 50, CommandRansom = 51, CommandRebel = 52, CommandRescue = 53,
        CommandReturnHome = 54, CommandEnter = 55, CommandExit = 56, CommandSiege = 57, CommandLoot = 58,
        CommandRecruit = 59, CommandDisband = 60, CommandSettle = 61, CommandExpel = 62,
        CommandChangeHome = 63, CommandTaunt = 64, CommandDance = 65, CommandCreateTradeRoute = 66,
        CommandDeleteTradeRoute = 67, CommandToggleTradeRouteAuto = 68, CommandIncTradeRoute = 69,
        CommandDecTradeRoute = 70, CommandBuildPyre = 71, CommandPlacePyre = 72, CommandCollectCorpses = 73,
        CommandConstruct = 74, CommandDestruct = 75, CommandAbandon = 76, CommandBuildMenu = 77,
        CommandBuildMenuBack = 78, CommandBuildBrigade = 79, CommandJoinGoal = 80,
        CommandLockCameraSelect = 81, CommandUnlockCameraSelect = 82, CommandCenterCameraSelect = 83,
        CommandSetVillaGeneral = 84, CommandSelectVillaGeneral = 85, CommandSelectHomeCity = 86,
        CommandSelectContainer = 87,
    };
    static constexpr int32_t CommandCount = 88;

    // The values a command carries, by number. 9 and 10 (a siege's besieger count and engineering
    // strength) and 24 (the brigade index of "BuildBrigade") have no name.
    enum RMCommandVariableType : int32_t
    {
        VariableUnknown = -1,
        VariableTargetHeight = 0, VariableTargetAlpha = 1, VariableDir = 2, VariableDirOffset = 3,
        VariableDragOffset = 4, VariableDrag = 5, VariableResizePt = 6, VariableResizeDir = 7,
        VariableWorkDone = 8, VariableSiegeBesiegers = 9, VariableSiegeEngineering = 10, VariableExitPt = 11,
        VariableExitDir = 12, VariableExitWidth = 13, VariableExitGate = 14, VariableWaterTrade = 15,
        VariableStartNodeId = 16, VariableEndNodeId = 17, VariableSiegeLineLoop = 18,
        VariableMissileTarget = 19, VariableEngagedEnemy = 20, VariableWaypoint = 21, VariableSprint = 22,
        VariableFactionId = 23, VariableBrigadeIndex = 24, VariableInterrupt = 25,
        VariableStopOnTargetRout = 26, VariableBribeCost = 27, VariableCargoType = 28,
        VariableCargoAmount = 29, VariableLoot = 30, VariableCampfireId = 31, VariableNodeId = 32,
        VariableClickGuiPos = 33, VariableClickMapPos = 34,
    };
    static constexpr int32_t VariableCount = 35;

    // One command variable: three 32-bit words, each read by its users as what it holds (a float,
    // an id or count, a flag, or a vector in the first two or all three words).
    struct RMCommandVariableData
    {
        std::array<uint32_t, 3> words{};

        static RMCommandVariableData FromFloats(float x, float y = 0.0f, float z = 0.0f)
        {
            return {{std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z)}};
        }
        static RMCommandVariableData FromInt(int32_t value) { return {{static_cast<uint32_t>(value), 0, 0}}; }
        float GetFloat(size_t word = 0) const { return std::bit_cast<float>(words[word]); }
        void SetFloat(size_t word, float value) { words[word] = std::bit_cast<uint32_t>(value); }
        int32_t GetInt(size_t word = 0) const { return static_cast<int32_t>(words[word]); }

        bool operator==(const RMCommandVariableData&) const = default;
    };

    // How the target is picked.
    static constexpr int32_t TargetByPosition = 1;
    static constexpr int32_t TargetByMouse = 2;
    // The words of "usesiegeformation" and "showformation".
    static constexpr int32_t FormationNever = 1;
    static constexpr int32_t FormationAlways = 2;
    static constexpr int32_t SiegeFormationInformation = 3;
    static constexpr int32_t ShowFormationTargetChosen = 3;
    // "commanddefault", the execution sound of a definition that names none.
    static constexpr int32_t DefaultExecuteSound = 12;
    static constexpr const char* DefaultButtonTexture = "resources\\images\\gui\\buttons01.tga";
    static constexpr const char* ButtonShader = "CommandButton.shd";
    // The button texture is a grid of IconGrid x IconGrid cells.
    static constexpr uint32_t IconGrid = 8;

    // Reads the definition (see the class comment); a null node keeps every default. Raises
    // "Unknown command type: %s." for a "command" that names no command, "Unknown target method:
    // %s" for a target method other than the two, "All commands must have a valid article
    // defined." without an article (or with an empty one), "The command article %s is not a string
    // of the game." for an article the game's table lacks, "The command type %s has the icon cell
    // %d, which is not one of 0 to 63." for a "btniconslot" outside the icon sheet; a cursor that
    // is not known fails in the cursor manager.
    RMEntityCommandType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityCommand of this type; the caller has counted the use.
    VX5EntityBase* CreateEntity() override;
    // "CMND", and "UNKN" as every type.
    bool IsKindOf(uint32_t classId) const override;

    // Builds the button type once (see the class comment) and answers whether it exists. Raises
    // when the application has no entity manager or no shader manager, and when the button shader
    // cannot be found.
    bool CreateButtonMesh();
    // Forgets the button type (the entity manager keeps it); the next CreateButtonMesh builds anew.
    void ReleaseButtonMesh() { m_buttonType = nullptr; }
    VX5EntityGUIButtonType* GetButtonType() const { return m_buttonType; }

    // The command of that definition name, ignoring case; CommandUnknown when none is.
    static RMCommand CommandFromName(std::string_view name);
    // The definition name of a command; "unknown" outside 0 to 87.
    static std::string GetCommandName(int32_t command);
    // The GUI sound of that name, ignoring case; 17 for any other name.
    static int32_t GuiSoundFromName(std::string_view name);
    // The saved name of a command variable; the empty text for 9, 10, 24 and any number that is no
    // variable.
    static const char* GetVariableName(int32_t variable);
    // The variable a saved name names: a variable's name, or the decimal number of a variable
    // (how 9, 10 and 24 are saved). Raises "Unknown command variable: %s" for anything else.
    static RMCommandVariableType VariableFromName(std::string_view name);

    RMCommand GetCommand() const { return m_command; }
    int32_t GetTargetMethod() const { return m_targetMethod; }
    float GetMinTargetDist() const { return m_minTargetDist; }
    uint32_t GetArticle() const { return m_article; }
    int32_t GetCursor() const { return m_cursor; }
    const std::array<float, 4>& GetColour() const { return m_colour; }
    int32_t GetButtonIconSlot() const { return m_buttonIconSlot; }
    const std::string& GetButtonIconTexture() const { return m_buttonIconTexture; }
    int32_t GetQueueIconSlot() const { return m_queueIconSlot; }
    bool IsLastCommand() const { return m_lastCommand; }
    bool IsParentMenu() const { return m_parentMenu; }
    bool UsesPath() const { return m_usesPath; }
    int32_t GetUseSiegeFormation() const { return m_useSiegeFormation; }
    int32_t GetShowFormation() const { return m_showFormation; }
    bool ChangesActiveCommand() const { return m_changeActiveCommand; }
    bool UsesOffset() const { return m_useOffset; }
    bool ShowsProgress() const { return m_showProgress; }
    bool ShowsTargetTag() const { return m_showTargetTag; }
    bool ShowsActiveTag() const { return m_showActiveTag; }
    bool IsWork() const { return m_work; }
    bool MustExitContainer() const { return m_mustExitContainer; }
    bool TracksXp() const { return m_trackXp; }
    bool IsInterruptable() const { return m_interruptable; }
    int32_t GetExecuteSound() const { return m_executeSound; }
    const VX5EntitySpec& GetTargetMesh() const { return m_targetMesh; }
    const VX5EntitySpec& GetAckMesh() const { return m_ackMesh; }

private:
    void ReadDefinition(VX5ConfigNode& node);
    // The icon cell's corner in the button texture: ((slot AND 7), (slot >> 3)) cells of 1/8.
    void SetButtonParams(VX5EntityGUIButtonType& button) const;

    RMCommand m_command = CommandUnknown;
    int32_t m_targetMethod = TargetByPosition;
    float m_minTargetDist = 0.0f;
    uint32_t m_article = 0;
    int32_t m_cursor = 0;
    std::array<float, 4> m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_buttonIconSlot = 0;
    std::string m_buttonIconTexture = DefaultButtonTexture;
    int32_t m_queueIconSlot = 32;
    bool m_lastCommand = false;
    bool m_parentMenu = false;
    bool m_usesPath = false;
    int32_t m_useSiegeFormation = FormationNever;
    int32_t m_showFormation = FormationAlways;
    bool m_changeActiveCommand = true;
    bool m_useOffset = false;
    bool m_showProgress = true;
    bool m_showTargetTag = true;
    bool m_showActiveTag = false;
    bool m_work = false;
    bool m_mustExitContainer = true;
    bool m_trackXp = false;
    bool m_interruptable = false;
    int32_t m_executeSound = DefaultExecuteSound;
    VX5EntitySpec m_targetMesh;
    VX5EntitySpec m_ackMesh;
    VX5EntityGUIButtonType* m_buttonType = nullptr;
};

// A command number in saved games, scripts and AI goals: its definition name in lower case. The
// numbers 3, 59 to 63, 68 to 70, 76 and 79 to 87 have no such name.
template <>
class VX5BoundSerializer<RMEntityCommandType::RMCommand> : public VX5BoundSerializerEnum<RMEntityCommandType::RMCommand>
{
public:
    VX5BoundSerializer(RMEntityCommandType::RMCommand* object,
                       std::unique_ptr<VX5Serializer<RMEntityCommandType::RMCommand>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor);
};

// RMEntityCommand: a command given to a commandable object: its target, variables and path requests, its
// saved form, and the table of command error texts read from "commanderrors.xnt".
#pragma once

#include "game/objects/RMEntityCommandType.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RMApp;
class RMCmdObject;
class RMGame;
class RMPathRequest;
class VX5App;
class VX5InputManager;
class VX5MacroString;
class VX5XMLTree;

/*
 A command is an entity of the class "command", made from its RMEntityCommandType by type name. It
 carries a target object (a tracked link that falls empty when the object goes), a target offset
 (the target point itself without a target object, else the offset from the object's anchor), a
 target direction, the flag that the target was chosen, the game day of its last progress (-5.0
 when new), an error code (0 none), its variables by number, and the path requests made for it
 under the caller's keys (the object id of whoever follows the path). The command holds one
 reference of every listed request and gives each back exactly once: when its key is released,
 when all are, or when the command goes. Whoever creates a command owns it until it hands it to
 an object, which then owns it.

 Saved form, one child each, in this order: "type" (the type name), "targetid" (the target's
 object id, 0 without a live target), "targetoffset", "targetdir", "targetchosen",
 "lastprogressday" and one "variable" per variable in number order, its attribute "type" the
 variable's name (the number for 9, 10 and 24) and its value the three words as integers, floats
 by their bit patterns. Reading takes what is absent as 0, (0, 0), false and 0.0, and a variable
 of one integer as that word with the other two 0.

 A refused command is not an error of the program: its error code says why. Error codes are 0 to
 51; their texts are strings of the game's string table, bound to the codes by
 "resources\data\commanderrors.xnt", which the application reads once at start-up, and kept for
 the whole run.

 Main thread only.
*/
class RMEntityCommand : public VX5EntityBase
{
public:
    using Variable = RMEntityCommandType::RMCommandVariableType;
    using VariableData = RMEntityCommandType::RMCommandVariableData;
    using TargetLink = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;
    using PathRequestList = std::vector<RMPathRequest*>;

    // One entry per error code.
    static constexpr uint32_t ErrorCodeCount = 52;
    static constexpr float NewLastProgressDay = -5.0f;
    // Progress younger than this many game days is recent.
    static constexpr float RecentProgressDays = 0.05f;

    // Made by its type; see RMEntityCommandType::CreateEntity.
    explicit RMEntityCommand(RMEntityCommandType* type);
    // Gives back one reference of every listed path request.
    ~RMEntityCommand() override;

    // A new command of the command type of that name, aimed at the target (null or an empty link
    // for none) with the offset, direction and chosen flag. An unknown type fails in the entity
    // manager; a type that makes no command raises "Command entity not found: %s".
    static std::unique_ptr<RMEntityCommand> CreateCommand(VX5App* application, const std::string& typeName,
                                                          const TargetLink* target, const VX5Vector& targetOffset,
                                                          const VX5Vector& targetDir, bool targetChosen);

    // A new command of the command type of that name through the entity manager (asked for with
    // the class id), or of the given type: null when no command type has the name, or the
    // application has no entity manager.
    static std::unique_ptr<RMEntityCommand> CreateIfKnown(VX5App* application, const std::string& typeName,
                                                          uint32_t classId);
    static std::unique_ptr<RMEntityCommand> CreateOfType(RMEntityCommandType* type);

    RMEntityCommandType* GetType() const override;
    // The command number of the type.
    RMEntityCommandType::RMCommand GetCommand() const { return GetType()->GetCommand(); }
    // The first word of the variable as a float, 0.0 when it is absent; never stores.
    float GetVariableFloat(Variable variable) const;
    // A new command of the same type with the target, offset, direction, chosen flag, variables
    // and path requests; the requests move to the copy, so each reference is still held once.
    // The copy has no error and a new command's last progress day.
    RMEntityCommand* Clone() override;

    // The target object's anchor point for the command plus the offset; the offset alone without
    // a live target.
    VX5Vector GetTargetPoint() const;
    bool HasError() const { return m_error != 0; }
    // Whether the last progress lies less than 0.05 game days before the running game's day
    // (false without a game).
    bool IsProgressRecent() const;
    // Sets the argument %ERROR% of the text to the error's text: none for no error; for error 2
    // the running game's boundary message, when it has one; for another error the field of its
    // string: "TOOLTIP" in form 1, "ERRMSG" in form 2, when the string has that field, else
    // "TITLE"; none for an error without text.
    void SetErrorArgument(VX5MacroString& text, uint32_t form) const;
    // The command's tooltip in the shared command record (g_commandTooltip), whose value becomes
    // the article the tooltip describes (0 but for "BuildBrigade", whose brigade type's it is):
    // the title with the description or the error, and for "BuildBrigade" the cost, the pool, the
    // brigade's title and figures; %TIPCOMMAND% names the key of grid slot 0 to 8 (hint mode 1)
    // or the order key (hint mode 2), none with an error or another mode. The first selected
    // object may add to it (HandleNotification). Raises "String index undefined for command: %s"
    // for a type without article, and for "BuildBrigade" "Target object for brigade build command
    // cannot be NULL.", "Target object for brigade build command must be a city or inside a city.
    // (ID: %d, Type: %d)", "Brigade index not found for brigade build command." and "Brigade
    // build index exceeds num controlling faction brigade types."; the text keeps what was
    // filled before.
    VX5MacroString& BuildTooltip(const VX5InputManager& input, uint32_t hintMode, uint32_t gridSlot) const;

    // Variables. GetVariable and AddToVariable store the default when the variable is absent and
    // raise "Command variable not found and no default value was given." without one;
    // GetVariableValue never stores and raises "Command variable (%d) not found in %s and no
    // default value was given." (the number and the command's name).
    VariableData& GetVariable(Variable variable, const std::optional<VariableData>& defaultValue = std::nullopt);
    VariableData GetVariableValue(Variable variable, const std::optional<VariableData>& defaultValue = std::nullopt) const;
    // Adds the amount to the first word read as a float.
    void AddToVariable(Variable variable, float amount, const std::optional<VariableData>& defaultValue = std::nullopt);
    // Copies the variable into out and answers true; false, out untouched, when it is absent.
    bool FindVariable(Variable variable, VariableData& out) const;
    void SetVariable(Variable variable, const VariableData& value) { m_variables[variable] = value; }
    void RemoveVariable(Variable variable) { m_variables.erase(variable); }
    const std::map<Variable, VariableData>& GetVariables() const { return m_variables; }

    // Path requests. AddPathRequest takes over a reference the caller holds.
    void AddPathRequest(int32_t key, RMPathRequest* request);
    // The key's list, made empty when the key is new.
    PathRequestList& GetPathRequests(int32_t key) { return m_pathRequests[key]; }
    // Gives back one reference of every request of the key and forgets the key.
    void ReleasePathRequests(int32_t key);
    // The key's list, forgotten here: its references pass to the caller (empty for a new key).
    PathRequestList TakePathRequests(int32_t key);
    // Gives back one reference of every listed request, whatever its key.
    void ReleaseAllPathRequests();
    bool HasFailedPathRequest() const;
    bool HasPathRequests(int32_t key) const;
    // The end point of the key's first request; (0, 0) without one.
    VX5Vector GetPathEndPoint(int32_t key) const;
    // The start of the path found for the key's first request, when it has one that holds
    // distance 0.
    bool GetPathStart(int32_t key, VX5Vector& out) const;

    // Whether the command is carried out in a siege formation: always for a type that says so
    // (raising "Siege command does not have target obj." without a live target); never for one
    // that says never. A type that decides by information, asked with information, answers
    // whether the live target holds a land siege leader with a group behind it; else false.
    bool UsesSiegeFormation(bool information) const;

    // The saved form (see the class comment).
    void SaveTo(VX5XMLTree& element) const;
    // A command read from its saved form. Raises "Entity not found: command(<type>)" when the
    // type makes no command, the entity manager's error for a type it does not know, "Unknown
    // command variable: %s" for a variable name or number the game does not know, and the
    // value readers' errors for values that are not numbers; "targetid" is looked up in the
    // application's game (an id without an object leaves the target empty).
    static std::unique_ptr<RMEntityCommand> LoadFrom(RMApp* application, const VX5XMLTree& element);

    const TargetLink& GetTarget() const { return m_target; }
    void SetTarget(const TargetLink& target) { m_target = target; }
    const VX5Vector& GetTargetOffset() const { return m_targetOffset; }
    void SetTargetOffset(const VX5Vector& offset) { m_targetOffset = offset; }
    const VX5Vector& GetTargetDir() const { return m_targetDir; }
    void SetTargetDir(const VX5Vector& dir) { m_targetDir = dir; }
    bool IsTargetChosen() const { return m_targetChosen; }
    void SetTargetChosen(bool chosen) { m_targetChosen = chosen; }
    float GetLastProgressDay() const { return m_lastProgressDay; }
    void SetLastProgressDay(float day) { m_lastProgressDay = day; }
    uint32_t GetError() const { return m_error; }
    void SetError(uint32_t error) { m_error = error; }
    // The object whose command the HUD shows it as (the front selected object of a command slot,
    // the besieged object of a siege row's resize), and whether the HUD shows it this frame.
    const TargetLink& GetOwner() const { return m_owner; }
    void SetOwner(const TargetLink& owner) { m_owner = owner; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }

    // Reads the error texts through the application's file manager: each "string" child of the
    // root "commanderrors" binds the code of its "cmderr" key to the game string named by its
    // text (a later child for a code replaces an earlier one; an empty text binds nothing). A file
    // that does not open or does not read leaves the table as it is. Raises for a key that names
    // no error code and for a string name the game's table lacks.
    static void LoadCommandErrors(VX5App* application);

    // The game string index of an error code's text, 0 when it has none (or the code is beyond
    // the table).
    static uint32_t GetErrorTextIndex(int32_t code);
    // The game string of the error's explanation in the message log: the "TOOLTIP" field of the
    // error's string (for error 2 of the game's boundary message, when it has one); 0 when there
    // is none.
    static uint32_t FindErrorLogText(const RMGame* game, uint32_t error);
    // Empties the table (every code without text).
    static void ClearCommandErrors() { s_errorTexts.fill(0); }

private:
    // The "BuildBrigade" part of BuildTooltip; article receives the brigade type's.
    void FillBuildBrigadeTooltip(VX5MacroString& text, uint32_t& article) const;
    // The members after the type, read into this new command.
    void LoadMembers(RMApp* application, const VX5XMLTree& element);

    TargetLink m_target;
    TargetLink m_owner;
    bool m_shown = false;
    VX5Vector m_targetOffset;
    VX5Vector m_targetDir;
    std::map<int32_t, PathRequestList> m_pathRequests;
    uint32_t m_error = 0;
    bool m_targetChosen = false;
    float m_lastProgressDay = NewLastProgressDay;
    std::map<Variable, VariableData> m_variables;

    static std::array<uint32_t, ErrorCodeCount> s_errorTexts;
};

// A variable number in saved games: its name, or its number for the variables that have none.
template <>
class VX5BoundSerializer<RMEntityCommandType::RMCommandVariableType>
    : public VX5BoundSerializerBase<RMEntityCommandType::RMCommandVariableType>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override;
    void DoFromText(const std::wstring& text) override;
};

// A variable's three words as a list of integers; one to three integers read back.
template <>
class VX5BoundSerializer<RMEntityCommandType::RMCommandVariableData>
    : public VX5BoundSerializerBase<RMEntityCommandType::RMCommandVariableData>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override;
    void DoLoad(const VX5XMLTree& element) override;
};

// A member holding a command it owns (or none), through the command's saved form; reading needs
// the application whose types and game the command comes from, and replaces the command held.
template <> class VX5Serializer<RMEntityCommand*> : public VX5SerializerBase<RMEntityCommand*>
{
public:
    VX5Serializer() = default;
    explicit VX5Serializer(RMApp* application) : m_application(application) {}
    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application = nullptr;
};

template <> class VX5BoundSerializer<RMEntityCommand*> : public VX5BoundSerializerBase<RMEntityCommand*>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // Nothing is written for no command.
    void DoSave(VX5XMLTree& element) override;
    void DoLoad(const VX5XMLTree& element) override;
};

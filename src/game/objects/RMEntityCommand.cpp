// RMEntityCommand: command creation and copying, variables, path requests, the saved form, and reading
// the command error texts.
#include "game/objects/RMEntityCommand.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObject.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <string_view>

// Makes commands through the entity manager, keeps their target, variables and path requests, and
// writes and reads their saved form. Each way of making one holds the new entity in a unique_ptr
// until a cast has shown it to be a command, and only then hands it on. Path requests are counted
// references that a command owns by key until they are released, taken or moved to a clone. SaveTo
// and LoadFrom must agree on the child names, and the serializers near the end share their helpers
// with SaveTo. This table of error texts is common to all commands, and 0 in it means no text.
std::array<uint32_t, RMEntityCommand::ErrorCodeCount> RMEntityCommand::s_errorTexts{};

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;
constexpr const char* CommandClass = "command";

// The wide text of a name of the definitions: an ASCII name, what they all are, character for
// character (what decoding it gives, without the decoder's cost per character); any other decoded.
std::wstring WidenName(std::string_view name)
{
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there, pass the
    // test and be widened as if it were ASCII.
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::wstring(name.begin(), name.end());
    return VX5ToWide(std::string(name));
}

// The saved form's pieces of a variable: the text of its "type" attribute (the name, or the
// number of a variable without one) and its value node (a list of the three raw words).
std::wstring VariableTypeText(RMEntityCommand::Variable type)
{
    // A variable without a name is saved as its number, so it is not lost: the value 57 would
    // become "57".
    const char* name = RMEntityCommandType::GetVariableName(type);
    return *name != '\0' ? WidenName(name) : std::to_wstring(static_cast<int32_t>(type));
}

VX5XMLDataAny* MakeVariableNode(const RMEntityCommand::VariableData& data)
{
    // The list node holds signed numbers, so a word keeps its bits but may change its look:
    // 0xFFFFFFFF is written as -1, and the loader turns -1 back into the same bits.
    std::vector<int32_t> words;
    words.reserve(data.words.size());
    for (uint32_t word : data.words)
        words.push_back(static_cast<int32_t>(word));
    return new VX5XMLIntList(std::move(words));
}

void ReleaseAll(const RMEntityCommand::PathRequestList& requests)
{
    for (RMPathRequest* request : requests)
        request->Release();
}
} // namespace

RMEntityCommand::RMEntityCommand(RMEntityCommandType* type) : VX5EntityBase(type)
{
}

RMEntityCommand::~RMEntityCommand()
{
    // The requests still listed are references this command owns; without this they would never be
    // given back.
    ReleaseAllPathRequests();
}

std::unique_ptr<RMEntityCommand> RMEntityCommand::CreateCommand(VX5App* application, const std::string& typeName,
                                                                const TargetLink* target,
                                                                const VX5Vector& targetOffset,
                                                                const VX5Vector& targetDir, bool targetChosen)
{
    // A missing application or manager raises the same error as an unknown type, so the caller
    // never gets null from this method.
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Command entity not found: %s", typeName.c_str()));
    std::unique_ptr<VX5EntityBase> entity(
        entities->AddEntity({.className = CommandClass, .typeName = typeName}, RMEntityCommandType::ClassId));
    // The entity still has its owner during the cast, so the throw below destroys an entity of the
    // wrong class instead of leaking it.
    auto* command = dynamic_cast<RMEntityCommand*>(entity.get());
    if (command == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Command entity not found: %s", typeName.c_str()));
    // Ownership passes from the base pointer to the command pointer; without the release both
    // would delete the same object.
    entity.release();
    std::unique_ptr<RMEntityCommand> result(command);
    // Without a target the link stays empty, and GetTargetPoint then takes the offset as the point
    // itself.
    if (target != nullptr)
        result->m_target = *target;
    result->m_targetOffset = targetOffset;
    result->m_targetDir = targetDir;
    result->m_targetChosen = targetChosen;
    return result;
}

std::unique_ptr<RMEntityCommand> RMEntityCommand::CreateIfKnown(VX5App* application,
                                                                const std::string& typeName, uint32_t classId)
{
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return nullptr;
    // An unknown type or one that is no command type ends up as null here, and CreateOfType
    // answers null with null. Use this where a missing type is no error; CreateCommand raises.
    auto* type = dynamic_cast<RMEntityCommandType*>(
        entities->FindType({.className = CommandClass, .typeName = typeName}, classId));
    return CreateOfType(type);
}

std::unique_ptr<RMEntityCommand> RMEntityCommand::CreateOfType(RMEntityCommandType* type)
{
    // Each step passes null on, so a null type, a type without application and an application
    // without manager all end in the one test below.
    VX5App* application = type != nullptr ? type->GetApplication() : nullptr;
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return nullptr;
    std::unique_ptr<VX5EntityBase> entity(entities->CreateFromType(type));
    auto* command = dynamic_cast<RMEntityCommand*>(entity.get());
    // Unlike CreateCommand this returns null; the entity of the wrong class is destroyed by its
    // owner on the way out.
    if (command == nullptr)
        return nullptr;
    entity.release();
    return std::unique_ptr<RMEntityCommand>(command);
}

RMEntityCommandType* RMEntityCommand::GetType() const
{
    // The unchecked cast holds because the constructor accepts nothing but a RMEntityCommandType.
    return static_cast<RMEntityCommandType*>(VX5EntityBase::GetType());
}

RMEntityCommand* RMEntityCommand::Clone()
{
    // The base class makes the new entity; what a command adds to it is copied over below.
    std::unique_ptr<VX5EntityBase> entity(VX5EntityBase::Clone());
    auto* copy = dynamic_cast<RMEntityCommand*>(entity.get());
    if (copy == nullptr)
        VX5_THROW(VX5Exception, "Programmer error: a command type made an entity that is no command.");
    entity.release();
    copy->m_target = m_target;
    copy->m_targetOffset = m_targetOffset;
    copy->m_targetDir = m_targetDir;
    // Moved, not copied: each listed request stands for one reference, and two commands listing it
    // would release it twice. This is why Clone is not const, and why the original has no path
    // requests afterwards.
    copy->m_pathRequests = std::move(m_pathRequests);
    // A moved-from map is valid but not sure to be empty, so it is cleared explicitly.
    m_pathRequests.clear();
    copy->m_variables = m_variables;
    copy->m_targetChosen = m_targetChosen;
    return copy;
}

VX5Vector RMEntityCommand::GetTargetPoint() const
{
    // The offset has two meanings. With a target it is added to the anchor point for this command:
    // anchor (10, 4) and offset (1, -2) give (11, 2). Without one, (1, -2) is itself the point.
    if (const RMCmdObject* target = m_target.Get())
        return target->GetAnchorPoint(GetType()->GetCommand()) + m_targetOffset;
    return m_targetOffset;
}

RMEntityCommand::VariableData& RMEntityCommand::GetVariable(Variable variable,
                                                            const std::optional<VariableData>& defaultValue)
{
    // Returns a reference to the stored value, so the caller's writes change the command.
    const auto found = m_variables.find(variable);
    if (found != m_variables.end())
        return found->second;
    if (!defaultValue)
        VX5_THROW(VX5Exception, "Command variable not found and no default value was given.");
    // The default is stored, not just returned: a later lookup finds it, and it is saved with the
    // command.
    return m_variables.emplace(variable, *defaultValue).first->second;
}

RMEntityCommand::VariableData RMEntityCommand::GetVariableValue(Variable variable,
                                                                const std::optional<VariableData>& defaultValue) const
{
    const auto found = m_variables.find(variable);
    if (found != m_variables.end())
        return found->second;
    if (!defaultValue)
    {
        // This const form returns a copy and stores nothing, so a default given here leaves no
        // trace in the command. The error names the command and the variable's number.
        const std::string name = RMEntityCommandType::GetCommandName(GetType()->GetCommand());
        VX5_THROW(VX5Exception,
                  VX5FormatString("Command variable (%d) not found in %s and no default value was given.",
                                  static_cast<int>(variable), name.c_str()));
    }
    return *defaultValue;
}

void RMEntityCommand::AddToVariable(Variable variable, float amount, const std::optional<VariableData>& defaultValue)
{
    // A missing variable starts from the default: with a default of 2 and an amount of 0.5, 2.5 is
    // stored. Without a default, GetVariable raises. Only the first word is changed.
    VariableData& value = GetVariable(variable, defaultValue);
    value.SetFloat(0, value.GetFloat(0) + amount);
}

float RMEntityCommand::GetVariableFloat(Variable variable) const
{
    // A missing variable reads as 0, just like one that holds 0; FindVariable tells the two apart.
    const auto found = m_variables.find(variable);
    return found != m_variables.end() ? found->second.GetFloat(0) : 0.0f;
}

bool RMEntityCommand::IsProgressRecent() const
{
    const auto* application = dynamic_cast<const RMApp*>(GetType()->GetApplication());
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    // Without a game there is no current day, and the progress counts as not recent. A gap of
    // exactly RecentProgressDays is already too old.
    return game != nullptr && game->GetGameTime().GetDay() - m_lastProgressDay < RecentProgressDays;
}

bool RMEntityCommand::FindVariable(Variable variable, VariableData& out) const
{
    // When the variable is missing, out keeps the value the caller gave it.
    const auto found = m_variables.find(variable);
    if (found == m_variables.end())
        return false;
    out = found->second;
    return true;
}

void RMEntityCommand::AddPathRequest(int32_t key, RMPathRequest* request)
{
    // The first request of a key creates its list. No reference is added here: the command takes
    // over the caller's and releases it later.
    m_pathRequests[key].push_back(request);
}

void RMEntityCommand::ReleasePathRequests(int32_t key)
{
    const auto found = m_pathRequests.find(key);
    if (found == m_pathRequests.end())
        return;
    // The list is taken out of the map before any request is released, so a release that leads
    // back to this command finds the key already gone.
    const PathRequestList requests = std::move(found->second);
    m_pathRequests.erase(found);
    ReleaseAll(requests);
}

RMEntityCommand::PathRequestList RMEntityCommand::TakePathRequests(int32_t key)
{
    const auto found = m_pathRequests.find(key);
    if (found == m_pathRequests.end())
        return {};
    // Nothing is released here: the references pass to the caller, who has to release them.
    PathRequestList requests = std::move(found->second);
    m_pathRequests.erase(found);
    return requests;
}

void RMEntityCommand::ReleaseAllPathRequests()
{
    // Emptied first, so that a request's end cannot find itself still listed.
    const std::map<int32_t, PathRequestList> requests = std::move(m_pathRequests);
    // Moving from a map does not promise to empty it, so the clear makes sure of it.
    m_pathRequests.clear();
    for (const auto& [key, list] : requests)
        ReleaseAll(list);
}

bool RMEntityCommand::HasFailedPathRequest() const
{
    // One failed request under any key is enough; a command without requests has not failed.
    for (const auto& [key, list] : m_pathRequests)
        for (const RMPathRequest* request : list)
            if (request->HasFailed())
                return true;
    return false;
}

bool RMEntityCommand::HasPathRequests(int32_t key) const
{
    const auto found = m_pathRequests.find(key);
    // A key with an empty list counts as having no requests, which is what lets the callers below
    // use front() without a further test.
    return found != m_pathRequests.end() && !found->second.empty();
}

VX5Vector RMEntityCommand::GetPathEndPoint(int32_t key) const
{
    // The default vector stands for no request and looks like any other point, so ask
    // HasPathRequests first where the difference matters.
    if (!HasPathRequests(key))
        return VX5Vector();
    return m_pathRequests.at(key).front()->GetEndPoint();
}

bool RMEntityCommand::GetPathStart(int32_t key, VX5Vector& out) const
{
    if (!HasPathRequests(key))
        return false;
    // Only the first request of the key is looked at. False covers a key without requests, a
    // request without segments and a path on which no point is found at distance 0.
    const VX5PathSegment* path = m_pathRequests.at(key).front()->GetSegments();
    return path != nullptr && path->FindPointAtDistance(0.0f, out) != 0;
}

bool RMEntityCommand::UsesSiegeFormation(bool information) const
{
    const RMCmdObject* target = m_target.Get();
    // The type decides: always, only for information about a running siege, or not at all.
    switch (GetType()->GetUseSiegeFormation())
    {
    case RMEntityCommandType::FormationAlways:
        // Such a command makes no sense without a target, so this raises instead of answering
        // false.
        if (target == nullptr)
            VX5_THROW(VX5Exception, "Siege command does not have target obj.");
        return true;
    case RMEntityCommandType::SiegeFormationInformation:
    {
        // A siege already under way: the target holds a land leader whose group has another member.
        if (!information || target == nullptr)
            return false;
        const RMBrigade* leader = target->FindSiegeLeader(false);
        return leader != nullptr && leader->GetNextGroupMember(0, 0) != nullptr;
    }
    default:
        return false;
    }
}

// Path requests are not written, so a loaded command starts without any.
void RMEntityCommand::SaveTo(VX5XMLTree& element) const
{
    // The nodes the value serializers would make, made here directly: a campaign saves thousands
    // of commands, and binding a serializer per value costs more than the nodes themselves.
    const auto addChild = [&element](const wchar_t* name, VX5XMLElement* value)
    {
        // The child joins the tree before it is filled, so from then on the element holds it and
        // nothing here deletes it.
        auto* child = new VX5XMLTree;
        element.AddChild(child);
        child->AddChild(value);
        child->SetName(std::wstring_view(name));
    };
    addChild(L"type", new VX5XMLCData(WidenName(GetType()->GetSpec().typeName)));
    // The target is saved by ID, with 0 for none; LoadMembers reads 0 the same way and skips the
    // search.
    const uint32_t targetId = m_target.Get() != nullptr ? m_target.Get()->GetID() : 0;
    addChild(L"targetid", new VX5XMLInt(static_cast<int32_t>(targetId)));
    addChild(L"targetoffset", new VX5XMLFloatList(std::vector<float>{m_targetOffset.x, m_targetOffset.y}));
    addChild(L"targetdir", new VX5XMLFloatList(std::vector<float>{m_targetDir.x, m_targetDir.y}));
    addChild(L"targetchosen", new VX5XMLBool(m_targetChosen));
    addChild(L"lastprogressday", new VX5XMLFloat(m_lastProgressDay));
    for (const auto& [type, data] : m_variables)
    {
        // The entry has an owner here until it is complete, and release() then hands it to the
        // element.
        auto entry = std::make_unique<VX5XMLTree>();
        entry->SetName(std::wstring_view(L"variable"));
        entry->AddChild(MakeVariableNode(data));
        // The attribute is the key of the map entry: LoadMembers names the same "type" when it
        // reads the "variable" children back.
        entry->SetAttribute(std::wstring_view(L"type"), new VX5XMLCData(VariableTypeText(type)));
        element.AddChild(entry.release());
    }
}

std::unique_ptr<RMEntityCommand> RMEntityCommand::LoadFrom(RMApp* application, const VX5XMLTree& element)
{
    std::string typeName;
    // The type name comes first because it decides which entity is made; the other members need
    // that entity to be read into.
    VX5Serializer<std::string>().Bind(typeName)->LoadChildren(L"type", element);
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, "No entity manager to make the saved command " + typeName + ".");
    VX5EntityBase* entity = nullptr;
    VX5EntityManager::AddEntityForReference(
        VX5ToWide(typeName), entity,
        {.manager = entities, .classKeyword = CommandClass, .classId = VX5EntityBaseType::ClassId});
    // The raw pointer gets an owner at once, so the throw below also destroys an entity that is no
    // command.
    std::unique_ptr<VX5EntityBase> owned(entity);
    auto* command = dynamic_cast<RMEntityCommand*>(entity);
    if (command == nullptr)
        VX5_THROW(VX5Exception, "Entity not found: " + std::string(CommandClass) + "(" + typeName + ")");
    owned.release();
    std::unique_ptr<RMEntityCommand> result(command);
    try
    {
        result->LoadMembers(application, element);
    }
    catch (const VX5Exception&)
    {
        // Errors of the game's own class pass on unchanged; only other standard errors are wrapped
        // below with the command's type name. Either way the half-read command is destroyed with
        // result.
        throw;
    }
    catch (const std::exception& error)
    {
        // The value readers raise their own errors for texts that are no numbers.
        VX5_THROW(VX5Exception, "Could not read the saved command " + typeName + ": " + error.what());
    }
    return result;
}

void RMEntityCommand::LoadMembers(RMApp* application, const VX5XMLTree& element)
{
    uint32_t targetId = 0;
    RMDefaultSerializer(uint32_t{0}).Bind(targetId)->LoadChildren(L"targetid", element);
    if (targetId != 0)
    {
        // The application is not null here, since LoadFrom has already raised for that case.
        RMGame* game = application->GetGame();
        if (game == nullptr)
            VX5_THROW(VX5Exception, "No game to find the target of a saved command.");
        // The search happens at once, so the game's objects have to be in place before the
        // commands aimed at them are loaded.
        m_target = game->FindCmdObjectById(targetId);
    }
    RMDefaultSerializer(VX5Vector()).Bind(m_targetOffset)->LoadChildren(L"targetoffset", element);
    RMDefaultSerializer(VX5Vector()).Bind(m_targetDir)->LoadChildren(L"targetdir", element);
    RMDefaultSerializer(false).Bind(m_targetChosen)->LoadChildren(L"targetchosen", element);
    RMDefaultSerializer(0.0f).Bind(m_lastProgressDay)->LoadChildren(L"lastprogressday", element);
    // The wrapper works on m_variables through the key attribute "type", so each "variable" child
    // becomes one entry of the map.
    VX5SznMap<std::map<Variable, VariableData>> map(m_variables, L"type");
    VX5Serializer<decltype(map)>().Bind(map)->LoadChildren(L"variable", element);
}

void VX5BoundSerializer<RMEntityCommandType::RMCommandVariableType>::DoToText(std::wstring& text)
{
    // SaveTo uses the same helper, so a key has the same text whichever way it is saved.
    text = VariableTypeText(Object());
}

void VX5BoundSerializer<RMEntityCommandType::RMCommandVariableType>::DoFromText(const std::wstring& text)
{
    Object() = RMEntityCommandType::VariableFromName(VX5ToNarrow(text));
}

void VX5BoundSerializer<RMEntityCommandType::RMCommandVariableData>::DoSave(VX5XMLTree& element)
{
    element.AddChild(MakeVariableNode(Object()));
}

void VX5BoundSerializer<RMEntityCommandType::RMCommandVariableData>::DoLoad(const VX5XMLTree& element)
{
    const VX5XMLDataAny* value = FirstValue(element);
    // An element without a value gives an empty text, which the check for a zero count below
    // refuses.
    const std::string text = value != nullptr ? VX5ToNarrow(*value->GetText()) : std::string();
    RMEntityCommandType::RMCommandVariableData read;
    size_t count = 0;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    while (true)
    {
        // from_chars does not skip leading white space, so it is done here. Reaching the end after
        // it means the text is used up, and trailing spaces do no harm.
        while (position != end && (*position == ' ' || *position == '\t' || *position == '\n' || *position == '\r'))
            ++position;
        if (position == end)
            break;
        // A word is the signed or unsigned form of its bits.
        int64_t number = 0;
        // 64 bits hold both forms of a word, so -1 and 4294967295 can each be read before the
        // range is tested.
        const auto [next, error] = std::from_chars(position, end, number);
        // A number has to end at white space or at the end of the text, so "12x" is refused
        // instead of being read as 12.
        const bool isWord = error == std::errc() && (next == end || *next == ' ' || *next == '\t' ||
                                                     *next == '\n' || *next == '\r');
        // The count is tested before the store below, so a further number raises instead of being
        // written past the last word.
        if (!isWord || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<uint32_t>::max() || count == read.words.size())
            VX5_THROW(VX5Exception, "A command variable holds one to three 32-bit integers, not '" + text + "'.");
        // The cast keeps the low 32 bits: -1 and 4294967295 both become 0xFFFFFFFF.
        read.words[count++] = static_cast<uint32_t>(number);
        position = next;
    }
    if (count == 0)
        VX5_THROW(VX5Exception, "A command variable holds one to three 32-bit integers, not '" + text + "'.");
    // Assigned only after the whole text has been read, so an error leaves the old value as it
    // was. Words the text does not give keep what a new record holds.
    Object() = read;
}

void VX5BoundSerializer<RMEntityCommand*>::DoSave(VX5XMLTree& element)
{
    // A null command writes nothing and leaves the element as it is.
    if (Object() != nullptr)
        Object()->SaveTo(element);
}

void VX5BoundSerializer<RMEntityCommand*>::DoLoad(const VX5XMLTree& element)
{
    // The new command is loaded before the old one is deleted, so a failed load raises with the
    // old command still in place. The bound pointer owns its command.
    std::unique_ptr<RMEntityCommand> command = RMEntityCommand::LoadFrom(GetSerializer().GetApplication(), element);
    delete Object();
    Object() = command.release();
}

void RMEntityCommand::LoadCommandErrors(VX5App* application)
{
    VX5FileManager* files = application != nullptr ? application->GetFileManager() : nullptr;
    // Without a file manager, a file or a readable root the method simply returns, and the table
    // keeps its entries.
    if (files == nullptr)
        return;
    const VX5ConfigFilePtr file(
        files->LoadFile(VX5FileReference("resources\\data\\commanderrors.xnt"), ReadFlags));
    if (file == nullptr)
        return;
    VX5ConfigNode root(application, "commanderrors");
    if (root.Load(file.get(), "commanderrors", 0) == 0)
        return;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    root.Rewind();
    while (root.NextChild("string") != 0)
    {
        // The attribute's key gives the error code, which is the index into the table.
        const int32_t code = RMCommandErrorFromKey(root.CurrentChild()->GetAttribute("cmderr"));
        std::string name;
        root.ReadChildString(name);
        // An empty name leaves the entry unchanged; of two strings with the same code the later
        // one counts.
        if (!name.empty())
            s_errorTexts[static_cast<uint32_t>(code)] = strings.FindIndex(name);
    }
}

uint32_t RMEntityCommand::GetErrorTextIndex(int32_t code)
{
    // The sign is tested before the cast, which would turn -1 into 4294967295. A code outside the
    // table gives 0, the same as a code without text.
    if (code < 0 || static_cast<uint32_t>(code) >= ErrorCodeCount)
        return 0;
    return s_errorTexts[static_cast<uint32_t>(code)];
}

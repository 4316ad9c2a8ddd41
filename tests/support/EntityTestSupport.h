// EntityTestSupport: an application with its managers, test entity types and prototypes, and a
// capture of the debugger output, for the tests of entities, their manager and the game base.
#pragma once

#include "platform/PlatformDebugOutput.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/VX5App.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VX5ConfigNode;
class VX5EntityManager;

// Collects what is written to the debugger output while it lives, one entry per write.
class ScopedDebugCapture
{
public:
    ScopedDebugCapture();
    ~ScopedDebugCapture();
    ScopedDebugCapture(const ScopedDebugCapture&) = delete;
    ScopedDebugCapture& operator=(const ScopedDebugCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    // Every write joined.
    std::string Text() const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    PlatformDebugSink m_previous;
};

// What happened to the test types and prototypes, in order.
struct EntityTestLog
{
    // "create <class keyword>|<the definition's type name>" for each type a prototype was asked for, "reload
    // <key>" for each reload, "destroy <key>" for each type destroyed, "release <key>" and "cache <key>
    // <argument>" for the resource passes.
    std::vector<std::string> events;
};

// A type of a chosen class id (besides "UNKN") that records its reloads, resource passes and
// destruction, and makes plain entities unless told to make none.
class TestEntityType : public VX5EntityBaseType
{
public:
    TestEntityType(VX5App* application, VX5ConfigNode* node, uint32_t classId, EntityTestLog* log);
    ~TestEntityType() override;

    VX5EntityBase* CreateEntity() override;
    bool Reload(VX5ConfigNode* node) override;
    bool CacheResources(uint32_t argument) override;
    bool ReleaseResources() override;
    bool IsKindOf(uint32_t classId) const override;

    // The value of the definition's "colour" child when the type was built or last reloaded.
    const std::string& GetColour() const { return m_colour; }
    void SetMakesNoEntity(bool makesNone) { m_makesNoEntity = makesNone; }

private:
    uint32_t m_classId;
    EntityTestLog* m_log;
    std::string m_colour;
    bool m_makesNoEntity = false;
};

// Builds TestEntityType of its class id; or answers null, or throws, when told so.
class TestEntityPrototype : public VX5EntityTypePrototype
{
public:
    enum class Behaviour
    {
        Build,
        AnswerNull,
        Throw, // VX5Exception "Bad definition."
    };

    TestEntityPrototype(std::string classKeyword, uint32_t classId, EntityTestLog* log,
                        Behaviour behaviour = Behaviour::Build);

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;

    uint32_t GetCalls() const { return m_calls; }
    VX5ConfigNode* GetLastNode() const { return m_lastNode; }
    void SetBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }

private:
    std::string m_classKeyword;
    uint32_t m_classId;
    EntityTestLog* m_log;
    Behaviour m_behaviour;
    uint32_t m_calls = 0;
    VX5ConfigNode* m_lastNode = nullptr;
};

// An application with an initialised expression manager and entity manager; optionally a file
// manager over a folder, mounted as the entity file system ("ENTS"), in which definitions, their
// includes and their required files are all found.
class TestApplication : public VX5App
{
public:
    TestApplication();
    explicit TestApplication(const std::wstring& folder);

    VX5EntityManager& Entities() const;
};

// The first top-level element of the XML text, read into a configuration tree that owns it.
struct ParsedDefinition
{
    std::unique_ptr<VX5ConfigNode> root;
    VX5ConfigNode* definition = nullptr;
};
ParsedDefinition ParseDefinition(VX5App* application, const std::string& xml);

// Gives the application the sample game's files as start-up sees them: its loose files as "DFLT",
// its entity archive (when built) as "ENTS", its font registry (definitions name font families,
// which must be known when they are read) and the built-in prototypes.
void MountSampleGame(TestApplication& application);

// ConfigTestSupport: an application whose entity file system is one folder, memory files, and a
// comparison of configuration trees for the configuration tests.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/VX5App.h"
#include "vx5/VX5AppIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class VX5Buffer;
class VX5ConfigNode;

// A type that only exists to be found again.
class ConfigTestType : public VX5EntityBaseType
{
public:
    using VX5EntityBaseType::VX5EntityBaseType;
    VX5EntityBase* CreateEntity() override { return nullptr; }
};

// Builds ConfigTestType types and remembers the definitions it was given, as the class keyword
// and type name they hold ("class|type").
class ConfigTestPrototype : public VX5EntityTypePrototype
{
public:
    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
    const std::vector<std::string>& Definitions() const { return m_definitions; }

private:
    std::vector<std::string> m_definitions;
};

// An application with a file manager that mounts folder as the entity file system ("ENTS"), an
// entity manager that knows the classes registered with AddClass, and an expression manager.
class ConfigTestApp : public VX5App
{
public:
    explicit ConfigTestApp(const std::filesystem::path& folder);
    ~ConfigTestApp();

    void AddClass(const std::string& classKeyword);
    ConfigTestPrototype& Prototype() { return m_prototype; }
    // Whether the entity manager has the type.
    bool HasType(const std::string& className, const std::string& typeName) const;

private:
    VX5AppIdentity m_identity;
    ConfigTestPrototype m_prototype;
};

// A memory file holding exactly text, positioned at its start.
std::unique_ptr<VX5Buffer> MemoryFile(const std::string& text);
// What was written into buffer so far (its bytes up to the position).
std::string WrittenText(VX5Buffer& buffer);

// Trees are equal when their names, own values (compared as text; number nodes also by kind),
// attributes (other than "type", "numvals" and "encoding", which describe the values) and
// children, in order, are. The two roots' own names are not compared.
::testing::AssertionResult ConfigTreesEqual(const VX5ConfigNode& expected, const VX5ConfigNode& actual);
// The tree as indented text (name, values, attributes), for failure messages and quick checks.
std::string DescribeConfigTree(const VX5ConfigNode& node);

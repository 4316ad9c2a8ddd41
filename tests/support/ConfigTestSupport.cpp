// ConfigTestSupport: the test application, memory files and tree comparison.
#include "support/ConfigTestSupport.h"

#include "vx5/Entities/VX5ConfigBinary.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include <cstring>
#include <sstream>

// Sets up an application over one folder and compares configuration trees as text. Types are built
// by one prototype, which notes each definition it is handed, so a test can see what the entity
// manager read. The comparison and the printed description share the same two helpers for values
// and attributes, so what counts as a difference also shows in the failure message. Memory files
// go the other way round: one helper fills a buffer for reading, the other returns what was
// written.
VX5EntityBaseType* ConfigTestPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    std::string className;
    std::string typeName;
    if (node != nullptr && node->FirstChild("class"))
        node->ReadChildString(className);
    if (node != nullptr && node->FirstChild("type"))
        node->ReadChildString(typeName);
    // A child that is not there, or a null node, leaves its part empty: a definition with class
    // "tree" and no type is recorded as "tree|".
    m_definitions.push_back(className + "|" + typeName);
    return new ConfigTestType(application, node);
}

ConfigTestApp::ConfigTestApp(const std::filesystem::path& folder)
{
    m_identity.makerFolderName = L"Quendral Tests";
    m_identity.productFolderName = L"Config";
    auto* files = new VX5FileManager(&m_identity);
    SetFileManager(files);
    files->Mount(new VX5Win32FileSystem(folder.wstring()), VX5FourCC("ENTS"));
    auto* expressions = new VX5ExpressionManager();
    SetExpressionManager(expressions);
    expressions->Initialize(this);
    auto* entities = new VX5EntityManager();
    SetEntityManager(entities);
    entities->Init(this);
}

ConfigTestApp::~ConfigTestApp() = default;

void ConfigTestApp::AddClass(const std::string& classKeyword)
{
    // Every class shares the one prototype, so its definitions are listed in the order they were
    // built, across all classes added here.
    GetEntityManager()->RegisterPrototype(&m_prototype, classKeyword);
}

bool ConfigTestApp::HasType(const std::string& className, const std::string& typeName) const
{
    return GetEntityManager()->FindType(VX5EntitySpec{.className = className, .typeName = typeName},
                                        VX5EntityManager::AnyClass) != nullptr;
}

std::unique_ptr<VX5Buffer> MemoryFile(const std::string& text)
{
    auto buffer = std::make_unique<VX5Buffer>(nullptr);
    buffer->Allocate(static_cast<uint32_t>(text.size()), 0);
    // memcpy needs valid pointers even for a length of zero, so empty text skips the copy.
    if (!text.empty())
        std::memcpy(buffer->GetData(), text.data(), text.size());
    return buffer;
}

// The length is the buffer's current position, not its size: moving back to the start before this
// call gives an empty string. Passing the length also keeps zero bytes inside the text.
std::string WrittenText(VX5Buffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.Tell());
}

namespace
{
// These attributes are left out of comparison and description, whatever the case of their names,
// so two trees may state them differently and still be equal.
bool DescribesValues(const VX5ConfigAttribute& attribute)
{
    return VX5StringEqualsNoCase(attribute.name, "type") ||
           VX5StringEqualsNoCase(attribute.name, "numvals") ||
           VX5StringEqualsNoCase(attribute.name, "encoding");
}

std::vector<std::string> ValueTexts(const VX5ConfigNode& node)
{
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < node.GetValueCount(); ++i)
    {
        // The question mark stays in the list if the read writes nothing, so the value keeps its
        // place and the number of texts still matches the value count.
        std::string text = "?";
        node.ReadValueAt(i, &text, VX5ValueKindString, 4);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> AttributeTexts(const VX5ConfigNode& node)
{
    std::vector<std::string> texts;
    for (const VX5ConfigAttribute& attribute : node.GetAttributes())
        if (!DescribesValues(attribute))
            texts.push_back(attribute.name + "=" + attribute.value);
    return texts;
}

void Describe(const VX5ConfigNode& node, const std::string& indent, std::ostringstream& out)
{
    out << indent << node.GetName();
    // The kind is printed for number nodes that hold values, the same condition under which
    // SameNode compares it.
    if (node.GetValueCount() > 0 && dynamic_cast<const VX5ConfigBinary*>(&node))
        out << " (kind " << node.GetValueKind() << ")";
    for (const std::string& value : ValueTexts(node))
        out << " [" << value << "]";
    for (const std::string& attribute : AttributeTexts(node))
        out << " {" << attribute << "}";
    out << "\n";
    for (const auto& child : node.GetChildren())
        Describe(*child, indent + "  ", out);
}

// Walks both trees together, depth first, and stops at the first difference. Each call sets where
// on entry, so after a failure it names the expected tree's node at which the walk stopped. After
// a success it merely holds the last node visited.
bool SameNode(const VX5ConfigNode& a, const VX5ConfigNode& b, bool compareNames, std::string& where)
{
    where = a.GetName();
    if (compareNames && a.GetName() != b.GetName())
        return false;
    if (ValueTexts(a) != ValueTexts(b) || AttributeTexts(a) != AttributeTexts(b))
        return false;
    const bool aNumbers = dynamic_cast<const VX5ConfigBinary*>(&a) != nullptr && a.GetValueCount() > 0;
    const bool bNumbers = dynamic_cast<const VX5ConfigBinary*>(&b) != nullptr && b.GetValueCount() > 0;
    // Equal texts are not enough: a text node "5" differs from a number node holding 5, and so do
    // two number nodes of different kinds.
    if (aNumbers != bNumbers || (aNumbers && a.GetValueKind() != b.GetValueKind()))
        return false;
    if (a.GetChildren().size() != b.GetChildren().size())
        return false;
    // The child counts are known to match here, so this iterator cannot run past the end. Children
    // are paired by position, and their names count, unlike those of the roots.
    auto other = b.GetChildren().begin();
    for (const auto& child : a.GetChildren())
        if (!SameNode(*child, **other++, true, where))
            return false;
    return true;
}
} // namespace

std::string DescribeConfigTree(const VX5ConfigNode& node)
{
    std::ostringstream out;
    Describe(node, "", out);
    return out.str();
}

::testing::AssertionResult ConfigTreesEqual(const VX5ConfigNode& expected, const VX5ConfigNode& actual)
{
    std::string where;
    if (SameNode(expected, actual, false, where))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "trees differ at " << where << "\nexpected:\n"
                                         << DescribeConfigTree(expected) << "actual:\n"
                                         << DescribeConfigTree(actual);
}

// RMAutodetectRules: walking the rule documents, evaluating the tests and narrowing the intervals.
#include "game/app/RMAutodetectRules.h"

#include "game/app/RMSettingsSerializer.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <memory>

namespace
{
// The text of an element's first child when that is a value, else the empty text.
std::wstring ElementText(const VX5XMLTree& element)
{
    // Only the first child counts: an element holding the text 2000 gives "2000", while one that
    // starts with a nested element gives the empty text.
    if (element.GetChildren().empty())
        return std::wstring();
    const VX5XMLDataAny* value = element.GetChildren().front()->AsDataAny();
    return value != nullptr ? *value->GetText() : std::wstring();
}

// The text of the attribute, or nothing when the element lacks it.
std::optional<std::wstring> AttributeText(const VX5XMLTree& element, const wchar_t* name)
{
    // A missing attribute stays distinct from an empty one, so Apply can skip a strategy without a
    // test yet still hand an empty test to the parser.
    const VX5XMLDataAny* value = element.GetAttribute(name);
    if (value == nullptr)
        return std::nullopt;
    return *value->GetText();
}

uint32_t ReadDetail(const VX5XMLTree& element)
{
    // Gives detail a defined value before the serializer binds to it. The enum's number is what
    // the interval compares, so "medium" becomes 2.
    RMSettings::Detail detail = RMSettings::Detail::Lowest;
    VX5Serializer<RMSettings::Detail>().Bind(detail)->FromText(ElementText(element));
    return static_cast<uint32_t>(detail);
}

uint32_t ReadPixelLimit(const VX5XMLTree& element)
{
    const std::wstring text = ElementText(element);
    // Must be tested before the text is read as a number. NoPixelLimit is the largest uint32_t, so
    // the interval comparisons need no special case: as a maximum it lowers nothing, and as a
    // minimum it rises to the current maximum.
    if (text == L"desktop")
        return RMAutodetectRules::NoPixelLimit;
    uint32_t limit = 0;
    VX5Serializer<uint32_t>().Bind(limit)->FromText(text);
    return limit;
}

[[noreturn]] void ThrowUnknownTag(const std::wstring& name, const std::wstring& fileName)
{
    VX5_THROW(VX5Exception,
              L"Unknown tag name '" + name + L"' encountered in autodetect file '" + fileName + L"'.");
}
} // namespace

void RMAutodetectRules::Interval::RaiseMinimum(uint32_t value)
{
    // Keeps minimum <= maximum: raising [0, 1] to 3 gives [1, 1], and a value at or below the
    // minimum changes nothing.
    if (value > minimum)
        minimum = std::min(value, maximum);
}

void RMAutodetectRules::Interval::LowerMaximum(uint32_t value)
{
    // The mirror case: lowering [2, 3] to 1 gives [2, 2].
    if (value < maximum)
        maximum = std::max(value, minimum);
}

// The expression manager and the resolver are kept by reference and must outlive this object; the
// loader is moved in and owned.
RMAutodetectRules::RMAutodetectRules(const VX5ExpressionManager& expressions,
                                     VX5ExpressionVarResolver& resolver, DocumentLoader loader)
    : m_expressions(expressions), m_resolver(resolver), m_loader(std::move(loader))
{
}

void RMAutodetectRules::LoadDocumentFile(const std::wstring& fileName, VX5XMLTree& document)
{
    document.LoadFile(fileName);
}

void RMAutodetectRules::ReadFile(const std::wstring& fileName)
{
    // The named file has depth 0. Neither the document count nor the intervals are reset, so a
    // second reading on the same object goes on from the first.
    ReadFile(fileName, 0);
}

void RMAutodetectRules::Apply(const VX5XMLTree& root, const std::wstring& fileName)
{
    Apply(root, fileName, 0);
}

void RMAutodetectRules::ReadFile(const std::wstring& fileName, uint32_t depth)
{
    // Depth 16 is still read and 17 raises the error, so a chain can hold the first file and 16
    // nested ones.
    if (depth > MaxIncludeDepth)
        VX5_THROW(VX5Exception, L"The autodetect file '" + fileName + L"' is included more than " +
                                    std::to_wstring(MaxIncludeDepth) + L" levels deep.");
    // Depth alone does not bound the work: sixteen files that each include the next one twice
    // would ask for 65536 documents at the deepest level.
    if (m_documents >= MaxDocuments)
        VX5_THROW(VX5Exception, L"Reading the autodetect file '" + fileName + L"' would make more than " +
                                    std::to_wstring(MaxDocuments) + L" documents in one detection.");
    ++m_documents;
    VX5XMLTree document;
    m_loader(fileName, document);
    Apply(document, fileName, depth);
}

void RMAutodetectRules::Apply(const VX5XMLTree& root, const std::wstring& fileName, uint32_t depth)
{
    // Children are handled in document order and an include is read in place, so its rules take
    // effect before those that follow it and win over them.
    for (const VX5XMLElement* child : root.GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr)
            continue;
        const std::wstring& name = element->GetName();
        if (name == L"strategy")
        {
            const std::optional<std::wstring> test = AttributeText(*element, L"test");
            if (!test)
                continue;
            // The children of a strategy that does not pass are never looked at, so an unknown tag
            // among them raises no error.
            if (Passes(*test).value_or(false))
                ApplyStrategy(*element, fileName);
        }
        else if (name == L"include")
        {
            // The name goes to the loader as written; it is not resolved against the folder of the
            // including file.
            if (const std::optional<std::wstring> file = AttributeText(*element, L"file"))
                ReadFile(*file, depth + 1);
        }
        else
            ThrowUnknownTag(name, fileName);
    }
}

void RMAutodetectRules::ApplyStrategy(const VX5XMLTree& strategy, const std::wstring& fileName)
{
    for (const VX5XMLElement* child : strategy.GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr)
            continue;
        const std::wstring& name = element->GetName();
        if (name == L"detailmin")
            m_detail.RaiseMinimum(ReadDetail(*element));
        else if (name == L"detailmax")
            m_detail.LowerMaximum(ReadDetail(*element));
        else if (name == L"detail")
        {
            // Read once and used for both ends: "medium" turns [0, 3] into [2, 3] and then [2, 2].
            // A value outside the interval settles on the nearer end, so "high" on [0, 1] gives
            // [1, 1].
            const uint32_t detail = ReadDetail(*element);
            m_detail.RaiseMinimum(detail);
            m_detail.LowerMaximum(detail);
        }
        else if (name == L"mpmin")
            m_pixelLimit.RaiseMinimum(ReadPixelLimit(*element));
        else if (name == L"mpmax")
            m_pixelLimit.LowerMaximum(ReadPixelLimit(*element));
        else if (name == L"mp")
        {
            const uint32_t limit = ReadPixelLimit(*element);
            m_pixelLimit.RaiseMinimum(limit);
            m_pixelLimit.LowerMaximum(limit);
        }
        else
            ThrowUnknownTag(name, fileName);
    }
}

std::optional<bool> RMAutodetectRules::Passes(const std::wstring& test) const
{
    // The unique_ptr owns the parsed tree, which is freed after this one evaluation.
    const std::unique_ptr<VX5ExpressionNode> expression(m_expressions.ParseInfix(VX5ToNarrow(test)));
    if (!expression)
        return std::nullopt;
    // Not-a-number compares unequal to 0, so it passes.
    return expression->Evaluate(&m_resolver, nullptr) != 0.0f;
}

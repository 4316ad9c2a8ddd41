// RMAutodetectRules: the reader of the hardware detection rules ("autodetect.xml" and its includes).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class VX5ExpressionManager;
class VX5ExpressionVarResolver;
class VX5XMLTree;

/*
 * Reads rule documents and narrows two intervals with them: the detail levels allowed (0
 * lowest to 3 high) and the pixel limit in thousands of pixels (NoPixelLimit for none).
 *
 * A document's root may have any name. Its element children are, in order, "strategy" with the
 * attribute "test" (an infix expression; its children apply only when the expression yields
 * something other than 0, not-a-number included; a strategy without a test or whose test has
 * no tokens is skipped) and "include" with the attribute "file" (that document, read here with
 * the same rules; one without "file" is skipped). A strategy's element children are "detailmin",
 * "detailmax" and "detail" (both, minimum first), holding "lowest", "low", "medium" or "high",
 * and "mpmin", "mpmax" and "mp" holding a decimal count of thousands of pixels or "desktop" (no
 * limit). Anything but elements is skipped.
 *
 * Raising a minimum never takes it past the maximum, lowering a maximum never below the
 * minimum, so earlier rules win over later ones that contradict them. Includes nest at most
 * MaxIncludeDepth deep and one reading takes at most MaxDocuments documents in all, so that a
 * file that includes itself ends with an error instead of exhausting the stack.
 *
 * Does not change anything but its own intervals: the caller applies them once the reading has
 * ended without error.
 */
class RMAutodetectRules
{
public:
    // Reads the document named as an include names it into the tree (which it clears first).
    using DocumentLoader = std::function<void(const std::wstring& fileName, VX5XMLTree& document)>;

    struct Interval
    {
        uint32_t minimum;
        uint32_t maximum;

        // When value exceeds the minimum, the minimum becomes the smaller of value and maximum.
        void RaiseMinimum(uint32_t value);
        // When value is below the maximum, the maximum becomes the larger of value and minimum.
        void LowerMaximum(uint32_t value);
    };

    static constexpr uint32_t NoPixelLimit = 0xFFFFFFFFu;
    static constexpr uint32_t HighestDetail = 3;
    static constexpr uint32_t MaxIncludeDepth = 16;
    static constexpr uint32_t MaxDocuments = 256;

    // The tests are parsed by the expression manager and evaluated with the resolver. Documents
    // come from the loader; the default opens files relative to the current folder.
    RMAutodetectRules(const VX5ExpressionManager& expressions, VX5ExpressionVarResolver& resolver,
                      DocumentLoader loader = LoadDocumentFile);

    // Reads the named document with the loader and applies its rules.
    void ReadFile(const std::wstring& fileName);
    // Applies the rules of a document already read; fileName names it in errors.
    void Apply(const VX5XMLTree& root, const std::wstring& fileName);

    // Starting at [0, 3] and [0, NoPixelLimit].
    const Interval& GetDetail() const { return m_detail; }
    const Interval& GetPixelLimit() const { return m_pixelLimit; }

    // Opens the file (text or Fast Infoset) relative to the current folder.
    static void LoadDocumentFile(const std::wstring& fileName, VX5XMLTree& document);

private:
    void ReadFile(const std::wstring& fileName, uint32_t depth);
    void Apply(const VX5XMLTree& root, const std::wstring& fileName, uint32_t depth);
    void ApplyStrategy(const VX5XMLTree& strategy, const std::wstring& fileName);
    // Whether the test text yields a value other than 0; nothing when it has no tokens.
    std::optional<bool> Passes(const std::wstring& test) const;

    const VX5ExpressionManager& m_expressions;
    VX5ExpressionVarResolver& m_resolver;
    DocumentLoader m_loader;
    Interval m_detail{0, HighestDetail};
    Interval m_pixelLimit{0, NoPixelLimit};
    uint32_t m_documents = 0;
};

// VX5XMLBlock: the tokens into which the configuration XML reader splits a text (text runs,
// unparsed sections, tags).
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

// One token. The builder takes tokens off the front of the list and deletes each once used.
class VX5XMLBlock
{
public:
    static constexpr uint32_t KindText = 0;
    static constexpr uint32_t KindTag = 1;
    static constexpr uint32_t KindUnparsed = 2;

    explicit VX5XMLBlock(uint32_t kind) : m_kind(kind) {}
    virtual ~VX5XMLBlock() = default;

    uint32_t GetKind() const { return m_kind; }

private:
    uint32_t m_kind;
};

using VX5XMLBlockList = std::list<std::unique_ptr<VX5XMLBlock>>;

// The text between two tags, without its leading white space.
class VX5XMLData : public VX5XMLBlock
{
public:
    explicit VX5XMLData(std::string text) : VX5XMLBlock(KindText), m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

// The content of a CDATA section, taken unchanged.
class VX5XMLDataUnparsed : public VX5XMLBlock
{
public:
    explicit VX5XMLDataUnparsed(std::string text) : VX5XMLBlock(KindUnparsed), m_text(std::move(text)) {}
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

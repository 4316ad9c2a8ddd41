// RMScenarioChildren: the one pass over the root's children and the look-ups through it.
#include "game/world/RMScenarioChildren.h"

#include "vx5/xml/VX5XMLTree.h"

RMScenarioChildren::RMScenarioChildren(const VX5XMLTree& element) : m_element(element)
{
    // The names are the children's own: they live as long as the document.
    for (const VX5XMLElement* node : element.GetChildren())
        if (const VX5XMLTree* child = node->AsTree())
            m_byName[std::wstring_view(child->GetName())].push_back(child);
}

const RMScenarioChildren::Elements& RMScenarioChildren::All(std::wstring_view name) const
{
    static const Elements None;
    const auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second : None;
}

const VX5XMLTree* RMScenarioChildren::Last(std::wstring_view name) const
{
    const Elements& elements = All(name);
    return elements.empty() ? nullptr : elements.back();
}

std::unique_ptr<VX5XMLTree> RMScenarioChildren::CopyNamed(std::span<const wchar_t* const> names) const
{
    auto copy = std::make_unique<VX5XMLTree>(m_element.GetName().c_str());
    for (const wchar_t* name : names)
        for (const VX5XMLTree* child : All(name))
            copy->AddChild(child->Clone());
    return copy;
}

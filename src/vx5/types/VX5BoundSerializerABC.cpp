// VX5BoundSerializerABC: the entry points, with the accessor's fetch before saves and store after loads.
#include "vx5/types/VX5BoundSerializerABC.h"

#include "vx5/VX5Exception.h"

void VX5BoundSerializerABC::Fetch()
{
    if (m_accessor)
        m_accessor->Fetch();
}

void VX5BoundSerializerABC::FetchUnchangedValue()
{
    if (!m_accessor)
        return;
    try
    {
        m_accessor->Fetch();
    }
    catch (const VX5Exception&)
    {
        // The property has no value that could be kept (an index whose name no table holds):
        // the load goes on from the accessor's empty value, and what it reads replaces the
        // property as a whole.
    }
    catch (const VX5LanguageException&)
    {
        // As above.
    }
}

void VX5BoundSerializerABC::Store()
{
    if (m_accessor)
        m_accessor->Store();
}

void VX5BoundSerializerABC::ToText(std::wstring& text)
{
    Fetch();
    DoToText(text);
}

void VX5BoundSerializerABC::FromText(const std::wstring& text)
{
    DoFromText(text);
    Store();
}

void VX5BoundSerializerABC::SaveTo(VX5XMLTree& element)
{
    Fetch();
    DoSave(element);
}

void VX5BoundSerializerABC::LoadFrom(const VX5XMLTree& element)
{
    FetchUnchangedValue();
    DoLoad(element);
    Store();
}

void VX5BoundSerializerABC::SaveAttribute(const std::wstring& name, VX5XMLTree& element)
{
    Fetch();
    DoSaveAttribute(name, element);
}

void VX5BoundSerializerABC::LoadAttribute(const std::wstring& name, const VX5XMLTree& element)
{
    if (DoLoadAttribute(name, element))
        Store();
}

void VX5BoundSerializerABC::SaveChild(const std::wstring& name, VX5XMLTree& element)
{
    Fetch();
    DoSaveChild(name, element);
}

void VX5BoundSerializerABC::LoadChildren(const std::wstring& name, const VX5XMLTree& element)
{
    if (DoLoadChildren(name, element))
        Store();
}

void VX5BoundSerializerABC::AppendParam(std::wstring& line)
{
    Fetch();
    DoAppendParam(line);
}

void VX5BoundSerializerABC::ReadNextParam(SerializerKeyList& list)
{
    DoReadNextParam(list);
    Store();
}

void VX5BoundSerializerABC::AppendNamedParam(const std::wstring& name, std::wstring& line)
{
    Fetch();
    DoAppendNamedParam(name, line);
}

void VX5BoundSerializerABC::ReadNamedParam(const std::wstring& name, SerializerKeyList& list)
{
    if (DoReadNamedParam(name, list))
        Store();
}

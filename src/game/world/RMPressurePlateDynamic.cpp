// RMPressurePlateDynamic: binding the plate to its brigade, and its saved form.
#include "game/world/RMPressurePlateDynamic.h"

#include "game/brigades/RMBrigade.h"
#include "game/world/RMDefaultSerializer.h"
#include "game/world/RMGame.h"

// Ties a plate to one brigade, given at construction or looked up by tag in Initialize, and reads
// and writes the plate as XML or as command parameters. The brigade pointer is not owned: the
// destructor and ReleaseBrigade cut the link from either end. Initialize replaces the static
// plate's version without calling it, so the checks for city, regions and origin do not run here.
RMPressurePlateDynamic::RMPressurePlateDynamic(const std::wstring& name, const std::wstring& unitTag, float radius,
                                               RMBrigade* brigade)
    : RMPressurePlateStatic(name, radius), m_unitTag(unitTag), m_brigade(brigade)
{
}

RMPressurePlateDynamic::~RMPressurePlateDynamic()
{
    if (m_brigade != nullptr)
        m_brigade->ForgetCarriedPlate(this);
}

void RMPressurePlateDynamic::Initialize(RMGame& game)
{
    if (m_brigade == nullptr)
        m_brigade = game.FindBrigadeByTag(m_unitTag);
    if (m_brigade == nullptr)
        return;
    m_brigade->CarryPlate(this);
    // StepOn raises for a brigade without a region. The brigade has recorded the plate by then,
    // and the destructor takes that record back if AddPlate drops the plate.
    game.GetPressurePlates().StepOn(*m_brigade);
}

void RMPressurePlateDynamic::SaveTo(VX5XMLTree& element)
{
    SaveName(element);
    VX5Serializer<std::wstring>().Bind(m_unitTag)->SaveChild(L"unittag", element);
    float radius = GetRadius();
    RMDefaultSerializer(DefaultRadius).Bind(radius)->SaveChild(L"radius", element);
}

void RMPressurePlateDynamic::LoadFrom(const VX5XMLTree& element)
{
    LoadName(element);
    VX5Serializer<std::wstring>().Bind(m_unitTag)->LoadChildren(L"unittag", element);
    // Read into a local and stored last, so a read that raises leaves the plate's radius as it
    // was.
    float radius = DefaultRadius;
    RMDefaultSerializer(DefaultRadius).Bind(radius)->LoadChildren(L"radius", element);
    SetRadius(radius);
}

void RMPressurePlateDynamic::ReadParameters(SerializerKeyList& list)
{
    VX5Serializer<std::wstring>().Bind(m_unitTag)->ReadNamedParam(L"-unittag", list);
    float radius = DefaultRadius;
    RMDefaultSerializer(DefaultRadius).Bind(radius)->ReadNamedParam(L"-radius", list);
    SetRadius(radius);
    ReadName(list);
}

void RMPressurePlateDynamic::AppendParameters(std::wstring& line)
{
    VX5Serializer<std::wstring>().Bind(m_unitTag)->AppendNamedParam(L"-unittag", line);
    float radius = GetRadius();
    RMDefaultSerializer(DefaultRadius).Bind(radius)->AppendNamedParam(L"-radius", line);
    AppendName(line);
}

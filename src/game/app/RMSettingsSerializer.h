// RMSettingsSerializer: the bound serializers of the settings record, its shader models and its enumerations.
#pragma once

#include "game/app/RMSettings.h"
#include "vx5/types/VX5Serialize.h"

#include <memory>
#include <utility>

// The record binds through its own routines: saving appends its key elements to the element,
// loading reads them from it (RMSettings::SaveTo, RMSettings::LoadFrom). A document's root is
// bound to read a whole file.
template <> class VX5BoundSerializer<RMSettings> : public VX5BoundSerializerBase<RMSettings>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().SaveTo(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().LoadFrom(element); }
};

// A shader model is the child elements "major" and "minor", each written only when it is not 0
// and read as 0 when absent, so the model 0.0 is an empty element.
template <>
class VX5BoundSerializer<RMSettings::ShaderVersion> : public VX5BoundSerializerBase<RMSettings::ShaderVersion>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // Each part is written through its own field binding, so the two are left out independently:
    // model 3.0 yields only "major" with 3, and model 2.1 yields both children.
    void DoSave(VX5XMLTree& element) override
    {
        // Saving takes its default from the same helper as loading. If the two differed, a value
        // left out here would come back as another number.
        const VX5Serializer<uint32_t> part = ZeroByDefault();
        part.Bind(Object().major)->SaveChild(L"major", element);
        part.Bind(Object().minor)->SaveChild(L"minor", element);
    }
    // Both fields are bound, so an element holding only "major" with 3 gives 3.0 even if the
    // record held 2.1 before.
    void DoLoad(const VX5XMLTree& element) override
    {
        const VX5Serializer<uint32_t> part = ZeroByDefault();
        // The child names must stay equal to those in DoSave. A name changed on one side only
        // would look absent and load as 0.
        part.Bind(Object().major)->LoadChildren(L"major", element);
        part.Bind(Object().minor)->LoadChildren(L"minor", element);
    }

private:
    // The one place where the default of both parts is set, for DoSave and DoLoad alike.
    static VX5Serializer<uint32_t> ZeroByDefault()
    {
        VX5Serializer<uint32_t> serializer;
        // This one value decides both what saving leaves out and what loading fills in.
        serializer.SetDefault(0u);
        return serializer;
    }
};

// The enumerations of the record are written by their texts.
template <> class VX5BoundSerializer<RMSettings::Detail> : public VX5BoundSerializerEnum<RMSettings::Detail>
{
public:
    // Takes the same three arguments as the other enumeration serializers and adds the table of
    // texts for the base. Both pointers are moved on, so they are empty here afterwards. The texts
    // are what a file holds: changing one affects files already saved, while renumbering the
    // enumerators does not.
    VX5BoundSerializer(RMSettings::Detail* object,
                       std::unique_ptr<VX5Serializer<RMSettings::Detail>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMSettings::Detail::Lowest, "lowest"},
                                  {RMSettings::Detail::Low, "low"},
                                  {RMSettings::Detail::Medium, "medium"},
                                  {RMSettings::Detail::High, "high"}})
    {
    }
};

// The terrain, water and city shader qualities share their texts.
template <class Quality> class RMShaderQualitySerializer : public VX5BoundSerializerEnum<Quality>
{
public:
    // Quality must have the enumerators High and Low, or the instantiation does not compile. The
    // base depends on the template parameter, so its name needs the explicit argument in the
    // initializer, unlike in the plain specializations.
    RMShaderQualitySerializer(Quality* object, std::unique_ptr<VX5Serializer<Quality>> serializer,
                              std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum<Quality>(object, std::move(serializer), std::move(accessor),
                                          {{Quality::High, "high"}, {Quality::Low, "low"}})
    {
    }
};

// A specialization is chosen by the exact type, so each quality needs its own even though the
// table is shared. Constructors are not inherited by themselves, hence the using line.
template <>
class VX5BoundSerializer<RMSettings::TerrainShader>
    : public RMShaderQualitySerializer<RMSettings::TerrainShader>
{
public:
    using RMShaderQualitySerializer::RMShaderQualitySerializer;
};

// A text meant for water alone cannot go into the shared table, because terrain and city would
// take it too.
template <>
class VX5BoundSerializer<RMSettings::WaterShader> : public RMShaderQualitySerializer<RMSettings::WaterShader>
{
public:
    using RMShaderQualitySerializer::RMShaderQualitySerializer;
};

// Adds nothing to the shared table: High is "high" and Low is "low" here as well.
template <>
class VX5BoundSerializer<RMSettings::CityShader> : public RMShaderQualitySerializer<RMSettings::CityShader>
{
public:
    using RMShaderQualitySerializer::RMShaderQualitySerializer;
};

// Like the other specializations, this must be declared before the first use that would
// instantiate the general template for the type.
template <>
class VX5BoundSerializer<RMSettings::AdvancedSoundDetail>
    : public VX5BoundSerializerEnum<RMSettings::AdvancedSoundDetail>
{
public:
    // The additional Off level keeps this type from using the two-entry shader quality table.
    VX5BoundSerializer(RMSettings::AdvancedSoundDetail* object,
                       std::unique_ptr<VX5Serializer<RMSettings::AdvancedSoundDetail>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMSettings::AdvancedSoundDetail::Off, "off"},
                                  {RMSettings::AdvancedSoundDetail::Low, "low"},
                                  {RMSettings::AdvancedSoundDetail::High, "high"}})
    {
    }
};

template <>
class VX5BoundSerializer<RMSettings::MousePanStyle> : public VX5BoundSerializerEnum<RMSettings::MousePanStyle>
{
public:
    // Each text is paired with its enumerator by name, so the order of the pairs need not follow
    // the declaration.
    VX5BoundSerializer(RMSettings::MousePanStyle* object,
                       std::unique_ptr<VX5Serializer<RMSettings::MousePanStyle>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMSettings::MousePanStyle::Terrain, "terrain"},
                                  {RMSettings::MousePanStyle::Camera, "camera"}})
    {
    }
};

template <>
class VX5BoundSerializer<RMSettings::EdgePanStyle> : public VX5BoundSerializerEnum<RMSettings::EdgePanStyle>
{
public:
    // "off" also occurs for the sound detail without a clash, since each type has its own table.
    VX5BoundSerializer(RMSettings::EdgePanStyle* object,
                       std::unique_ptr<VX5Serializer<RMSettings::EdgePanStyle>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMSettings::EdgePanStyle::Off, "off"},
                                  {RMSettings::EdgePanStyle::Auto, "auto"},
                                  {RMSettings::EdgePanStyle::Push, "push"}})
    {
    }
};

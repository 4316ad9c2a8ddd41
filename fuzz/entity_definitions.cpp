// Fuzz target: any bytes read as an entity definition file must define types or raise VX5Exception,
// and every variable of every type defined must resolve on an entity of it or raise VX5Exception
// (variables that need themselves are refused, never followed without end).
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include "platform/PlatformDebugOutput.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
// An application whose entity file system is a folder of its own, holding the input and a file
// that a definition may require.
class EntityFuzzApp : public VX5App
{
public:
    EntityFuzzApp()
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-entity-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder, error);
        std::ofstream(m_folder / "horse.xnt", std::ios::binary)
            << "<entity><class>guiwindow</class><type>horse</type><var id=\"legs\">4</var></entity>";
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), VX5FourCC("ENTS"));
        SetFileManager(files);
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        PlatformSetDebugSink([](const std::string&) {});
    }
    ~EntityFuzzApp() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    void WriteInput(const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "input.xnt", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // A fresh manager with the built-in prototypes for each input.
    VX5EntityManager& FreshEntities()
    {
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
        return *entities;
    }

private:
    std::filesystem::path m_folder;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static EntityFuzzApp app;
    app.WriteInput(data, size);
    VX5EntityManager& entities = app.FreshEntities();
    try
    {
        entities.LoadEntityFile(VX5FileReference(L"input.xnt"));
    }
    catch (const VX5Exception&)
    {
    }
    for (const auto& [key, type] : entities.GetTypes())
    {
        // A type may name parts that the input does not define (a dialog's layout): making it is
        // then refused with an error, like a definition that does not read.
        std::unique_ptr<VX5EntityBase> entity;
        try
        {
            entity.reset(entities.CreateFromType(type));
        }
        catch (const VX5Exception&)
        {
            continue;
        }
        if (entity == nullptr)
            continue;
        for (const auto& [name, chain] : type->GetVariables())
        {
            float value = 0.0f;
            try
            {
                entity->ResolveVariableText("Vars.'" + name + "'", &value, VX5ValueKindFloat, 0);
            }
            catch (const VX5Exception&)
            {
            }
        }
    }
    return 0;
}

// BenchDefinitionFolder: a generated folder of definition files and an application that reads its
// entity definitions from it, shared by the definition-loading benchmarks.
#pragma once

#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A folder below the system's temporary folder, named from the prefix and a random number, removed
// with its files at the end.
class BenchDefinitionFolder
{
public:
    explicit BenchDefinitionFolder(const std::string& prefix)
        : m_path(std::filesystem::temp_directory_path() / (prefix + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~BenchDefinitionFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchDefinitionFolder(const BenchDefinitionFolder&) = delete;
    BenchDefinitionFolder& operator=(const BenchDefinitionFolder&) = delete;

    // Writes text to the file at the relative path, making its folders.
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::wstring WideText() const { return m_path.wstring(); }

private:
    std::filesystem::path m_path;
};

// An application whose entity file system is the folder, starting with a manager that holds the
// built-in prototypes.
class BenchDefinitionApplication : public VX5App
{
public:
    explicit BenchDefinitionApplication(const std::wstring& folder)
    {
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(folder), VX5FourCC("ENTS"));
        SetFileManager(files);
        FreshEntities();
    }

    // Replaces the entity manager by a new one with the built-in prototypes and nothing read.
    VX5EntityManager& FreshEntities()
    {
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
        return *entities;
    }
};

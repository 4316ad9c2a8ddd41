// Fuzz target: any bytes read as an entity definition file may define window, scene and message box
// types; every window type defined must then make a window that is added to a window tree, thinks,
// lays out, answers the hit test, draws and goes, and the message and input boxes open or answer none,
// with no failure but VX5Exception (a missing element type or window gives its error text).
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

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
// An application whose entity file system is a folder of its own holding the input.
class WindowFuzzApp : public VX5App
{
public:
    WindowFuzzApp()
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-window-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder, error);
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), VX5FourCC("ENTS"));
        SetFileManager(files);
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        PlatformSetDebugSink([](const std::string&) {});
    }
    ~WindowFuzzApp() override
    {
        // The windows go before the types they were made from.
        SetRootWindow(nullptr);
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    void WriteInput(const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "input.xnt", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // A fresh tree and a fresh manager with the built-in prototypes for each input.
    VX5EntityManager& Fresh()
    {
        SetRootWindow(nullptr);
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
        Init();
        return *entities;
    }

private:
    std::filesystem::path m_folder;
};

// Runs one step of the window's life; VX5Exception is the only failure allowed.
template <class Step> void Try(const Step& step)
{
    try
    {
        step();
    }
    catch (const VX5Exception&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static WindowFuzzApp app;
    app.WriteInput(data, size);
    VX5EntityManager& entities = app.Fresh();
    Try([&] { entities.LoadEntityFile(VX5FileReference(L"input.xnt")); });
    VX5RootWindow& root = *app.GetRootWindow();
    for (const auto& entry : entities.GetTypes())
    {
        VX5EntityBaseType* type = entry.second;
        if (!type->IsKindOf(VX5FourCC("WIND")))
            continue;
        Try([&] {
            std::unique_ptr<VX5EntityBase> entity(entities.CreateFromType(type));
            auto* window = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
            if (window == nullptr)
                return;
            entity.release();
            root.AddChild(window, std::string(), 0.0f);
        });
    }
    Try([&] { root.ShowMessageBox(L"message", L"title", MsgBox::Yes | MsgBox::No | MsgBox::Close); });
    Try([&] { root.ShowInputBox(L"message", L"title", MsgBox::OK); });
    for (int frame = 0; frame < 3; ++frame)
    {
        Try([&] { root.Think(16.0f); });
        Try([&] { root.FindWindowAt(VX5Vector(0.0f, 0.0f)); });
        Try([&] { root.Draw(); });
    }
    Try([&] { root.Reset(); });
    app.GetScriptManager().GetScripts();
    return 0;
}

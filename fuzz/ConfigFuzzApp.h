// ConfigFuzzApp: the application the configuration fuzz targets read with, whose entity file system
// holds a few files that include and require themselves and each other, and a walk that reads
// every value of a tree.
#pragma once

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

class ConfigFuzzApp : public VX5App
{
public:
    ConfigFuzzApp()
    {
        // A name of its own, so that fuzz runs at the same time do not share the folder.
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-config-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder, error);
        const std::string pad(32, ' ');
        Write("a.ent", "_include = a.ent\n");
        Write("b.ent", "x = @{\n_include = b.ent\n}\n");
        Write("c.xnt", "<c><_include file=\"c.xnt\" dontcache=\"true\"/></c>" + pad);
        Write("d.xnt", "<d><_include file=\"d.xnt\"/></d>" + pad);
        Write("r.ent", "class = x\ntype = r\n_requires = x, s, s.ent\n" + pad);
        Write("s.ent", "class = x\ntype = s\n_requires = x, r, r.ent\n" + pad);
        Write("t.xnt",
              "<entity><class>x</class><type>t</type><_requires type=\"stringlist\">x, t, t.xnt</_requires>"
              "</entity>" +
                  pad);
        Write("plain.ent", "hp = 10\nlist = a, b\n" + pad);
        m_identity.makerFolderName = L"Quendral Fuzz";
        m_identity.productFolderName = L"Config";
        auto* files = new VX5FileManager(&m_identity);
        SetFileManager(files);
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), VX5FourCC("ENTS"));
        auto* expressions = new VX5ExpressionManager();
        SetExpressionManager(expressions);
        expressions->Initialize(this);
        auto* entities = new VX5EntityManager();
        SetEntityManager(entities);
        entities->Init(this);
    }
    ~ConfigFuzzApp()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    std::filesystem::path m_folder;
    VX5AppIdentity m_identity;
};

// Reads every value of every node through the typed reads, scans and exports. Reads raise nothing
// but the text conversions' VX5UnicodeException for values that are not UTF-8.
inline void ReadEveryValue(VX5ConfigNode& node)
{
    try
    {
        for (uint32_t i = 0; i < node.GetValueCount() && i < 64; ++i)
        {
            std::string text;
            float number = 0;
            node.ReadValueAt(i, &text, VX5ValueKindString, 4);
            node.ReadValueAt(i, &number, VX5ValueKindFloat, 4);
        }
        float floats[4] = {};
        node.ReadValue(floats, VX5ValueKindFloat, 4, 4);
    }
    catch (const VX5UnicodeException&)
    {
    }
    node.Rewind();
    while (node.NextChild(""))
    {
        try
        {
            std::string text;
            int32_t integer = 0;
            float number = 0;
            bool flag = false;
            std::wstring wide;
            VX5ExpressionNode* chain = nullptr;
            node.Scan("%s %d %f %b %8 %e", &text, &integer, &number, &flag, &wide, &chain);
            delete chain;
            float rgba[4] = {};
            node.ReadColor(rgba);
            VX5XMLTree element;
            node.ExportToXMLTree(element);
        }
        catch (const VX5UnicodeException&)
        {
        }
        ReadEveryValue(*node.CurrentChild());
    }
}

// Writes the tree as XML and reads the text back; the XML reader may only raise VX5Exception.
inline void WriteAndReadBack(const VX5ConfigNode& node, VX5App* owner)
{
    VX5Buffer written(nullptr);
    node.WriteXML(written, "");
    const std::string text(reinterpret_cast<const char*>(written.GetData()), written.Tell());
    VX5ConfigNode again(owner, std::string(), 0);
    try
    {
        again.ParseXML(text.c_str(), static_cast<uint32_t>(text.size()));
    }
    catch (const VX5Exception&)
    {
    }
}

// RMMapReader: where the reading of one binary map file stands, stage by stage.
#pragma once

#include "vx5/files/VX5File.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class RMWorldPatchType;
class VX5TerrainRecordReader;

/*
 The state that RMGame::LoadMap advances by one stage a call, from 0 to DoneStage: the file's
 path, the open byte stream (null before stage 1 and after stage 14), the file's version, the
 number of world-patch types and the next one to read, the types read so far by their id (the
 entity manager owns them), and the number of world patches and the next one to read. A stage
 that throws leaves the stage where it was. Main thread only.
*/
class RMMapReader
{
public:
    static constexpr uint32_t Magic = 0x50504D46;
    static constexpr uint32_t NewestVersion = 54;
    static constexpr uint32_t DoneStage = 17;

    explicit RMMapReader(std::string path) : m_path(std::move(path)) {}
    RMMapReader(const RMMapReader&) = delete;
    RMMapReader& operator=(const RMMapReader&) = delete;

    const std::string& GetPath() const { return m_path; }
    VX5File* GetStream() const { return m_stream.get(); }
    void SetStream(std::unique_ptr<VX5File> stream) { m_stream = std::move(stream); }
    // Closes and deletes the stream.
    void CloseStream() { m_stream.reset(); }
    bool IsDone() const { return stage >= DoneStage; }
    // A u32 count of records of at least leastBytes each; raises when they cannot fit in the
    // bytes left ("The <what> count (<n>) runs past the end.").
    static uint32_t ReadCount(VX5TerrainRecordReader& in, uint32_t leastBytes, const char* what);

    uint32_t version = 0;
    uint32_t stage = 0;
    uint32_t patchTypeCount = 0;
    uint32_t nextPatchType = 0;
    std::map<uint32_t, RMWorldPatchType*> patchTypes;
    uint32_t patchCount = 0;
    uint32_t nextPatch = 0;

private:
    std::string m_path;
    std::unique_ptr<VX5File> m_stream;
};

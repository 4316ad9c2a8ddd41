// VX5VideoTexture: a dynamic texture that a video file plays into, one frame at a time at 15 frames a second.
#pragma once

#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/Resources/VX5VideoClock.h"

#include <cstdint>
#include <memory>
#include <string>

class VX5File;
class VX5ResourceFile;
struct VX5RasterRegion;

/*
 What the Theora and the AVI texture share. Cache (without a device: false; with the file open or
 no name: true) opens the named file through the file manager ("Cannot open file for <kind>
 texture: <name>" when none holds it), starts the stream and takes its first frame, sizes the
 texture to the frame and makes the device texture and its system-memory source when missing
 ("Error creating <kind> texture. (...)", "Error creating source for <kind> texture. (...)").
 The file stays open for streaming; a stream that cannot play is closed again, and every
 Cache until it plays throws. Update adds the frame time to the clock, steps one frame for
 each whole period passed, and uploads the last one through a lock of level 0 ("Error locking
 dynamic texture in <kind> texture. <name>" when that fails): the first Update after a Cache
 shows the first frame at once. While the file is closed (after Flush, before the next Cache)
 Update does nothing. Flush closes the file and lets both textures go; the next Cache reads the
 video from its start.

 Created by the resource manager (CreateTheoraTexture, CreateAVITexture) in A8R8G8B8.
*/
class VX5VideoTexture : public VX5DynamicTextureResource
{
public:
    ~VX5VideoTexture() override;

    bool Cache() override;
    bool Flush() override;
    // Frame time in milliseconds.
    virtual void Update(float frameTime);

    // Whether the video file is open (between Cache and Flush).
    bool IsStreaming() const { return m_file != nullptr; }
    const VX5VideoClock& GetClock() const { return m_clock; }

protected:
    // kind names the texture in failure texts: "theora", "AVI".
    explicit VX5VideoTexture(std::string kind);

    // Reads the stream's headers from the file's start and takes its first frame; throws when
    // the stream cannot play.
    virtual void StartStream(VX5File& file) = 0;
    // Forgets the file, which is about to close.
    virtual void StopStream() = 0;
    virtual uint32_t GetFrameWidth() const = 0;
    virtual uint32_t GetFrameHeight() const = 0;
    // Decodes or reads the next frame, going back to the first after the last.
    virtual void NextFrame() = 0;
    // The last step produced a frame to show.
    virtual bool HasFrame() const = 0;
    virtual void CopyFrame(const VX5RasterRegion& region) = 0;

private:
    void CreateTextures();
    void Upload();

    std::string m_kind;
    std::unique_ptr<VX5ResourceFile> m_file;
    VX5VideoClock m_clock;
    bool m_framePending = true;
};

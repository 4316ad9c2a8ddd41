// VX5HttpClient: one HTTP or HTTPS request at a time on a worker thread, its reply in a bounded buffer.
#pragma once

#include "VX5HttpReplyHeader.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

/*
 The launcher's HTTP client. A request operation starts a worker thread that connects, sends the
 request and receives the reply: the header block into the header text, the body into a memory
 buffer. The owner never waits on it: it polls the state, the status code, the counts and the
 buffer from its own thread, and drains the buffer while a long download is under way. When the
 buffer holds more than BufferLimit bytes the worker pauses until the owner calls ClearBody.

 Transfers run on libcurl over "http://" and "https://" URLs only (HTTPS with the peer's
 certificate and host name verified against the system's authorities), with no redirects. A
 connection that is not made within the connect time-out, or a connected transfer that receives
 nothing for the idle time-out (while not paused by a full buffer), fails. A malformed status
 line or length header fails the transfer (VX5HttpReplyHeader), and so does a body that ends
 before its announced length. Every failure is written to the log and ends in StateFailed; its
 reason stays readable in GetLastError.

 Abort returns at once: the worker notices it within a few milliseconds and leaves. A request
 operation, Reset and the destructor first abort and wait for the previous worker.

 Thread safety: the state, the flags and the counters are atomic, the buffer and the texts are
 guarded by a lock. GetBodyData's bytes stay put only while the reply is finished or the buffer is
 full (the worker then adds nothing), which is when the owner reads them.
*/
class VX5HttpClient
{
public:
    // HttpClientState.
    enum State : uint32_t
    {
        StateIdle = 0, // also: the reply is complete
        StateStarting = 1,
        StateConnecting = 2,
        StateSending = 3,
        StateReceivingHeader = 4,
        StateReceivingBody = 5,
        StateAborted = 7,
        StateFailed = 8,
    };

    static constexpr uint32_t BufferLimit = 131072;
    static constexpr uint32_t DefaultConnectTimeoutSeconds = 10;
    static constexpr uint32_t DefaultIdleTimeoutSeconds = 30;

    VX5HttpClient();
    VX5HttpClient(const VX5HttpClient&) = delete;
    VX5HttpClient& operator=(const VX5HttpClient&) = delete;
    // Aborts a running transfer and waits for its worker.
    ~VX5HttpClient();

    // Prepares the network library once per process; true when it is ready.
    bool InitNetwork();
    // Marks the network as no longer used by this client; true.
    bool ShutdownNetwork();

    // Issues a GET request for the URL ("http://host/path?query" or "https://...").
    void Get(const std::string& url);
    // Issues a POST request with a body that is already form-encoded.
    void Post(const std::string& url, const std::string& body);
    // When the state is neither idle, aborted nor failed, makes it aborted; returns at once.
    void Abort();
    // Waits for a previous worker, then forgets its reply: buffer, flags, counts, texts; state idle.
    void Reset();

    // Data has arrived and the transfer is complete or aborted.
    bool IsFinished() const;
    // The transfer is complete and no length was announced or the body has it all.
    bool IsDone() const;
    uint32_t GetState() const { return m_state.load(); }
    bool IsBufferFull() const { return m_bufferFull.load(); }
    // The reply's status code; 0 until its header block has been read.
    uint32_t GetStatusCode() const;
    // Body bytes received over the announced length (0.0 without one); both counts 0 while the
    // header block is still arriving.
    float GetProgress(uint32_t* received = nullptr, uint32_t* total = nullptr) const;
    // The bytes held in the buffer and their count (header bytes too while the header arrives).
    const uint8_t* GetBodyData() const;
    uint32_t GetBodySize() const;
    // The buffered bytes up to the first zero byte.
    std::string GetBodyString() const;
    // Empties the buffer and lets a paused worker go on; the body-received total stays.
    void ClearBody();
    // The reply's header block as received.
    std::string GetHeaderText() const;
    // Why the last transfer failed; empty when it did not.
    std::string GetLastError() const;

    void SetTimeouts(uint32_t connectSeconds, uint32_t idleSeconds);
    // A file of trusted certificate authorities used instead of the system's; empty for the system's.
    void SetCertificateAuthorities(const std::string& file);

private:
    struct Transfer;

    void Start(const std::string& url, const std::string* postBody);
    void StopWorker();
    void ClearReply();
    void ThreadMain(std::string url, bool post, std::string postBody);
    void Fail(const std::string& reason);
    // Moves to state unless the owner aborted.
    void Enter(State state);
    size_t OnBody(const char* data, size_t size);
    size_t OnHeaderLine(const char* data, size_t size, Transfer& transfer);
    void WakeWorker();

    static size_t BodyCallback(char* data, size_t size, size_t count, void* user);
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* user);
    static int PrepareCallback(void* user, char*, char*, int, int);

    bool m_networkReady = false;
    std::atomic<uint32_t> m_state{StateIdle};
    std::atomic<bool> m_dataReceived{false};
    std::atomic<bool> m_bufferFull{false};
    std::atomic<bool> m_headersParsed{false};
    std::atomic<uint32_t> m_bodyReceived{0};
    std::atomic<uint32_t> m_contentLength{0};
    std::atomic<bool> m_hasContentLength{false};
    std::atomic<uint32_t> m_statusCode{0};
    std::atomic<uint32_t> m_connectTimeoutSeconds{DefaultConnectTimeoutSeconds};
    std::atomic<uint32_t> m_idleTimeoutSeconds{DefaultIdleTimeoutSeconds};

    mutable std::mutex m_lock;
    // Guarded by m_lock.
    std::string m_buffer;
    std::string m_headerText;
    std::string m_lastError;
    std::string m_certificateAuthorities;
    void* m_wakeHandle = nullptr; // the worker's multi handle while it runs

    std::thread m_worker;
};

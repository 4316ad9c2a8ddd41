// VX5HttpClient: the worker's libcurl transfer (a multi handle it can be woken from), its callbacks and the owner's getters.
#include "VX5HttpClient.h"

#include "vx5/VX5Log.h"

#include <chrono>
#include <curl/curl.h>
#include <mutex>

namespace
{
using Clock = std::chrono::steady_clock;

// How long the worker waits for the network before it looks at the abort and the time-outs.
constexpr int PollMilliseconds = 25;

// Sets libcurl up once per process. Clients arriving at the same time wait for the first call, and
// a failure is remembered, not tried again.
bool GlobalNetworkReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}
} // namespace

// What one worker keeps of its own transfer.
struct VX5HttpClient::Transfer
{
    // Only the worker touches these fields: libcurl runs the callbacks inside the calls ThreadMain
    // makes, so they need no lock.
    VX5HttpClient* client = nullptr;
    Clock::time_point lastActivity = Clock::now();
    // Set when BodyCallback refuses bytes, cleared by the loop in ThreadMain once the owner has
    // emptied the buffer.
    bool paused = false;
};

VX5HttpClient::VX5HttpClient()
{
    InitNetwork();
}

VX5HttpClient::~VX5HttpClient()
{
    // The worker uses this object's members, and a std::thread destroyed while joinable ends the
    // process, so it is joined first.
    StopWorker();
    ShutdownNetwork();
}

bool VX5HttpClient::InitNetwork()
{
    if (!m_networkReady)
    {
        m_networkReady = GlobalNetworkReady();
        if (!m_networkReady)
            VX5WriteLog("Error Initializing Network - the network library could not be set up.");
    }
    return m_networkReady;
}

bool VX5HttpClient::ShutdownNetwork()
{
    // The library stays set up for the process: other clients may still use it.
    m_networkReady = false;
    return true;
}

void VX5HttpClient::Get(const std::string& url)
{
    Start(url, nullptr);
}

void VX5HttpClient::Post(const std::string& url, const std::string& body)
{
    Start(url, &body);
}

// The old worker must be gone before the reply is cleared, or it could still write into it. The
// state is set before the new thread starts, because Enter would refuse to leave an aborted or
// failed state of the last request. The thread gets its own copies of the address and body.
void VX5HttpClient::Start(const std::string& url, const std::string* postBody)
{
    StopWorker();
    ClearReply();
    m_state = StateConnecting;
    m_worker = std::thread(&VX5HttpClient::ThreadMain, this, url, postBody != nullptr,
                           postBody != nullptr ? *postBody : std::string());
}

// Does not wait for the worker. A failed exchange reloads the state, so a transfer that reaches
// StateIdle meanwhile stays finished and is not marked aborted.
void VX5HttpClient::Abort()
{
    uint32_t state = m_state.load();
    while (state != StateIdle && state != StateAborted && state != StateFailed)
    {
        if (m_state.compare_exchange_weak(state, StateAborted))
            break;
    }
    WakeWorker();
}

void VX5HttpClient::StopWorker()
{
    if (!m_worker.joinable())
        return;
    Abort();
    m_worker.join();
}

void VX5HttpClient::Reset()
{
    StopWorker();
    ClearReply();
    m_state = StateIdle;
}

void VX5HttpClient::ClearReply()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_buffer.clear();
    m_headerText.clear();
    m_lastError.clear();
    m_dataReceived = false;
    m_bufferFull = false;
    m_headersParsed = false;
    m_bodyReceived = 0;
    m_contentLength = 0;
    m_hasContentLength = false;
    m_statusCode = 0;
}

// Also true for an aborted transfer that had received something; IsDone is the test for a complete
// reply.
bool VX5HttpClient::IsFinished() const
{
    const uint32_t state = m_state.load();
    return m_dataReceived.load() && (state == StateIdle || state == StateAborted);
}

// Right after Reset this is true although nothing was received, so it says something only after a
// request was started.
bool VX5HttpClient::IsDone() const
{
    return m_state.load() == StateIdle &&
           (!m_hasContentLength.load() || m_bodyReceived.load() == m_contentLength.load());
}

uint32_t VX5HttpClient::GetStatusCode() const
{
    return m_headersParsed.load() ? m_statusCode.load() : 0;
}

float VX5HttpClient::GetProgress(uint32_t* received, uint32_t* total) const
{
    const bool parsed = m_headersParsed.load();
    const uint32_t got = parsed ? m_bodyReceived.load() : 0;
    const uint32_t length = parsed ? m_contentLength.load() : 0;
    if (received != nullptr)
        *received = got;
    if (total != nullptr)
        *total = length;
    return length == 0 ? 0.0f : static_cast<float>(static_cast<double>(got) / length);
}

// The lock ends with the call, so the pointer holds only while nothing is appended or cleared:
// after the transfer has ended, or while a full buffer keeps the worker from adding to it.
const uint8_t* VX5HttpClient::GetBodyData() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return reinterpret_cast<const uint8_t*>(m_buffer.data());
}

uint32_t VX5HttpClient::GetBodySize() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // While the header is arriving, the size is that of the header text, not of the buffer
    // GetBodyData points to.
    if (m_state.load() == StateReceivingHeader)
        return static_cast<uint32_t>(m_headerText.size());
    return static_cast<uint32_t>(m_buffer.size());
}

std::string VX5HttpClient::GetBodyString() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Stops at the first zero byte; binary replies need GetBodyData with GetBodySize.
    return std::string(m_buffer.c_str());
}

void VX5HttpClient::ClearBody()
{
    {
        // The lock is released before WakeWorker, which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_lock);
        m_buffer.clear();
        m_bufferFull = false;
    }
    WakeWorker();
}

std::string VX5HttpClient::GetHeaderText() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_headerText;
}

std::string VX5HttpClient::GetLastError() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastError;
}

// The worker reads both when it sets up its transfer, so a change takes effect with the next
// request.
void VX5HttpClient::SetTimeouts(uint32_t connectSeconds, uint32_t idleSeconds)
{
    m_connectTimeoutSeconds = connectSeconds;
    m_idleTimeoutSeconds = idleSeconds;
}

void VX5HttpClient::SetCertificateAuthorities(const std::string& file)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_certificateAuthorities = file;
}

void VX5HttpClient::WakeWorker()
{
    // The worker clears the handle under this lock before it frees it, so the wake-up cannot reach
    // a freed handle.
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_wakeHandle != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(m_wakeHandle));
}

// Aborted and failed are final for the worker: a callback that is still running after an Abort
// cannot move the state on. Start and Reset set the state directly instead.
void VX5HttpClient::Enter(State state)
{
    uint32_t current = m_state.load();
    while (current != StateAborted && current != StateFailed)
    {
        if (m_state.compare_exchange_weak(current, state))
            return;
    }
}

void VX5HttpClient::Fail(const std::string& reason)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_state.load() == StateAborted)
            return;
        // The first reason stays. After a malformed header libcurl also reports a write error,
        // which is logged but does not replace it. The text is stored before the state changes, so
        // an owner that sees StateFailed finds it.
        if (m_lastError.empty())
            m_lastError = reason;
    }
    Enter(StateFailed);
    VX5WriteLog("Error in HTTP transfer: " + reason);
}

size_t VX5HttpClient::BodyCallback(char* data, size_t size, size_t count, void* user)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t taken = transfer.client->OnBody(data, size * count);
    if (taken == CURL_WRITEFUNC_PAUSE)
        transfer.paused = true;
    else
        transfer.lastActivity = Clock::now();
    return taken;
}

size_t VX5HttpClient::OnBody(const char* data, size_t size)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Taking fewer bytes than offered makes libcurl end the transfer with a write error.
    if (m_state.load() == StateAborted)
        return 0;
    // The bytes are not taken: libcurl hands them over again once the transfer is unpaused.
    if (m_bufferFull.load())
        return CURL_WRITEFUNC_PAUSE;
    if (static_cast<uint64_t>(m_bodyReceived.load()) + size > UINT32_MAX)
        return 0;
    m_buffer.append(data, size);
    m_bodyReceived += static_cast<uint32_t>(size);
    m_dataReceived = true;
    // Tested after the append, so the buffer may pass the limit by one delivery; a delivery is
    // never split.
    if (m_buffer.size() > BufferLimit)
        m_bufferFull = true;
    return size;
}

size_t VX5HttpClient::HeaderCallback(char* data, size_t size, size_t count, void* user)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    transfer.lastActivity = Clock::now();
    return transfer.client->OnHeaderLine(data, size * count, transfer);
}

size_t VX5HttpClient::OnHeaderLine(const char* data, size_t size, Transfer&)
{
    const std::string line(data, size);
    VX5HttpReplyHeader header;
    bool complete = false;
    bool malformed = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_state.load() == StateAborted)
            return 0;
        // A new status line starts a new block (after an interim 1xx reply).
        if (line.starts_with("HTTP/"))
            m_headerText.clear();
        if (m_headerText.size() + line.size() > BufferLimit)
            malformed = true;
        m_headerText += line;
        m_dataReceived = true;
        if (!malformed && (line == "\r\n" || line == "\n"))
        {
            // The empty line ends a header block. An interim 100 reply is read but not complete,
            // so the state stays at the header until the final block comes.
            malformed = !VX5HttpReplyHeader::Read(m_headerText, header);
            complete = !malformed && header.statusCode >= 200;
        }
    }
    // Outside the locked block because Fail takes the lock itself.
    if (malformed)
    {
        Fail("malformed reply header");
        return 0;
    }
    if (complete)
    {
        m_statusCode = header.statusCode;
        m_contentLength = header.contentLength;
        m_hasContentLength = header.hasContentLength;
        // Set last: GetStatusCode and GetProgress look at this flag first and so never show values
        // of a half-stored header.
        m_headersParsed = true;
        Enter(StateReceivingBody);
    }
    else
        Enter(StateReceivingHeader);
    return size;
}

// libcurl calls this once connected, just before the request is sent; from here the idle limit
// applies instead of the connect time-out.
int VX5HttpClient::PrepareCallback(void* user, char*, char*, int, int)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    transfer.lastActivity = Clock::now();
    transfer.client->Enter(StateSending);
    return CURL_PREREQFUNC_OK;
}

void VX5HttpClient::ThreadMain(std::string url, bool post, std::string postBody)
{
    if (!InitNetwork())
    {
        Fail("the network is not ready");
        return;
    }
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr)
    {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        Fail("could not create a transfer");
        return;
    }

    Transfer transfer;
    transfer.client = this;
    std::string authorities;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        authorities = m_certificateAuthorities;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    if (post)
        headers = curl_slist_append(headers, "Content-type: application/x-www-form-urlencoded");

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; the owner gets its 3xx status like any other reply.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorities.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, authorities.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeoutSeconds.load()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &VX5HttpClient::BodyCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &VX5HttpClient::HeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &VX5HttpClient::PrepareCallback);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
    if (post)
    {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
        // libcurl keeps only the pointer, so postBody has to live until the handle is cleaned up;
        // as a parameter of this function it does.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
    }
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_wakeHandle = multi;
    }

    const auto idleLimit = std::chrono::seconds(m_idleTimeoutSeconds.load());
    int running = 1;
    while (running != 0 && m_state.load() != StateAborted && m_state.load() != StateFailed)
    {
        if (transfer.paused && !m_bufferFull.load())
        {
            // Cleared before the call, because curl_easy_pause may deliver the held bytes at once,
            // and BodyCallback may then pause again. The time spent paused was the owner's, so the
            // idle clock starts anew.
            transfer.paused = false;
            transfer.lastActivity = Clock::now();
            curl_easy_pause(easy, CURLPAUSE_CONT);
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK)
        {
            Fail("the transfer could not go on");
            break;
        }
        if (running == 0)
            break;
        const uint32_t state = m_state.load();
        // A paused transfer is not idle on the server's side and is left out. The comparison
        // relies on the order of State's values.
        if (!transfer.paused && state >= StateSending && Clock::now() - transfer.lastActivity > idleLimit)
        {
            Fail("the server sent nothing for " + std::to_string(m_idleTimeoutSeconds.load()) + " seconds");
            break;
        }
        curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
    }

    // Skipped when the loop was left early with the transfer still running; the state then already
    // holds the abort or failure.
    if (running == 0)
    {
        int queued = 0;
        CURLcode result = CURLE_OK;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        }
        // A reply of 600 bytes with an announced length of 1000 fails here; one without a length
        // is taken as it came.
        if (result != CURLE_OK)
            Fail(curl_easy_strerror(result));
        else if (!m_headersParsed.load())
            Fail("the reply has no header");
        else if (m_hasContentLength.load() && m_bodyReceived.load() != m_contentLength.load())
            Fail("the reply's body is shorter than its announced length");
        else
            Enter(StateIdle);
    }

    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_wakeHandle = nullptr;
    }
    // The easy handle leaves the multi handle before either is freed, and the header list goes
    // last because the easy handle refers to it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
}

// Tests of VX5HttpClient against the tests' server: replies, the bounded buffer, faults, time-outs, abort and HTTPS.
#include "TestUpdateServer.h"
#include "VX5HttpClient.h"
#include "support/ScopedCurrentFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// The client's failures go to the log in the current folder: a folder of the test's own.
class VX5HttpClientTest : public testing::Test
{
private:
    // Must stay before m_current, which needs its path. Members are destroyed in reverse order, so
    // the folder outlives m_current.
    TempFolder m_folder;
    ScopedCurrentFolder m_current{m_folder.Path()};
};

// Polls until the client's state is no longer one of a running transfer; false after the limit.
bool WaitForEnd(const VX5HttpClient& client, std::chrono::seconds limit = std::chrono::seconds(20))
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline)
    {
        const uint32_t state = client.GetState();
        // Idle counts as an end because a successful transfer returns to it. Callers must still
        // check the state to tell success from failure. The wait also relies on the state having
        // left idle when Get or Post returns.
        if (state == VX5HttpClient::StateIdle || state == VX5HttpClient::StateFailed ||
            state == VX5HttpClient::StateAborted)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(VX5HttpClientTest, ShouldGetABodyWithItsStatusAndLength)
{
    const TestUpdateServer server;
    server.SetFile("a b.txt", "hello");
    VX5HttpClient client;
    // The plus stands for a blank, so this asks for "a b.txt".
    client.Get(server.URL() + "?download=a+b.txt");
    ASSERT_TRUE(WaitForEnd(client));

    EXPECT_EQ(VX5HttpClient::StateIdle, client.GetState());
    EXPECT_TRUE(client.IsFinished());
    EXPECT_TRUE(client.IsDone());
    EXPECT_EQ(200u, client.GetStatusCode());
    uint32_t received = 0;
    uint32_t total = 0;
    EXPECT_FLOAT_EQ(1.0f, client.GetProgress(&received, &total));
    EXPECT_EQ(5u, received);
    EXPECT_EQ(5u, total);
    EXPECT_EQ("hello", client.GetBodyString());
    EXPECT_THAT(client.GetHeaderText(), testing::StartsWith("HTTP/1.0 200"));
    // The log keeps the query as it was sent, with the plus, and a single line shows that there
    // was one request.
    EXPECT_EQ("/update?download=a+b.txt\n", server.Requests());
}

TEST_F(VX5HttpClientTest, ShouldPostAFormEncodedBody)
{
    const TestUpdateServer server;
    VX5HttpClient client;
    client.Post(server.URL(), "a=1&b=two+words");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(200u, client.GetStatusCode());
    EXPECT_EQ("a=1&b=two+words", client.GetBodyString());
    EXPECT_EQ("POST /update a=1&b=two+words\n", server.Requests());

    // Uses the same client again without a Reset. The size of 0 shows that the 15 bytes of the
    // first reply are gone.
    client.Post(server.URL(), "");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(200u, client.GetStatusCode());
    EXPECT_EQ(0u, client.GetBodySize());
}

TEST_F(VX5HttpClientTest, ShouldForgetTheReplyOnReset)
{
    const TestUpdateServer server;
    server.SetFile("a", "hello");
    VX5HttpClient client;
    client.Get(server.URL() + "?download=a");
    ASSERT_TRUE(WaitForEnd(client));
    client.Reset();
    // The state is idle after a success as well as after a Reset, so IsFinished is what tells the
    // two apart.
    EXPECT_FALSE(client.IsFinished());
    EXPECT_EQ(0u, client.GetStatusCode());
    EXPECT_EQ(0u, client.GetBodySize());
    EXPECT_EQ(VX5HttpClient::StateIdle, client.GetState());
}

TEST_F(VX5HttpClientTest, ShouldPauseOnAFullBufferAndGoOnOnceItIsDrained)
{
    const TestUpdateServer server;
    std::string content;
    // The letters repeat every 26 bytes, so pieces joined in the wrong order tend to show in the
    // final comparison. The size must be above BufferLimit, or the buffer would never fill.
    for (uint32_t i = 0; i < 600000; ++i)
        content += static_cast<char>('a' + i % 26);
    server.SetFile("big", content);
    VX5HttpClient client;
    client.Get(server.URL() + "?download=big");

    std::string drained;
    bool wasFull = false;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    // A failure or the deadline also ends the loop, and the assertion on IsFinished then reports
    // it.
    while (!client.IsFinished() && client.GetState() != VX5HttpClient::StateFailed && Clock::now() < deadline)
    {
        if (client.IsBufferFull())
        {
            wasFull = true;
            // Paused: the buffer stays as it is while it is full.
            const uint32_t size = client.GetBodySize();
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            EXPECT_EQ(size, client.GetBodySize());
            // The limit is a mark to pause at and not a hard cap: the data that crosses it is
            // kept, so a full buffer holds more than the limit.
            EXPECT_GT(size, VX5HttpClient::BufferLimit);
            // The bytes must be copied before ClearBody, which drops them and lets the transfer go
            // on.
            drained.append(reinterpret_cast<const char*>(client.GetBodyData()), size);
            client.ClearBody();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(client.IsFinished());
    // The last part may never fill the buffer, so the loop can end with it still inside.
    drained.append(reinterpret_cast<const char*>(client.GetBodyData()), client.GetBodySize());
    EXPECT_TRUE(wasFull);
    EXPECT_TRUE(client.IsDone());
    EXPECT_EQ(content.size(), drained.size());
    // Compared inside EXPECT_TRUE so that a failure doesn't print both 600000-byte strings.
    EXPECT_TRUE(content == drained);
}

// The fault is a JSON object as text, and the name becomes the end of the test's name.
struct FaultCase
{
    const char* name;
    std::string fault;
};

// Takes WithParamInterface because TestWithParam would bring in testing::Test a second time, next
// to the one from the fixture.
class VX5HttpClientFaults : public VX5HttpClientTest, public testing::WithParamInterface<FaultCase>
{
};

TEST_P(VX5HttpClientFaults, ShouldFailTheTransfer)
{
    const TestUpdateServer server;
    server.SetFile("a", "hello, world");
    // Puts the fault under the name of the download. ShortBody, for example, gives {"a":
    // {"truncate": 3}}.
    server.SetFaults(R"({"a": )" + GetParam().fault + "}");
    VX5HttpClient client;
    client.Get(server.URL() + "?download=a");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(VX5HttpClient::StateFailed, client.GetState());
    EXPECT_FALSE(client.IsFinished());
    EXPECT_FALSE(client.GetLastError().empty());
}

// "2OO" is written with letters O, and "5x" starts with the body's true length, so reading just
// the leading digits would accept it. 4294967296 is 2^32 and would become 0 if cut to 32 bits. In
// the raw strings, "\r\n" stays an escape for the JSON reader to turn into a line end.
INSTANTIATE_TEST_SUITE_P(
    Replies, VX5HttpClientFaults,
    testing::Values(FaultCase{"ShortBody", R"({"truncate": 3})"},
                    FaultCase{"MalformedStatusLine", R"({"raw": "HTTP/1.0 2OO OK\r\n\r\nhello"})"},
                    FaultCase{"NotHTTP", R"({"raw": "hello, world"})"},
                    FaultCase{"MalformedLength", R"({"raw": "HTTP/1.0 200 OK\r\nContent-Length: 5x\r\n\r\nhello"})"},
                    FaultCase{"LengthBeyondThirtyTwoBits",
                              R"({"raw": "HTTP/1.0 200 OK\r\nContent-Length: 4294967296\r\n\r\nhello"})"},
                    FaultCase{"ClosedWithoutReply", R"({"raw": ""})"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(VX5HttpClientTest, ShouldFailWhenTheServerSendsNothingForTheIdleTime)
{
    const TestUpdateServer server;
    server.SetFaults(R"({"a": {"hang": true}})");
    VX5HttpClient client;
    // The idle limit of one second is the number in the expected message, and it ends the transfer
    // long before WaitForEnd's 20 seconds.
    client.SetTimeouts(5, 1);
    client.Get(server.URL() + "?download=a");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(VX5HttpClient::StateFailed, client.GetState());
    EXPECT_THAT(client.GetLastError(), testing::HasSubstr("sent nothing for 1 seconds"));
}

TEST_F(VX5HttpClientTest, ShouldEndAHangingTransferAtOnceWhenAborted)
{
    const TestUpdateServer server;
    server.SetFaults(R"({"a": {"hang": true}})");
    VX5HttpClient client;
    client.Get(server.URL() + "?download=a");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // The comparison relies on the states being numbered in the order of a transfer. Waiting for
    // StateSending makes sure that Abort meets a request under way and not one still connecting.
    while (client.GetState() < VX5HttpClient::StateSending && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(client.GetState(), static_cast<uint32_t>(VX5HttpClient::StateSending));

    const auto start = Clock::now();
    client.Abort();
    // Checked without polling, since Abort itself must have set the state by the time it returns.
    EXPECT_EQ(VX5HttpClient::StateAborted, client.GetState());
    // Reset waits for the worker, which has left already or leaves within its poll.
    client.Reset();
    // Covers Abort and Reset together, so a Reset that waited for the hanging server would show
    // here.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST_F(VX5HttpClientTest, ShouldFailWhenNoServerListens)
{
    VX5HttpClient client;
    // Nothing normally listens on port 1, so the connection itself fails.
    client.Get("http://127.0.0.1:1/update");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(VX5HttpClient::StateFailed, client.GetState());
}

TEST_F(VX5HttpClientTest, ShouldRefuseSchemesOtherThanHTTPAndHTTPS)
{
    VX5HttpClient client;
    client.Get("file:///etc/hostname");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(VX5HttpClient::StateFailed, client.GetState());
    // An empty body shows that the local file was not read through the client.
    EXPECT_EQ(0u, client.GetBodySize());
}

// A self-signed certificate for 127.0.0.1, made with the openssl tool.
class VX5HttpClientTLS : public VX5HttpClientTest
{
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs without its
    // certificate.
    void SetUp() override
    {
        VX5HttpClientTest::SetUp();
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                    "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                    Key() + "' -out '" + Certificate() + "' >/dev/null 2>&1";
        ASSERT_EQ(0, std::system(command.c_str()));
    }
    std::string Certificate() const { return (m_folder.Path() / "certificate.pem").string(); }
    std::string Key() const { return (m_folder.Path() / "key.pem").string(); }

private:
    // Separate from the base class's folder of the same name, which is private there and can't be
    // used here.
    TempFolder m_folder;
};

TEST_F(VX5HttpClientTLS, ShouldRefuseAServerWhoseCertificateIsNotTrusted)
{
    const TestUpdateServer server(Certificate(), Key());
    server.SetFile("a", "hello");
    VX5HttpClient client;
    client.Get(server.URL() + "?download=a");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(VX5HttpClient::StateFailed, client.GetState());
    // No request was logged, so the client gave up before it sent the path and query.
    EXPECT_EQ("", server.Requests());
}

TEST_F(VX5HttpClientTLS, ShouldGetOverHTTPSFromATrustedServer)
{
    const TestUpdateServer server(Certificate(), Key());
    server.SetFile("a", "hello");
    VX5HttpClient client;
    // A self-signed certificate is its own issuer, so naming it as the authority is enough. It is
    // set before Get so that it applies to this transfer.
    client.SetCertificateAuthorities(Certificate());
    client.Get(server.URL() + "?download=a");
    ASSERT_TRUE(WaitForEnd(client));
    EXPECT_EQ(VX5HttpClient::StateIdle, client.GetState());
    EXPECT_EQ("hello", client.GetBodyString());
}
} // namespace

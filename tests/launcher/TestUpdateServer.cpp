// TestUpdateServer: starting update_server.py in the background, reading its port, stopping it.
#include "TestUpdateServer.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// Runs a Python server as a background process and deals with it through files in a temporary
// folder. Both constructors go through Start, which returns once the port is known and throws
// otherwise. The setters write replies and faults into the folder, and the destructor ends the
// process by the id that Start read.
TestUpdateServer::TestUpdateServer()
{
    Start("");
}

TestUpdateServer::TestUpdateServer(const std::string& certificate, const std::string& key) : m_tls(true)
{
    Start("'" + certificate + "' '" + key + "'");
}

void TestUpdateServer::Start(const std::string& tlsArguments)
{
    const std::string folder = m_folder.Text();
    // The quotes keep blanks in paths together. With "&" the shell returns at once and "$!" gives
    // the server's process id, so a zero result says nothing yet about the server being up.
    const std::string command = std::string("python3 '") + QUENDRAL_LAUNCHER_TEST_DIR + "/update_server.py' '" +
                                folder + "' '" + folder + "/port' " + tlsArguments + " >'" + folder +
                                "/server.log' 2>&1 & echo $! >'" + folder + "/pid'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("could not start the update server");
    // Waits for the port file up to 200 times 50 ms, about ten seconds.
    for (int32_t wait = 0; wait < 200; ++wait)
    {
        const std::string port = ReadWholeFile(m_folder.Path() / "port");
        if (!port.empty())
        {
            m_port = static_cast<uint16_t>(std::stoi(port));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_pid = ReadWholeFile(m_folder.Path() / "pid");
    // "echo" ends the id with a newline, which would split the kill command in two.
    while (!m_pid.empty() && (m_pid.back() == '\n' || m_pid.back() == ' '))
        m_pid.pop_back();
    // Still zero when no port was read in time; the log holds the server's own error output.
    if (m_port == 0)
        throw std::runtime_error("the update server did not start: " + ReadWholeFile(m_folder.Path() / "server.log"));
}

TestUpdateServer::~TestUpdateServer()
{
    if (!m_pid.empty())
        std::system(("kill " + m_pid + " 2>/dev/null").c_str());
}

std::string TestUpdateServer::URL() const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + "/update";
}

void TestUpdateServer::SetCheckReply(const std::string& clientVersion, const std::string& body) const
{
    m_folder.Write("check/" + clientVersion, body);
}

void TestUpdateServer::SetFile(const std::string& path, const std::string& body) const
{
    m_folder.Write("files/" + path, body);
}

void TestUpdateServer::SetFaults(const std::string& json) const
{
    m_folder.Write("faults.json", json);
}

std::string TestUpdateServer::Requests() const
{
    return ReadWholeFile(m_folder.Path() / "requests.log");
}

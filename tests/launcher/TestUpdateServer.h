// TestUpdateServer: the tests' update server (update_server.py) on 127.0.0.1, with its replies and faults in a folder.
#pragma once

#include "support/TempFolder.h"

#include <cstdint>
#include <string>

// Starts the server on a free port when made and stops it (by its process id) when destroyed.
class TestUpdateServer
{
public:
    TestUpdateServer();
    // An HTTPS server with a certificate and its key (PEM files).
    TestUpdateServer(const std::string& certificate, const std::string& key);
    ~TestUpdateServer();
    TestUpdateServer(const TestUpdateServer&) = delete;
    TestUpdateServer& operator=(const TestUpdateServer&) = delete;

    uint16_t Port() const { return m_port; }
    // The launcher's "UpdateURL" for this server.
    std::string URL() const;
    // The check reply for an installed version ("default" for every other version).
    void SetCheckReply(const std::string& clientVersion, const std::string& body) const;
    // The body of a download.
    void SetFile(const std::string& path, const std::string& body) const;
    // The faults, as the JSON object update_server.py reads.
    void SetFaults(const std::string& json) const;
    // Every request's path and query so far, one a line.
    std::string Requests() const;

private:
    void Start(const std::string& tlsArguments);

    TempFolder m_folder;
    uint16_t m_port = 0;
    bool m_tls = false;
    std::string m_pid;
};

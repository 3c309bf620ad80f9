// The update server as the update-check tests need it: fixed files served by
// path from memory over the shared loopback server, for as long as the
// object lives. Unknown paths get 404; a stalled path gets no answer at all
// until the server is destroyed.
#pragma once

#include "tests/support/loopback_server.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class update_server_t {
  public:
    // Port 0 takes a free port.
    explicit update_server_t(int port = 0);
    ~update_server_t();
    update_server_t(const update_server_t&) = delete;
    update_server_t& operator=(const update_server_t&) = delete;

    // "http://127.0.0.1:PORT"
    std::string origin() const;

    void serve(const std::string& path, const std::string& body);
    // Answers the path with these bytes as they are, status line and header
    // included.
    void serve_response(const std::string& path, const std::string& response);
    void remove(const std::string& path);
    // Requests for the path are read and then left unanswered, the
    // connection open, as a server that has stalled.
    void stall(const std::string& path);

    // Paths requested so far, in order.
    std::vector<std::string> requests();

  private:
    void answer(loopback_peer_t& peer);

    // The socket library is started for as long as the server lives.
    struct socket_library_t {
        socket_library_t() { loopback_sockets_start(); }
        ~socket_library_t() { loopback_sockets_stop(); }
        socket_library_t(const socket_library_t&) = delete;
        socket_library_t& operator=(const socket_library_t&) = delete;
    };

    socket_library_t sockets_;
    std::mutex mutex_;
    // Whole responses by path.
    std::map<std::string, std::string> responses_;
    std::set<std::string> stalled_;
    std::atomic<bool> stopping_{false};
    // Last, so it stops before what its script reads goes.
    loopback_server_t server_;
};

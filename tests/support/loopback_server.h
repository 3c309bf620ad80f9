// A scripted HTTP server on 127.0.0.1 or ::1 for the client's tests. Each accepted
// connection runs the next script, which reads the request and answers in
// whatever way the test needs: split at any byte, slow, silent, early close.
// For a server that answers a program for as long as a test runs, one
// script can serve every connection instead.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One accepted connection, as a script sees it.
class loopback_peer_t {
  public:
    explicit loopback_peer_t(std::uintptr_t handle, std::string request = {})
        : handle_(handle), request_(std::move(request)) {}

    // The request the server read before the script began.
    const std::string& request() const { return request_; }

    // Reads up to the empty line that ends the request header.
    std::string read_request();
    void send(std::string_view bytes);
    // Sends `bytes` a piece at a time with a pause between, so that the
    // client's receives see the pieces apart.
    void send_in_pieces(std::string_view bytes, std::size_t piece_size);
    void pause(int milliseconds);
    // Waits at most `limit_ms` for the client to close its end; true when it
    // did.
    bool wait_for_client_close(int limit_ms);

  private:
    std::uintptr_t handle_;
    std::string request_;
};

using loopback_script_t = std::function<void(loopback_peer_t&)>;

enum class loopback_family_t { ipv4, ipv6 };

class loopback_server_t {
  public:
    // Serves one connection per script, in order, then stops accepting.
    // Listens on 127.0.0.1 or ::1, on `port` or, when it is 0, any free one.
    explicit loopback_server_t(std::vector<loopback_script_t> scripts, int backlog = 8,
                               bool accept_connections = true,
                               loopback_family_t family = loopback_family_t::ipv4, int port = 0);
    // Serves every connection with the one script, one connection after
    // another, on 127.0.0.1 and the port (0: a free one), until destroyed.
    loopback_server_t(int port, loopback_script_t every_connection);
    ~loopback_server_t();
    loopback_server_t(const loopback_server_t&) = delete;
    loopback_server_t& operator=(const loopback_server_t&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:port" or "http://[::1]:port", then `path`.
    std::string url(std::string_view path) const;

    // Once the client is done: waits for the scripts to finish, then tells
    // what was asked.
    std::vector<std::string> requests();
    // What was asked so far, while the server goes on serving.
    std::vector<std::string> requests_so_far();

  private:
    void listen_on(int port, int backlog);
    void serve(std::vector<loopback_script_t> scripts);
    void serve_every(const loopback_script_t& script);
    void serve_one(std::uintptr_t peer_handle, const loopback_script_t& script);
    void join();

    std::uintptr_t listener_;
    int port_ = 0;
    loopback_family_t family_ = loopback_family_t::ipv4;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// Whether `name` resolves to an address of the family, as the client would
// resolve it.
bool loopback_name_has(const std::string& name, loopback_family_t family);

// Starts and stops the platform's socket library for a whole test program.
void loopback_sockets_start();
void loopback_sockets_stop();

// The same as a GoogleTest environment, for a test program to register once:
//   ::testing::AddGlobalTestEnvironment(new loopback_sockets_environment_t);
class loopback_sockets_environment_t : public ::testing::Environment {
  public:
    void SetUp() override { loopback_sockets_start(); }
    void TearDown() override { loopback_sockets_stop(); }
};

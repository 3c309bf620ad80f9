// A small HTTP server on 127.0.0.1 for the update-check tests: serves fixed
// files from memory on a free port, on a thread of its own, until it is
// destroyed. Unknown paths get 404. Every request is recorded.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class loopback_server_t {
  public:
    // Port 0 takes a free port.
    explicit loopback_server_t(int port = 0);
    ~loopback_server_t();
    loopback_server_t(const loopback_server_t&) = delete;
    loopback_server_t& operator=(const loopback_server_t&) = delete;

    // "http://127.0.0.1:PORT"
    std::string origin() const;

    void serve(const std::string& path, const std::string& body);
    void remove(const std::string& path);
    // Requests for the path get no answer at all until the server is
    // destroyed (a stalled server); the connection stays open meanwhile.
    void stall(const std::string& path);

    // Paths requested so far, in order.
    std::vector<std::string> requests() const;

  private:
    void run();
    void answer(long long client);

    long long listener_ = -1;
    int port_ = 0;
    bool stopping_ = false;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::set<std::string> stalled_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

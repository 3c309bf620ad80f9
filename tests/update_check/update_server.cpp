/*
 * Answers HTTP requests from a map of whole responses, keyed by the path in the request line.
 * Tests fill the map through the public methods while the loopback server calls answer for a peer,
 * so both sides take the mutex around the shared map and set.
 */
#include "update_server.h"

namespace {

// The path of "GET /path HTTP/1.1"; empty for anything else.
std::string request_path(const std::string& request) {
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return {};
    }
    // For "GET /a HTTP/1.1" the blanks are at 3 and 6, so this takes 2 characters from 4: "/a".
    return request.substr(first + 1, second - first - 1);
}

} // namespace

update_server_t::update_server_t(int port)
    : server_(port, [this](loopback_peer_t& peer) { answer(peer); }) {}

update_server_t::~update_server_t() {
    // Set before the members are destroyed, so an answer still waiting on a stalled path leaves
    // its loop.
    stopping_ = true;
}

std::string update_server_t::origin() const {
    return "http://127.0.0.1:" + std::to_string(server_.port());
}

void update_server_t::serve(const std::string& path, const std::string& body) {
    serve_response(path, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
}

void update_server_t::serve_response(const std::string& path, const std::string& response) {
    std::lock_guard lock(mutex_);
    responses_[path] = response;
}

void update_server_t::remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A stalled path stays stalled, since only its response is dropped.
    responses_.erase(path);
}

void update_server_t::stall(const std::string& path) {
    std::lock_guard lock(mutex_);
    stalled_.insert(path);
}

std::vector<std::string> update_server_t::requests() {
    std::vector<std::string> paths;
    for (const std::string& request : server_.requests_so_far()) {
        paths.push_back(request_path(request));
    }
    return paths;
}

void update_server_t::answer(loopback_peer_t& peer) {
    const std::string path = request_path(peer.request());
    std::string response;
    bool stalled = false;
    {
        // Held just for the lookup and the copy, so a stalled answer never keeps serve or stall
        // waiting.
        std::lock_guard lock(mutex_);
        stalled = stalled_.count(path) != 0;
        if (const auto found = responses_.find(path); found != responses_.end()) {
            response = found->second;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
                       "not found";
        }
    }
    if (stalled) {
        while (!stopping_) {
            peer.pause(50);
        }
        return;
    }
    peer.send(response);
}

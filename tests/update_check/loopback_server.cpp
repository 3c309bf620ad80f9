/*
 * Answers HTTP requests over plain sockets, one connection at a time, on a thread the constructor
 * starts. That thread loops in run, which polls for a connection and passes it to answer; answer
 * reads the request, records its path and sends the stored body or a 404. The test's thread
 * changes the files and reads the records meanwhile, so these and the stop flag are used under
 * mutex_. The destructor sets the flag and joins the thread before it closes the listening socket.
 */
#include "loopback_server.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using socket_t = SOCKET;
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
using socket_t = int;
#endif

#include <chrono>
#include <stdexcept>

namespace {

#ifdef _WIN32
void close_socket(socket_t s) {
    closesocket(s);
}
#else
void close_socket(socket_t s) {
    close(s);
}
#endif

// Handles are kept as long long so that the header needs no socket headers. The value -1 survives
// the trip and still means no socket.
socket_t as_socket(long long s) {
    return static_cast<socket_t>(s);
}

// Waits at most 100 ms for the socket to become readable, so the serving
// loop notices a stop request promptly.
bool readable(socket_t s) {
    // Built anew on each call, because select overwrites the set and may change the time as well.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait{0, 100000};
    // The first argument is the highest descriptor plus one; Winsock ignores it. A timeout (0) and
    // an error (-1) both count as not readable.
    return select(static_cast<int>(s + 1), &set, nullptr, nullptr, &wait) > 0;
}

} // namespace

loopback_server_t::loopback_server_t(int port) {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
    const socket_t s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<unsigned short>(port));
    socklen_t length = sizeof address;
    // With port 0 the system picks the port during bind, and getsockname writes it back into
    // address. That is where port_ gets the number origin() reports.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close_socket(s);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    listener_ = static_cast<long long>(s);
    port_ = ntohs(address.sin_port);
    // Started last, since run reads listener_ at once.
    thread_ = std::thread([this] { run(); });
}

loopback_server_t::~loopback_server_t() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The thread still uses the listening socket until it has seen the flag, so the join comes
    // before the close.
    thread_.join();
    close_socket(as_socket(listener_));
#ifdef _WIN32
    WSACleanup();
#endif
}

std::string loopback_server_t::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void loopback_server_t::serve(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    files_[path] = body;
}

void loopback_server_t::remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    files_.erase(path);
}

// A stalled path wins over a stored file, because answer looks here first.
void loopback_server_t::stall(const std::string& path) {
    std::lock_guard lock(mutex_);
    stalled_.insert(path);
}

std::vector<std::string> loopback_server_t::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void loopback_server_t::run() {
    // Bounded: a test never needs more than a few hundred connections.
    for (int served = 0; served < 1000;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        if (!readable(as_socket(listener_))) {
            continue;
        }
        const socket_t client = accept(as_socket(listener_), nullptr, nullptr);
        if (client == static_cast<socket_t>(-1)) {
            continue;
        }
        // Answered on this same thread, so a stalled request holds up all later ones until the
        // server is destroyed.
        answer(static_cast<long long>(client));
        close_socket(client);
        ++served;
    }
}

void loopback_server_t::answer(long long client_handle) {
    const socket_t client = as_socket(client_handle);
    std::string request;
    char block[1024];
    // Limits how long a client that never completes its headers can occupy the thread, and with it
    // the destructor's join.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 &&
           std::chrono::steady_clock::now() < deadline) {
        if (!readable(client)) {
            continue;
        }
        const auto got = recv(client, block, sizeof block, 0);
        if (got <= 0) {
            return;
        }
        request.append(block, static_cast<std::size_t>(got));
    }
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return;
    }
    // For "GET /path HTTP/1.1" the blanks are at 3 and 9, so this takes 5 characters from 4:
    // "/path". A query string stays part of the path.
    const std::string path = request.substr(first + 1, second - first - 1);

    std::string response;
    {
        std::unique_lock lock(mutex_);
        requests_.push_back(path);
        if (stalled_.count(path) != 0) {
            while (!stopping_) {
                // Released while sleeping, or the destructor could never set stopping_ and the
                // loop would not end.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                lock.lock();
            }
            return;
        }
        const auto found = files_.find(path);
        if (found == files_.end()) {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
                       "not found";
        } else {
            response =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(found->second.size()) +
                "\r\nConnection: close\r\n\r\n" + found->second;
        }
    }
    // Sent after the lock is released, so a slow client does not block the test's thread. One send
    // may take only part of the data, hence the loop.
    std::size_t sent = 0;
    while (sent < response.size()) {
        const auto n =
            send(client, response.data() + sent, static_cast<int>(response.size() - sent), 0);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

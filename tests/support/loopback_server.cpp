/*
 * Answers HTTP requests on the loopback address with scripts, from one worker thread and one
 * connection at a time. The constructor listens before it starts the worker, so url() is valid and
 * clients can connect as soon as it returns. For each connection the worker reads the request,
 * stores it under mutex_, lets the script answer and closes the socket. The worker looks at
 * stopping_ between short waits; the destructor and requests() set it and then join. On Windows,
 * loopback_sockets_start() must come before the first server.
 */
#include "tests/support/loopback_server.h"

#include <chrono>
#include <stdexcept>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using native_socket_t = SOCKET;
using socket_length_t = int;
constexpr int send_flags = 0;
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
using native_socket_t = int;
using socket_length_t = socklen_t;
// A client that has gone is an error result, not a signal.
constexpr int send_flags = MSG_NOSIGNAL;
#endif

namespace {

// Sockets are kept as std::uintptr_t, wide enough for a Windows SOCKET and a POSIX int alike.
native_socket_t as_native(std::uintptr_t handle) {
    return static_cast<native_socket_t>(handle);
}

void close_native(native_socket_t s) {
#ifdef _WIN32
    closesocket(s);
#else
    close(s);
#endif
}

// Also true when the other side has closed, so the recv that follows returns at once with 0 or an
// error. False means the time ran out or the wait itself failed.
bool wait_readable(native_socket_t s, int limit_ms) {
#ifdef _WIN32
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    // Split into seconds and microseconds: 1500 ms becomes 1 and 500000.
    timeval limit{limit_ms / 1000, (limit_ms % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &limit) > 0;
#else
    pollfd entry{s, POLLIN, 0};
    return poll(&entry, 1, limit_ms) > 0;
#endif
}

// Every wait of the server is bounded, so a broken client cannot hang a test.
constexpr int request_limit_ms = 10000;

} // namespace

// Returns what has arrived once the blank line after the headers is in; part of a body may follow
// it. If the client closes or the time runs out first, the result is incomplete or empty.
std::string loopback_peer_t::read_request() {
    std::string request;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(request_limit_ms);
    while (request.find("\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 100 ms brings the loop back to its deadline even when the client
        // sends nothing.
        if (!wait_readable(as_native(handle_), 100)) {
            continue;
        }
        char buffer[1024];
        const auto count = recv(as_native(handle_), buffer, sizeof buffer, 0);
        if (count <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(count));
    }
    return request;
}

void loopback_peer_t::send(std::string_view bytes) {
    std::size_t sent = 0;
    // The system may take fewer bytes than offered, so the rest is offered again. If the client
    // has gone, the remainder is dropped without a word to the script.
    while (sent < bytes.size()) {
        const auto count = ::send(as_native(handle_), bytes.data() + sent,
                                  static_cast<int>(bytes.size() - sent), send_flags);
        if (count <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(count);
    }
}

// Ten bytes in pieces of 4 go out as 4, 4 and 2. piece_size must be above 0, or the loop would
// never advance.
void loopback_peer_t::send_in_pieces(std::string_view bytes, std::size_t piece_size) {
    for (std::size_t at = 0; at < bytes.size(); at += piece_size) {
        send(bytes.substr(at, piece_size));
        pause(2);
    }
}

void loopback_peer_t::pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool loopback_peer_t::wait_for_client_close(int limit_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!wait_readable(as_native(handle_), 50)) {
            continue;
        }
        char buffer[256];
        // Bytes that still arrive are read and dropped; left unread, they would keep the socket
        // readable and hide the close behind them.
        if (recv(as_native(handle_), buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
    return false;
}

loopback_server_t::loopback_server_t(std::vector<loopback_script_t> scripts, int backlog,
                                     bool accept_connections, loopback_family_t family, int port)
    : family_(family) {
    listen_on(port, backlog);
    // Without a worker the system still completes connections up to the backlog, but nobody reads
    // or answers: the client sees a server that stays silent.
    if (accept_connections) {
        worker_ = std::thread([this, scripts = std::move(scripts)]() mutable { serve(scripts); });
    }
}

loopback_server_t::loopback_server_t(int port, loopback_script_t every_connection) {
    listen_on(port, 16);
    worker_ = std::thread([this, script = std::move(every_connection)] { serve_every(script); });
}

// Port 0 lets the system pick a free port, which getsockname() then reports for port_.
void loopback_server_t::listen_on(int port, int backlog) {
    const bool v6 = family_ == loopback_family_t::ipv6;
    const native_socket_t listener = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_storage storage{};
    socket_length_t length = 0;
    if (v6) {
        auto& address = reinterpret_cast<sockaddr_in6&>(storage);
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        address.sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof address;
    } else {
        auto& address = reinterpret_cast<sockaddr_in&>(storage);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof address;
    }
    if (bind(listener, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
        listen(listener, backlog) != 0) {
        // The exception leaves a constructor, so the destructor will not run and the socket has to
        // be closed here.
        close_native(listener);
        throw std::runtime_error(v6 ? "cannot listen on ::1" : "cannot listen on 127.0.0.1");
    }
    getsockname(listener, reinterpret_cast<sockaddr*>(&storage), &length);
    port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6&>(storage).sin6_port
                     : reinterpret_cast<sockaddr_in&>(storage).sin_port);
    listener_ = static_cast<std::uintptr_t>(listener);
}

loopback_server_t::~loopback_server_t() {
    // The order matters: the worker uses listener_ until it has seen stopping_ and been joined, so
    // the socket is closed last.
    stopping_ = true;
    join();
    close_native(as_native(listener_));
}

std::string loopback_server_t::url(std::string_view path) const {
    // In a URL an IPv6 address stands in brackets, to keep its colons apart from the one before
    // the port.
    const char* const host = family_ == loopback_family_t::ipv6 ? "[::1]" : "127.0.0.1";
    return "http://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

// Each script serves one connection, in order, and has its own 10 seconds to get it. If none
// comes, the scripts after it are given up too.
void loopback_server_t::serve(std::vector<loopback_script_t> scripts) {
    for (auto& script : scripts) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(request_limit_ms);
        bool accepted = false;
        while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
            if (wait_readable(as_native(listener_), 50)) {
                serve_one(
                    static_cast<std::uintptr_t>(accept(as_native(listener_), nullptr, nullptr)),
                    script);
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            return;
        }
    }
}

void loopback_server_t::serve_every(const loopback_script_t& script) {
    while (!stopping_) {
        if (wait_readable(as_native(listener_), 50)) {
            serve_one(static_cast<std::uintptr_t>(accept(as_native(listener_), nullptr, nullptr)),
                      script);
        }
    }
}

void loopback_server_t::serve_one(std::uintptr_t peer_handle, const loopback_script_t& script) {
    const native_socket_t peer_socket = as_native(peer_handle);
    const int on = 1;
    // Sends small writes at once instead of gathering them, which send_in_pieces() needs for its
    // pieces to travel separately.
    setsockopt(peer_socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
               sizeof on);
    std::string request = loopback_peer_t(peer_handle).read_request();
    {
        // Kept here so that every test can look at it.
        std::lock_guard lock(mutex_);
        // Stored before the script runs, so requests_so_far() can show a request that is still
        // being answered. It is a copy, as the original moves into the peer below.
        requests_.push_back(request);
    }
    loopback_peer_t peer(peer_handle, std::move(request));
    // Runs outside the lock, so a slow script does not block a test that asks for the requests.
    script(peer);
    close_native(peer_socket);
}

void loopback_server_t::join() {
    // There may be no worker at all, or requests() may have joined it before the destructor gets
    // here.
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::vector<std::string> loopback_server_t::requests() {
    // By now the client has had its answers, so every connection it made has
    // been taken; scripts left over have no client to wait for.
    stopping_ = true;
    // Waits for a script that is still running; after this the server takes no more connections.
    join();
    std::lock_guard lock(mutex_);
    return requests_;
}

// Leaves the server running, so later calls may return more.
std::vector<std::string> loopback_server_t::requests_so_far() {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Only looks the name up, without connecting; the port merely completes the query.
bool loopback_name_has(const std::string& name, loopback_family_t family) {
    addrinfo hints{};
    hints.ai_family = family == loopback_family_t::ipv6 ? AF_INET6 : AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(name.c_str(), "80", &hints, &addresses) != 0) {
        return false;
    }
    freeaddrinfo(addresses);
    return true;
}

// Winsock counts its starts, so each call needs its own loopback_sockets_stop(). On other
// platforms both do nothing.
void loopback_sockets_start() {
#ifdef _WIN32
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
#endif
}

void loopback_sockets_stop() {
#ifdef _WIN32
    WSACleanup();
#endif
}

// The thin socket layer under the HTTP client: one blocking TCP connection,
// IPv4 or IPv6, per record. The Windows build sits on Windows Sockets, the
// native build on POSIX sockets; the client above sees no difference.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
// A Windows Sockets SOCKET, kept as its underlying integer so that this
// header does not drag the platform headers into every user.
using sock_handle_t = std::uintptr_t;
inline constexpr sock_handle_t invalid_sock_handle = ~sock_handle_t{0};
#else
using sock_handle_t = int;
inline constexpr sock_handle_t invalid_sock_handle = -1;
#endif

// One connection. The handle is invalid while no socket is open.
struct sock_conn_t {
    sock_handle_t handle = invalid_sock_handle;
};

// Starts and stops the platform's socket library around a fetch (a no-op
// where there is none to start).
void sock_library_start();
void sock_library_stop();

// Resolves `host` (a name, or an IPv4 or IPv6 address without brackets) for
// TCP over both address families and tries each address in turn until one
// connects; when none has within `connect_timeout_ms` in all, it fails. On
// success the socket is in `conn`, in blocking mode; on failure the handle is
// invalid. Written once (socket_conn.cpp) over the two calls below.
bool conn_open(sock_conn_t& conn, const std::string& host, int port, int connect_timeout_ms);

// One resolved address, copied out of the platform's list so that the loop
// in conn_open needs none of the platform's types.
struct sock_address_t {
    int family = 0;
    int type = 0;
    int protocol = 0;
    // The socket address itself; the size of a sockaddr_storage.
    std::array<unsigned char, 128> bytes{};
    std::size_t length = 0;
};

// The addresses the resolver gives for `host` and `port`, in its order;
// none when the name does not resolve.
std::vector<sock_address_t> sock_resolve(const std::string& host, int port);

// Copies a resolver's list (an addrinfo chain, which both platforms share in
// all but the header that declares it) for sock_resolve.
template <class address_info_t>
std::vector<sock_address_t> copy_resolved(const address_info_t* addresses) {
    std::vector<sock_address_t> resolved;
    for (const address_info_t* address = addresses; address != nullptr;
         address = address->ai_next) {
        sock_address_t copy;
        const auto length = static_cast<std::size_t>(address->ai_addrlen);
        if (length > copy.bytes.size()) {
            continue;
        }
        copy.family = address->ai_family;
        copy.type = address->ai_socktype;
        copy.protocol = address->ai_protocol;
        std::memcpy(copy.bytes.data(), address->ai_addr, length);
        copy.length = length;
        resolved.push_back(copy);
    }
    return resolved;
}

// Opens a socket for the address and connects it within `timeout_ms`,
// without ever blocking longer. The connected socket is left in blocking
// mode; on any failure the socket is closed and the handle is invalid.
sock_handle_t sock_connect_within(const sock_address_t& address, int timeout_ms);

// Sends every byte; false as soon as the platform reports an error.
bool conn_send_all(sock_conn_t& conn, std::string_view bytes);

// Closes the socket; true when the platform did. The handle is left as it was.
bool conn_close(sock_conn_t& conn);

enum class recv_result_t { data, closed, error, timed_out };

// Waits at most `silence_timeout_ms` for bytes and receives up to `capacity`
// of them into `buffer`; `received` holds the count on `data`.
recv_result_t conn_receive(sock_conn_t& conn, char* buffer, std::size_t capacity,
                           std::size_t& received, int silence_timeout_ms);

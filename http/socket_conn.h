// The thin socket layer under the HTTP client: one blocking TCP connection,
// IPv4 or IPv6, per record. The Windows build sits on Windows Sockets, the
// native build on POSIX sockets; the client above sees no difference.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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
// TCP over both address families and connects to its addresses in turn
// (connect_in_turn); when none has within `connect_timeout_ms` in all, it
// fails. On success the socket is in `conn`, in blocking mode; on failure the
// handle is invalid.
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

// Connects to one address within the time-out it is given: the connected
// socket, or the invalid handle.
using connect_one_t = std::function<sock_handle_t(const sock_address_t& address, int timeout_ms)>;
// The monotonic time the shared time-out is measured by.
using monotonic_now_t = std::function<std::chrono::steady_clock::time_point()>;

// conn_open's loop over the addresses the resolver gave, in its order. The
// two families take turns, the first address's family first, so a family
// whose route is broken costs one attempt before the other is tried. The
// attempts run one after another, all within `connect_timeout_ms`, and each
// gets a share of what is left so that the addresses after a silent one
// still get theirs. conn_open passes sock_connect_within and the steady
// clock; a test passes its own.
sock_handle_t connect_in_turn(const std::vector<sock_address_t>& resolved, int connect_timeout_ms,
                              const connect_one_t& connect_one, const monotonic_now_t& now);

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

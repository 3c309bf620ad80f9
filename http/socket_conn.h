// The thin socket layer under the HTTP client: one blocking TCP connection,
// IPv4 or IPv6, per record. The Windows build sits on Windows Sockets, the
// native build on POSIX sockets; the client above sees no difference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// invalid.
bool conn_open(sock_conn_t& conn, const std::string& host, int port, int connect_timeout_ms);

// Sends every byte; false as soon as the platform reports an error.
bool conn_send_all(sock_conn_t& conn, std::string_view bytes);

// Closes the socket; true when the platform did. The handle is left as it was.
bool conn_close(sock_conn_t& conn);

enum class recv_result_t { data, closed, error, timed_out };

// Waits at most `silence_timeout_ms` for bytes and receives up to `capacity`
// of them into `buffer`; `received` holds the count on `data`.
recv_result_t conn_receive(sock_conn_t& conn, char* buffer, std::size_t capacity,
                           std::size_t& received, int silence_timeout_ms);

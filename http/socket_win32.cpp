/*
 * Resolves a host name, connects to one of its addresses and carries bytes over the result, all
 * through Winsock. sock_library_start has to come first, since conn_open needs the library even
 * for the lookup. conn_open walks the resolved addresses against a single deadline and leaves the
 * winning socket in conn.handle, which conn_send_all, conn_receive and conn_close then use. The
 * socket is non-blocking only while connect_within is at work.
 */
#include "http/socket_conn.h"

#include <chrono>
#include <cstdio>

#include <winsock2.h>
#include <ws2tcpip.h>

// conn.handle stores a SOCKET by cast, so both types must have the same size for the value to
// survive the round trip.
static_assert(sizeof(SOCKET) == sizeof(sock_handle_t));

namespace {

SOCKET as_socket(const sock_conn_t& conn) {
    return static_cast<SOCKET>(conn.handle);
}

bool set_blocking(SOCKET s, bool blocking) {
    u_long non_blocking = blocking ? 0 : 1;
    return ioctlsocket(s, FIONBIO, &non_blocking) == 0;
}

// The remainder goes into microseconds: 1250 ms gives 1 second and 250000 microseconds.
timeval to_timeval(int timeout_ms) {
    timeval limit{};
    limit.tv_sec = timeout_ms / 1000;
    limit.tv_usec = (timeout_ms % 1000) * 1000;
    return limit;
}

// A connect that cannot hang: started without blocking, then given the
// time-out to finish. Windows reports a failed attempt in the except set.
bool connect_within(SOCKET s, const addrinfo& address, int timeout_ms) {
    if (!set_blocking(s, false)) {
        return false;
    }
    if (connect(s, address.ai_addr, static_cast<int>(address.ai_addrlen)) != 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            return false;
        }
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval limit = to_timeval(timeout_ms);
        // Zero from select means the time ran out and a negative value an error. The except set is
        // tested before the writable one, so a reported failure wins.
        if (select(0, nullptr, &writable, &failed, &limit) <= 0 || FD_ISSET(s, &failed) ||
            !FD_ISSET(s, &writable)) {
            return false;
        }
        int error = 0;
        int length = sizeof error;
        if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 ||
            error != 0) {
            return false;
        }
    }
    // Sending and receiving rely on blocking calls, so a socket that cannot be switched back
    // counts as a failed connect.
    return set_blocking(s, true);
}

// Never negative, and a fraction of a millisecond counts as nothing left: 0.9 ms gives 0. The cast
// fits because the deadline lies at most an int of milliseconds ahead.
int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

void sock_library_start() {
    WSADATA data;
    // Its result is not needed: without the library the name lookup fails.
    WSAStartup(MAKEWORD(2, 0), &data);
}

void sock_library_stop() {
    WSACleanup();
}

bool conn_open(sock_conn_t& conn, const std::string& host, int port, int connect_timeout_ms) {
    // Set before anything can fail, since the return value at the end is read from this handle.
    conn.handle = invalid_sock_handle;
    // Taken before the lookup, so the lookup uses up part of the time. With 5000 ms allowed, a
    // lookup of 1000 and a first address that takes 3000 leave 1000 for the second.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(connect_timeout_ms);
    char port_text[16];
    std::snprintf(port_text, sizeof port_text, "%d", port);
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses are wanted. The socket type and protocol below keep the
    // resolver from listing an address again for other kinds of socket.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), port_text, &hints, &addresses) != 0) {
        return false;
    }
    // Each address in the order the resolver gives them, all within the one
    // time-out: a name whose first address is unreachable still connects.
    for (const addrinfo* address = addresses; address != nullptr; address = address->ai_next) {
        const int left_ms = remaining_ms(deadline);
        if (left_ms <= 0) {
            break;
        }
        const SOCKET s = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (s == INVALID_SOCKET) {
            // A family this machine has no support for fails here, and the next address may still
            // work.
            continue;
        }
        if (connect_within(s, *address, left_ms)) {
            conn.handle = static_cast<sock_handle_t>(s);
            break;
        }
        closesocket(s);
    }
    // Reached from every way out of the loop. The connected socket does not depend on the list, so
    // freeing it leaves conn usable.
    freeaddrinfo(addresses);
    return conn.handle != invalid_sock_handle;
}

bool conn_send_all(sock_conn_t& conn, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t left = bytes.size() - sent;
        const int piece = left > 0x40000000 ? 0x40000000 : static_cast<int>(left);
        const int count = send(as_socket(conn), bytes.data() + sent, piece, 0);
        if (count == SOCKET_ERROR) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// The old value stays in conn.handle, so the connection must not be used or closed again
// afterwards.
bool conn_close(sock_conn_t& conn) {
    return closesocket(as_socket(conn)) == 0;
}

recv_result_t conn_receive(sock_conn_t& conn, char* buffer, std::size_t capacity,
                           std::size_t& received, int silence_timeout_ms) {
    received = 0;
    const SOCKET s = as_socket(conn);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval limit = to_timeval(silence_timeout_ms);
    const int ready = select(0, &readable, nullptr, nullptr, &limit);
    if (ready == 0) {
        return recv_result_t::timed_out;
    }
    if (ready < 0) {
        return recv_result_t::error;
    }
    // recv takes an int, so a larger buffer is offered only in part; the caller learns the true
    // amount from received.
    const int wanted = capacity > 0x40000000 ? 0x40000000 : static_cast<int>(capacity);
    const int count = recv(s, buffer, wanted, 0);
    if (count > 0) {
        received = static_cast<std::size_t>(count);
        return recv_result_t::data;
    }
    return count == 0 ? recv_result_t::closed : recv_result_t::error;
}

/*
 * Connects, sends, receives and closes over Winsock, with select supplying the waits.
 * sock_library_start has to come before the first socket call; after that sock_connect_within
 * gives a connected, blocking socket as a plain handle, which the conn_ functions turn back into a
 * SOCKET for each call. conn_close ends the use of that handle, and sock_library_stop comes after
 * the last socket call.
 */
#include "http/socket_conn.h"

#include <winsock2.h>

// The handle is cast to SOCKET and back throughout, which keeps its value only while both have the
// same size.
static_assert(sizeof(SOCKET) == sizeof(sock_handle_t));

namespace {

SOCKET as_socket(const sock_conn_t& conn) {
    return static_cast<SOCKET>(conn.handle);
}

bool set_blocking(SOCKET s, bool blocking) {
    u_long non_blocking = blocking ? 0 : 1;
    return ioctlsocket(s, FIONBIO, &non_blocking) == 0;
}

// Splits milliseconds into the two fields select wants: 2500 becomes 2 seconds and 500000
// microseconds.
timeval to_timeval(int timeout_ms) {
    timeval limit{};
    limit.tv_sec = timeout_ms / 1000;
    limit.tv_usec = (timeout_ms % 1000) * 1000;
    return limit;
}

// A connect that cannot hang: started without blocking, then given the
// time-out to finish. Windows reports a failed attempt in the except set.
bool connect_within(SOCKET s, const sock_address_t& address, int timeout_ms) {
    if (!set_blocking(s, false)) {
        return false;
    }
    const auto* target = reinterpret_cast<const sockaddr*>(address.bytes.data());
    if (connect(s, target, static_cast<int>(address.length)) != 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            return false;
        }
        // select overwrites the sets with the sockets that are ready, so each wait builds its own.
        // Its first argument is ignored on Windows, hence the 0.
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval limit = to_timeval(timeout_ms);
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
    // The conn_ functions expect a blocking socket: a send that would block would otherwise come
    // back as SOCKET_ERROR and end conn_send_all.
    return set_blocking(s, true);
}

} // namespace

void sock_library_start() {
    WSADATA data;
    // Its result is not needed: without the library the name lookup fails.
    WSAStartup(MAKEWORD(2, 0), &data);
}

// Winsock counts its starts, so each successful start needs one matching stop.
void sock_library_stop() {
    WSACleanup();
}

sock_handle_t sock_connect_within(const sock_address_t& address, int timeout_ms) {
    const SOCKET s = socket(address.family, address.type, address.protocol);
    if (s == INVALID_SOCKET) {
        return invalid_sock_handle;
    }
    if (!connect_within(s, address, timeout_ms)) {
        closesocket(s);
        return invalid_sock_handle;
    }
    return static_cast<sock_handle_t>(s);
}

bool conn_send_all(sock_conn_t& conn, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t left = bytes.size() - sent;
        // send takes an int length, so a larger size_t is cut to pieces of 0x40000000 bytes, and
        // the loop carries on from whatever was accepted.
        const int piece = left > 0x40000000 ? 0x40000000 : static_cast<int>(left);
        const int count = send(as_socket(conn), bytes.data() + sent, piece, 0);
        if (count == SOCKET_ERROR) {
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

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
    const int wanted = capacity > 0x40000000 ? 0x40000000 : static_cast<int>(capacity);
    const int count = recv(s, buffer, wanted, 0);
    if (count > 0) {
        received = static_cast<std::size_t>(count);
        return recv_result_t::data;
    }
    // A count of zero is the peer's orderly end of the stream, not a failure, so the two are kept
    // apart.
    return count == 0 ? recv_result_t::closed : recv_result_t::error;
}

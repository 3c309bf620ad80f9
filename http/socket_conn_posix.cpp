/*
 * Connects, sends, receives and closes over plain POSIX descriptors, with poll supplying the
 * waits. sock_connect_within hands out a descriptor that is connected and back in blocking mode;
 * conn_send_all and conn_receive then work on it through conn.handle until conn_close. That
 * descriptor is the only state the calls share.
 */
#include "http/socket_conn.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool set_blocking(int fd, bool blocking) {
    // The current flags are read first so that only O_NONBLOCK changes and the descriptor's other
    // flags survive.
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) {
        return false;
    }
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, wanted) == 0;
}

// Polls one descriptor, retrying when a signal cuts the wait short.
int wait_for(int fd, short events, int timeout_ms) {
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = poll(&entry, 1, timeout_ms);
        if (ready >= 0 || errno != EINTR) {
            return ready;
        }
    }
}

// A connect that cannot hang: started without blocking, then given the
// time-out to finish.
bool connect_within(int fd, const sock_address_t& address, int timeout_ms) {
    if (!set_blocking(fd, false)) {
        return false;
    }
    const auto* target = reinterpret_cast<const sockaddr*>(address.bytes.data());
    if (connect(fd, target, static_cast<socklen_t>(address.length)) != 0) {
        if (errno != EINPROGRESS) {
            return false;
        }
        if (wait_for(fd, POLLOUT, timeout_ms) <= 0) {
            return false;
        }
        // The descriptor turns writable when the attempt ends either way, so SO_ERROR is what
        // tells a connection from a refusal.
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            return false;
        }
    }
    // conn_send_all takes EAGAIN for a failure, so the descriptor must block again before it is
    // handed out.
    return set_blocking(fd, true);
}

} // namespace

// POSIX sockets need no process-wide set-up, so both library calls are empty here.
void sock_library_start() {}

void sock_library_stop() {}

sock_handle_t sock_connect_within(const sock_address_t& address, int timeout_ms) {
    const int fd = socket(address.family, address.type, address.protocol);
    if (fd < 0) {
        return invalid_sock_handle;
    }
    if (!connect_within(fd, address, timeout_ms)) {
        // The descriptor has not reached the caller yet, so a failed attempt has to close it here
        // or leak it.
        close(fd);
        return invalid_sock_handle;
    }
    return fd;
}

bool conn_send_all(sock_conn_t& conn, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // No SIGPIPE: a peer that has gone away is an error result here.
        const ssize_t count =
            send(conn.handle, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // send may take less than it was offered: if 600 of 1000 bytes went, the next turn offers
        // 400 from offset 600.
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

bool conn_close(sock_conn_t& conn) {
    return close(conn.handle) == 0;
}

recv_result_t conn_receive(sock_conn_t& conn, char* buffer, std::size_t capacity,
                           std::size_t& received, int silence_timeout_ms) {
    // Stays zero for every result except data.
    received = 0;
    const int ready = wait_for(conn.handle, POLLIN, silence_timeout_ms);
    if (ready == 0) {
        return recv_result_t::timed_out;
    }
    if (ready < 0) {
        return recv_result_t::error;
    }
    for (;;) {
        const ssize_t count = recv(conn.handle, buffer, capacity, 0);
        if (count > 0) {
            received = static_cast<std::size_t>(count);
            return recv_result_t::data;
        }
        if (count == 0) {
            return recv_result_t::closed;
        }
        if (errno != EINTR) {
            return recv_result_t::error;
        }
    }
}

#include "http/socket_conn.h"

#include <chrono>

namespace {

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

bool conn_open(sock_conn_t& conn, const std::string& host, int port, int connect_timeout_ms) {
    conn.handle = invalid_sock_handle;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(connect_timeout_ms);
    // Each address in the order the resolver gives them, all within the one
    // time-out: a name whose first address is unreachable still connects.
    for (const sock_address_t& address : sock_resolve(host, port)) {
        const int left_ms = remaining_ms(deadline);
        if (left_ms <= 0) {
            break;
        }
        conn.handle = sock_connect_within(address, left_ms);
        if (conn.handle != invalid_sock_handle) {
            return true;
        }
    }
    return false;
}

#include "http/socket_conn.h"

#include "http/platform_sockets.h"

#include <cstring>

static_assert(sizeof(sockaddr_storage) <= sizeof(sock_address_t::bytes));

namespace {

// The resolver's list copied out, in its order.
std::vector<sock_address_t> copy_resolved(const addrinfo* addresses) {
    std::vector<sock_address_t> resolved;
    for (const addrinfo* address = addresses; address != nullptr; address = address->ai_next) {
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

// The addresses the resolver gives for `host` and `port`, for TCP over both
// families, in its order (the system's preference among them); none when the
// name does not resolve.
std::vector<sock_address_t> resolve(const std::string& host, int port) {
    const std::string port_text = std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), port_text.c_str(), &hints, &addresses) != 0) {
        return {};
    }
    std::vector<sock_address_t> resolved = copy_resolved(addresses);
    freeaddrinfo(addresses);
    return resolved;
}

// The resolver's addresses with the families taking turns, the family of its
// first address first and each family in the resolver's order; once one
// family runs out the rest of the other follows (RFC 8305 section 4, one
// address of the first family before the other's). Anything that is not the
// first family counts as the other, so this needs no family's number.
std::vector<sock_address_t> alternate_families(const std::vector<sock_address_t>& resolved) {
    std::vector<const sock_address_t*> first;
    std::vector<const sock_address_t*> other;
    for (const sock_address_t& address : resolved) {
        (address.family == resolved.front().family ? first : other).push_back(&address);
    }
    std::vector<sock_address_t> ordered;
    ordered.reserve(resolved.size());
    for (std::size_t i = 0; i < first.size() || i < other.size(); ++i) {
        if (i < first.size()) {
            ordered.push_back(*first[i]);
        }
        if (i < other.size()) {
            ordered.push_back(*other[i]);
        }
    }
    return ordered;
}

// The shortest attempt, unless less than this is left: the longest RFC 8305
// (section 5) lets an attempt go unanswered before the next one starts. By
// then an attempt is more likely lost than slow.
constexpr int shortest_attempt_ms = 2000;

// How long the next attempt may take: the time left shared evenly among the
// addresses not yet tried, but at least shortest_attempt_ms, and never more
// than is left. Not all that is left: a silent address (a broken IPv6 route
// often drops the connect without a word) would then use the whole time-out
// and hide a working address behind it. Nor the section's 250 ms Connection
// Attempt Delay: there the earlier attempt goes on beside the next, while here
// it is given up, and a cut that early would fail every link whose round trip
// is longer. The share is worked out afresh for each attempt, so the time a
// quick refusal leaves over goes to the addresses after it.
int attempt_time_out_ms(int left_ms, std::size_t untried) {
    const auto share = static_cast<int>(left_ms / static_cast<long long>(untried));
    if (share >= shortest_attempt_ms) {
        return share;
    }
    return left_ms < shortest_attempt_ms ? left_ms : shortest_attempt_ms;
}

int remaining_ms(std::chrono::steady_clock::time_point deadline,
                 std::chrono::steady_clock::time_point now) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

sock_handle_t connect_in_turn(const std::vector<sock_address_t>& resolved, int connect_timeout_ms,
                              const connect_one_t& connect_one, const monotonic_now_t& now) {
    const auto deadline = now() + std::chrono::milliseconds(connect_timeout_ms);
    const std::vector<sock_address_t> ordered = alternate_families(resolved);
    for (std::size_t tried = 0; tried < ordered.size(); ++tried) {
        const int left_ms = remaining_ms(deadline, now());
        if (left_ms <= 0) {
            break;
        }
        const sock_handle_t handle =
            connect_one(ordered[tried], attempt_time_out_ms(left_ms, ordered.size() - tried));
        if (handle != invalid_sock_handle) {
            return handle;
        }
    }
    return invalid_sock_handle;
}

bool conn_open(sock_conn_t& conn, const std::string& host, int port, int connect_timeout_ms) {
    conn.handle = connect_in_turn(resolve(host, port), connect_timeout_ms, sock_connect_within,
                                  std::chrono::steady_clock::now);
    return conn.handle != invalid_sock_handle;
}

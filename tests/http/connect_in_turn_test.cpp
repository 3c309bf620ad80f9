// The connect loop over a name's addresses, with a fake connect step and a
// clock that only moves when an attempt takes time.
#include "http/socket_conn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The two families, by numbers of their own: the loop only tells whether two
// addresses share one.
constexpr int ipv6 = 6;
constexpr int ipv4 = 4;

enum class answer_t { silent, refuses, accepts };

struct fake_address_t {
    std::string name;
    int family;
    answer_t answer;
};

struct attempt_t {
    std::string name;
    int timeout_ms;
    bool operator==(const attempt_t&) const = default;
};

void PrintTo(const attempt_t& attempt, std::ostream* out) {
    *out << attempt.name << ' ' << attempt.timeout_ms << "ms";
}

// A socket layer whose addresses answer as scripted: a silent one takes its
// whole time-out and fails, a refusing one fails at once, an accepting one
// connects at once. The handle of a connection is the address's place in the
// resolver's list, plus one.
class fake_sockets_t {
  public:
    explicit fake_sockets_t(std::vector<fake_address_t> addresses)
        : addresses_(std::move(addresses)) {}

    std::vector<sock_address_t> resolved() const {
        std::vector<sock_address_t> list;
        for (std::size_t i = 0; i < addresses_.size(); ++i) {
            sock_address_t address;
            address.family = addresses_[i].family;
            address.bytes[0] = static_cast<unsigned char>(i);
            address.length = 1;
            list.push_back(address);
        }
        return list;
    }

    sock_handle_t connect(int timeout_ms) {
        return connect_in_turn(
            resolved(), timeout_ms,
            [this](const sock_address_t& address, int attempt_ms) {
                return connect_one(address, attempt_ms);
            },
            [this] { return now_; });
    }

    std::vector<attempt_t> attempts;

  private:
    sock_handle_t connect_one(const sock_address_t& address, int timeout_ms) {
        const fake_address_t& target = addresses_.at(address.bytes[0]);
        attempts.push_back({target.name, timeout_ms});
        switch (target.answer) {
        case answer_t::silent:
            now_ += std::chrono::milliseconds(timeout_ms);
            return invalid_sock_handle;
        case answer_t::refuses:
            return invalid_sock_handle;
        case answer_t::accepts:
            return static_cast<sock_handle_t>(address.bytes[0] + 1);
        }
        return invalid_sock_handle;
    }

    std::vector<fake_address_t> addresses_;
    std::chrono::steady_clock::time_point now_{};
};

struct connect_case_t {
    std::string name;
    std::vector<fake_address_t> addresses;
    int timeout_ms;
    std::vector<attempt_t> attempts;
    // The accepting address that connects, by name; empty when none does.
    std::string connected;
};

TEST(ConnectInTurn, TriesTheAddressesInTurnWithinTheOneTimeOut) {
    const auto silent = answer_t::silent;
    const auto refuses = answer_t::refuses;
    const auto accepts = answer_t::accepts;
    const connect_case_t cases[] = {
        {"RFC 8305 4: a silent IPv6 address does not hide the IPv4 one behind its family",
         {{"6a", ipv6, silent}, {"6b", ipv6, silent}, {"4a", ipv4, accepts}},
         9000,
         {{"6a", 3000}, {"4a", 3000}},
         "4a"},
        {"RFC 8305 4: the families take turns, each in the resolver's order, the longer one's "
         "rest last",
         {{"4a", ipv4, refuses},
          {"4b", ipv4, refuses},
          {"4c", ipv4, refuses},
          {"6a", ipv6, refuses}},
         10000,
         {{"4a", 2500}, {"6a", 3333}, {"4b", 5000}, {"4c", 10000}},
         ""},
        {"RFC 8305 5: silent addresses share the time-out, no attempt shorter than 2 s unless "
         "less is left, and none once it is used up",
         {{"6a", ipv6, silent}, {"6b", ipv6, silent}, {"4a", ipv4, silent}, {"4b", ipv4, silent}},
         5000,
         {{"6a", 2000}, {"4a", 2000}, {"6b", 1000}},
         ""},
        {"RFC 8305 5: the time a refusal leaves over goes to the addresses after it",
         {{"4a", ipv4, refuses}, {"6a", ipv6, silent}, {"4b", ipv4, accepts}},
         9000,
         {{"4a", 3000}, {"6a", 4500}, {"4b", 4500}},
         "4b"},
        {"one address gets the whole time-out", {{"6a", ipv6, silent}}, 5000, {{"6a", 5000}}, ""},
        {"a time-out shorter than the shortest attempt goes whole to the first address",
         {{"6a", ipv6, silent}, {"4a", ipv4, accepts}},
         1500,
         {{"6a", 1500}},
         ""},
        {"a name that resolves to nothing tries nothing", {}, 5000, {}, ""},
    };
    for (const connect_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        fake_sockets_t sockets(c.addresses);
        const sock_handle_t handle = sockets.connect(c.timeout_ms);
        EXPECT_EQ(sockets.attempts, c.attempts);
        if (c.connected.empty()) {
            EXPECT_EQ(handle, invalid_sock_handle);
        } else {
            ASSERT_NE(handle, invalid_sock_handle);
            EXPECT_EQ(c.addresses.at(static_cast<std::size_t>(handle) - 1).name, c.connected);
        }
    }
}

} // namespace

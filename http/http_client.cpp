#include "http/http_client.h"

#include "http/http_response.h"
#include "http/http_url.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// Receives are made in blocks of this size. The reader needs no terminator
// and keeps no block, so the size only trades stack for fewer system calls
// on multi-megabyte downloads.
constexpr std::size_t receive_block_size = 64 * 1024;

// The overall deadline of one fetch: it moves on with every byte received.
class fetch_deadline_t {
  public:
    explicit fetch_deadline_t(const http_limits_t& limits)
        : limits_(limits), start_(std::chrono::steady_clock::now()) {}

    void count(std::size_t bytes) { received_ += static_cast<std::int64_t>(bytes); }

    // How long the fetch may still wait for its next bytes; 0 once it is
    // too late.
    int remaining_ms() const {
        const std::int64_t allowed =
            limits_.rate_grace_ms +
            received_ * 1000 / std::max<std::int64_t>(1, limits_.min_average_bytes_per_s);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count();
        return static_cast<int>(std::clamp<std::int64_t>(allowed - elapsed, 0, 1 << 30));
    }

    // How long one wait for bytes may last.
    int silence_timeout_ms() const { return limits_.silence_timeout_ms; }

  private:
    const http_limits_t& limits_;
    std::chrono::steady_clock::time_point start_;
    std::int64_t received_ = 0;
};

void send_request(sock_conn_t& conn, const http_target_t& target) {
    // A request that fails to go out shows up as a response that ends at
    // once, so the sends are not checked one by one.
    conn_send_all(conn, "GET ");
    conn_send_all(conn, target.path);
    conn_send_all(conn, " HTTP/1.1\r\n");
    conn_send_all(conn, "Host: " + target.host_field + "\r\n");
    conn_send_all(conn, "Accept-Charset: ISO-8859-1\r\n");
    conn_send_all(conn, "Accept: text/plain, text/html\r\n");
    conn_send_all(conn, "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0)\r\n");
    conn_send_all(conn, "Accept-Encoding: identity\r\n");
    conn_send_all(conn, "Connection: close\r\n");
    conn_send_all(conn, "\r\n");
}

// Reads the response until it is complete, fails or the connection ends.
http_outcome_t receive_response(sock_conn_t& conn, http_response_reader_t& reader,
                                fetch_deadline_t& deadline) {
    char block[receive_block_size];
    for (;;) {
        const int wait_ms = std::min(deadline.silence_timeout_ms(), deadline.remaining_ms());
        if (wait_ms <= 0) {
            return reader.finish(false);
        }
        std::size_t received = 0;
        const recv_result_t result = conn_receive(conn, block, sizeof block, received, wait_ms);
        if (result != recv_result_t::data) {
            return reader.finish(result == recv_result_t::closed);
        }
        deadline.count(received);
        if (!reader.feed({block, received})) {
            return reader.finish(true);
        }
    }
}

void report_length_mismatch(const http_response_reader_t& reader) {
    const std::string text =
        "CL mismatch, sz: " + std::to_string(static_cast<long long>(reader.declared_length())) +
        " " + std::to_string(static_cast<long long>(reader.body_count()));
    desktop().message_box(text, "read_httpfile", MB_OK);
}

} // namespace

bool read_httpfile(std::string& sink, const std::string& url, sock_conn_t& conn,
                   const http_fetch_options_t& options) {
    std::string current_url = url;
    fetch_deadline_t deadline(options.limits);
    for (int redirects = 0;; ++redirects) {
        const std::optional<http_target_t> target = split_http_url(current_url);
        if (!target) {
            return false;
        }
        if (!conn_open(conn, target->host, target->port, options.limits.connect_timeout_ms)) {
            return false;
        }
        send_request(conn, *target);
        http_response_reader_t reader(sink, options.limits.max_body_bytes);
        const http_outcome_t outcome = receive_response(conn, reader, deadline);
        conn_close(conn);
        switch (outcome) {
        case http_outcome_t::success:
            return true;
        case http_outcome_t::length_mismatch:
            if (options.show_mismatch_box) {
                report_length_mismatch(reader);
            }
            return false;
        case http_outcome_t::failed:
            return false;
        case http_outcome_t::redirect:
            break;
        }
        if (redirects == http_max_redirects) {
            return false;
        }
        const std::optional<std::string> next = resolve_redirect(current_url, reader.location());
        if (!next) {
            return false;
        }
        current_url = *next;
    }
}

bool fetch_httpfile(std::string& sink, const std::string& url,
                    const http_fetch_options_t& options) {
    sock_conn_t conn;
    sock_library_start();
    const bool fetched = read_httpfile(sink, url, conn, options);
    sock_library_stop();
    return fetched;
}

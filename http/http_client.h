// A minimal HTTP/1.1 client: one GET over plain TCP, IPv4 or IPv6,
// following redirects, with the body appended to the caller's byte buffer. It
// blocks the calling thread for the whole transfer, within the limits below.
#pragma once

#include "http/socket_conn.h"

#include <cstdint>
#include <string>

// What bounds one fetch. The defaults are the program's; tests shorten them.
struct http_limits_t {
    // Connecting, to each address of the name in turn, fails when no
    // attempt has succeeded by then.
    int connect_timeout_ms = 5 * 1000;
    // A server that sends nothing for this long, before or during the
    // response, fails the fetch.
    int silence_timeout_ms = 30 * 1000;
    // The largest body accepted; the updater program is tens of MB. A larger
    // response fails the fetch instead of filling memory.
    std::int64_t max_body_bytes = std::int64_t{128} * 1024 * 1024;
    // The deadline of a whole fetch, redirects included: once the grace
    // period has passed, the bytes received since the fetch began must
    // average at least this rate, or the fetch fails. A server that sends a
    // byte just inside every silence time-out is cut off soon after the
    // grace period, and no fetch can outlast grace + max_body_bytes / rate
    // (about 2.3 hours); an updater of 30 MB passes on any link faster than
    // about 130 kbit/s.
    int rate_grace_ms = 30 * 1000;
    std::int64_t min_average_bytes_per_s = 16 * 1024;
};

// Redirects followed per fetch; one more fails it.
inline constexpr int http_max_redirects = 5;

// What one caller wants of one fetch.
struct http_fetch_options_t {
    // A body longer than limits.max_body_bytes fails the fetch as soon as
    // that is known: from its declared length, or at the first byte past it.
    http_limits_t limits;
    // False keeps the length-mismatch box away, for callers that report
    // failures their own way.
    bool show_mismatch_box = true;
};

// GETs `url` ("http://host[:port]/path", the host a name or an address, an
// IPv6 one in brackets; the "http://" may be left out) and appends the body
// to `sink`. True only when a 2xx response was read to its end, after at
// most http_max_redirects redirects; a relative redirect target is resolved
// against the URL that gave it, and only the final response's body reaches
// the sink. Brackets the transfer with the socket library's start-up and
// clean-up.
bool fetch_httpfile(std::string& sink, const std::string& url,
                    const http_fetch_options_t& options = {});

// The transfer itself, on an already started socket library; `conn` carries
// each connection in turn. A body that disagrees with its declared length
// shows the box "CL mismatch, sz: <declared> <received>" (caption
// "read_httpfile") and gives false, leaving what arrived in the sink.
bool read_httpfile(std::string& sink, const std::string& url, sock_conn_t& conn,
                   const http_fetch_options_t& options = {});

// Splitting a URL into what one request needs, and resolving a redirect
// target against the URL that answered with it.
#pragma once

#include <optional>
#include <string>

struct http_target_t {
    // What the name lookup takes: a name, an IPv4 address, or an IPv6
    // address without its brackets.
    std::string host;
    int port = 80;
    // The authority for the Host field: the host as written (an IPv6 address
    // in brackets), with ":port" unless the port is 80.
    std::string host_field;
    // Path and query as the request line carries them: "/" for an empty
    // path, dot segments removed, bytes that may not stand there
    // percent-encoded, no fragment.
    std::string path;
};

// Everything after the "http://" (or the whole URL when there is none) must
// fit a working buffer of 1024 bytes with its terminator, counting the "/"
// that is added when the host has no path: longer URLs give nothing.
inline constexpr std::size_t http_url_buffer_size = 1024;

// "http://host[:port][/path][?query][#fragment]", the scheme in any case and
// optional. Gives nothing for another scheme, user information before the
// host (it only serves to disguise where the request goes), an empty or
// malformed host, or a port that is not 1 to 65535 in digits alone; an empty
// port is 80.
std::optional<http_target_t> split_http_url(const std::string& url);

// The URL a Location value leads to, resolved against the current URL as a
// URI reference (dot segments removed; a target without a fragment keeps the
// current one). Targets with a scheme other than http, or with blanks or
// control bytes, give nothing: there is no TLS here, and a target must not
// reshape the request.
std::optional<std::string> resolve_redirect(const std::string& current_url,
                                            const std::string& location);

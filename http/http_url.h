// Splitting a URL into what one request needs, and resolving a redirect
// target against the URL that answered with it.
#pragma once

#include <optional>
#include <string>

struct http_target_t {
    std::string host;
    int port = 80;
    std::string path; // from the first "/" on, query and fragment included
};

// Everything after the first "http://" (or the whole URL when there is none)
// must fit a working buffer of 1024 bytes with its terminator, counting the
// "/" that is added when the host has no path: longer URLs give nothing.
inline constexpr std::size_t http_url_buffer_size = 1024;

// Host, port (80 unless ":port" follows the host; read as strtol reads it)
// and path, which is sent as it stands.
std::optional<http_target_t> split_http_url(const std::string& url);

// The URL a Location value leads to: absolute targets stand as they are,
// "//host/..." keeps the scheme, "/path" keeps host and port, and any other
// relative target replaces the last segment of the current path. Targets
// with a scheme other than http, or with blanks or control bytes, give
// nothing: there is no TLS here, and a target must not reshape the request.
std::optional<std::string> resolve_redirect(const std::string& current_url,
                                            const std::string& location);

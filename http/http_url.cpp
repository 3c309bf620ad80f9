#include "http/http_url.h"

#include "basics/text.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::string scheme = "http://";

// The URL without anything up to and including its first "http://".
std::string after_scheme(const std::string& url) {
    const auto at = url.find(scheme);
    return at == std::string::npos ? url : url.substr(at + scheme.size());
}

} // namespace

std::optional<http_target_t> split_http_url(const std::string& url) {
    std::string rest = after_scheme(url);
    auto slash = rest.find('/');
    const std::size_t needed = rest.size() + (slash == std::string::npos ? 1 : 0) + 1;
    if (needed > http_url_buffer_size) {
        return std::nullopt;
    }
    if (slash == std::string::npos) {
        rest += '/';
        slash = rest.size() - 1;
    }
    http_target_t target;
    std::string host_part = rest.substr(0, slash);
    const auto colon = host_part.find(':');
    if (colon == std::string::npos) {
        target.host = host_part;
    } else {
        target.host = host_part.substr(0, colon);
        const long port = std::strtol(host_part.c_str() + colon + 1, nullptr, 10);
        target.port = port < 0 || port > 65535 ? 0 : static_cast<int>(port);
    }
    target.path = rest.substr(slash);
    return target;
}

std::optional<std::string> resolve_redirect(const std::string& current_url,
                                            const std::string& location) {
    // The target comes from the server and ends up in the next request line:
    // a blank or a control byte there would let it write its own request.
    const auto unsafe = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    };
    if (location.empty() || std::any_of(location.begin(), location.end(), unsafe)) {
        return std::nullopt;
    }
    const auto scheme_end = location.find("://");
    if (scheme_end != std::string::npos) {
        const auto first_slash = location.find('/');
        if (first_slash > scheme_end) {
            // An absolute URL; only plain HTTP can be followed.
            if (to_lower(location.substr(0, scheme_end + 3)) != scheme) {
                return std::nullopt;
            }
            return scheme + location.substr(scheme_end + 3);
        }
    }
    if (location.rfind("//", 0) == 0) {
        return scheme + location.substr(2);
    }
    const std::string rest = after_scheme(current_url);
    const auto slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    if (location.front() == '/') {
        return scheme + authority + location;
    }
    // Relative to the directory of the current path; its query plays no part.
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    path = path.substr(0, path.find_first_of("?#"));
    path = path.substr(0, path.rfind('/') + 1);
    return scheme + authority + path + location;
}

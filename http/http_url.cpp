#include "http/http_url.h"

#include "basics/text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The five parts of a URI reference. A part that is absent differs from one
// that is present and empty ("http://a/b?" has an empty query).
struct uri_parts_t {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool is_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_hex(char c) {
    return hex_digit_value(c) >= 0;
}

bool is_scheme_char(char c) {
    return is_alpha(c) || is_decimal_digit(c) || c == '+' || c == '-' || c == '.';
}

// A reference split the way the generic syntax splits it: a scheme is the
// text before the first ":" when that text is a valid scheme name.
uri_parts_t split_reference(std::string_view text) {
    uri_parts_t parts;
    const auto colon = text.find_first_of(":/?#");
    if (colon != std::string_view::npos && colon > 0 && text[colon] == ':' && is_alpha(text[0]) &&
        std::all_of(text.begin(), text.begin() + colon, is_scheme_char)) {
        parts.scheme = std::string(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    if (text.substr(0, 2) == "//") {
        text.remove_prefix(2);
        const auto end = text.find_first_of("/?#");
        parts.authority = std::string(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    const auto hash = text.find('#');
    if (hash != std::string_view::npos) {
        parts.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    const auto question = text.find('?');
    if (question != std::string_view::npos) {
        parts.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    parts.path = std::string(text);
    return parts;
}

// The URL without its "http://", which may be left out or written in any
// case; nothing for another scheme.
std::optional<std::string> without_scheme(const std::string& url) {
    const auto separator = url.find("://");
    if (separator == std::string::npos || url.find_first_of("/?#") < separator) {
        return url;
    }
    if (to_lower(url.substr(0, separator)) != "http") {
        return std::nullopt;
    }
    return url.substr(separator + 3);
}

// The URL as given: anything before the first "/", "?" or "#" after the
// scheme is the authority.
std::optional<uri_parts_t> split_url(const std::string& url) {
    const std::optional<std::string> rest = without_scheme(url);
    if (!rest) {
        return std::nullopt;
    }
    uri_parts_t parts = split_reference("//" + *rest);
    parts.scheme = "http";
    return parts;
}

void drop_last_segment(std::string& output) {
    const auto slash = output.rfind('/');
    output.resize(slash == std::string::npos ? 0 : slash);
}

// Removing "." and ".." segments, as RFC 3986 section 5.2.4 does it.
std::string remove_dot_segments(std::string input) {
    const auto starts = [&input](std::string_view prefix) { return input.rfind(prefix, 0) == 0; };
    std::string output;
    while (!input.empty()) {
        if (starts("../")) {
            input.erase(0, 3);
        } else if (starts("./") || starts("/./")) {
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (starts("/../")) {
            input.erase(0, 3);
            drop_last_segment(output);
        } else if (input == "/..") {
            input = "/";
            drop_last_segment(output);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            const auto next = input.find('/', 1);
            const std::size_t length = next == std::string::npos ? input.size() : next;
            output.append(input, 0, length);
            input.erase(0, length);
        }
    }
    return output;
}

// RFC 3986 section 5.2.3.
std::string merge_paths(const uri_parts_t& base, const std::string& reference_path) {
    if (base.authority && base.path.empty()) {
        return "/" + reference_path;
    }
    const auto slash = base.path.rfind('/');
    return (slash == std::string::npos ? std::string() : base.path.substr(0, slash + 1)) +
           reference_path;
}

// RFC 3986 section 5.2.2, strict: a reference with a scheme stands alone.
uri_parts_t resolve(const uri_parts_t& base, const uri_parts_t& reference) {
    uri_parts_t target;
    if (reference.scheme) {
        target = reference;
        target.path = remove_dot_segments(reference.path);
    } else {
        target.scheme = base.scheme;
        if (reference.authority) {
            target.authority = reference.authority;
            target.path = remove_dot_segments(reference.path);
            target.query = reference.query;
        } else {
            target.authority = base.authority;
            if (reference.path.empty()) {
                target.path = base.path;
                target.query = reference.query ? reference.query : base.query;
            } else {
                target.path = remove_dot_segments(reference.path.front() == '/'
                                                      ? reference.path
                                                      : merge_paths(base, reference.path));
                target.query = reference.query;
            }
        }
    }
    target.fragment = reference.fragment;
    return target;
}

// RFC 3986 section 5.3.
std::string recompose(const uri_parts_t& parts) {
    std::string text;
    if (parts.scheme) {
        text += *parts.scheme + ":";
    }
    if (parts.authority) {
        text += "//" + *parts.authority;
    }
    text += parts.path;
    if (parts.query) {
        text += "?" + *parts.query;
    }
    if (parts.fragment) {
        text += "#" + *parts.fragment;
    }
    return text;
}

// A registered name or IPv4 address: unreserved and sub-delimiter bytes.
// Percent-encoded names are refused; the name lookup would not decode them.
bool is_name_char(char c) {
    return is_alpha(c) || is_decimal_digit(c) ||
           std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool is_ipv6_char(char c) {
    return is_hex(c) || c == ':' || c == '.';
}

// Bytes that may stand in a path or a query as they are.
bool is_target_char(char c) {
    return is_alpha(c) || is_decimal_digit(c) ||
           std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

// The request target may hold only URI characters; anything else is sent
// percent-encoded, and a "%" that starts no escape stands for itself.
std::string encode_target(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool escape =
            c == '%' && i + 2 < text.size() && is_hex(text[i + 1]) && is_hex(text[i + 2]);
        if (is_target_char(c) || escape) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

// "host", "host:port" or "[v6]:port"; fills host, port and host_field.
bool split_authority(const std::string& authority, http_target_t& target) {
    if (authority.find('@') != std::string::npos) {
        return false;
    }
    std::string_view rest(authority);
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos || close < 3) {
            return false;
        }
        const auto address = rest.substr(1, close - 1);
        if (!std::all_of(address.begin(), address.end(), is_ipv6_char) ||
            address.find(':') == std::string_view::npos) {
            return false;
        }
        target.host = std::string(address);
        target.host_field = std::string(rest.substr(0, close + 1));
        rest.remove_prefix(close + 1);
    } else {
        const auto colon = rest.find(':');
        const auto name = rest.substr(0, colon);
        if (name.empty() || !std::all_of(name.begin(), name.end(), is_name_char)) {
            return false;
        }
        target.host = std::string(name);
        target.host_field = target.host;
        rest.remove_prefix(name.size());
    }
    target.port = 80;
    if (!rest.empty()) {
        if (rest.front() != ':') {
            return false;
        }
        rest.remove_prefix(1);
        // RFC 3986 section 3.2.3: an empty port is the scheme's own; leading
        // zeros change nothing.
        if (!rest.empty()) {
            const std::optional<std::uint64_t> port =
                decimal_number(rest, 65535, leading_zeros::allowed);
            if (!port || *port == 0) {
                return false;
            }
            target.port = static_cast<int>(*port);
        }
    }
    if (target.port != 80) {
        target.host_field.push_back(':');
        target.host_field.append(std::to_string(target.port));
    }
    return true;
}

} // namespace

std::optional<http_target_t> split_http_url(const std::string& url) {
    const std::optional<std::string> rest = without_scheme(url);
    const std::optional<uri_parts_t> parts = split_url(url);
    if (!rest || !parts || !parts->authority) {
        return std::nullopt;
    }
    const bool adds_slash = parts->path.empty();
    if (rest->size() + (adds_slash ? 1 : 0) + 1 > http_url_buffer_size) {
        return std::nullopt;
    }
    http_target_t target;
    if (!split_authority(*parts->authority, target)) {
        return std::nullopt;
    }
    // RFC 3986 section 5.2.2: dot segments go whenever a reference is
    // resolved, an absolute one included.
    std::string path = adds_slash ? "/" : remove_dot_segments(parts->path);
    if (parts->query) {
        path += "?" + *parts->query;
    }
    target.path = encode_target(path);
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
    const std::optional<uri_parts_t> base = split_url(current_url);
    if (!base) {
        return std::nullopt;
    }
    const uri_parts_t reference = split_reference(location);
    if (reference.scheme && to_lower(*reference.scheme) != "http") {
        return std::nullopt;
    }
    uri_parts_t target = resolve(*base, reference);
    if (!target.authority) {
        return std::nullopt;
    }
    target.scheme = "http";
    if (!target.fragment) {
        // A redirect keeps the fragment of the reference it answers.
        target.fragment = base->fragment;
    }
    return recompose(target);
}

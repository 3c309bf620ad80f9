#include "http/http_url.h"

#include <gtest/gtest.h>

namespace {

struct split_case_t {
    std::string url;
    std::string host;
    int port;
    std::string path;
};

TEST(HttpUrl, SplitsHostPortAndPathTheWayTheRequestNeedsThem) {
    const split_case_t cases[] = {
        {"http://example/dir/version.txt", "example", 80, "/dir/version.txt"},
        {"http://example:8080/x", "example", 8080, "/x"},
        {"http://example", "example", 80, "/"},
        {"example/x", "example", 80, "/x"},
        // Whatever precedes the first "http://" goes with it.
        {"see http://example/a", "example", 80, "/a"},
        {"http://example/a?q=http://b/c#frag", "example", 80, "/a?q=http://b/c#frag"},
        {"http://example:/x", "example", 0, "/x"},
        {"http://example:81abc/x", "example", 81, "/x"},
        {"http://example: 82/x", "example", 82, "/x"},
        {"HTTP://example/x", "HTTP", 0, "//example/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto target = split_http_url(c.url);
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->host, c.host);
        EXPECT_EQ(target->port, c.port);
        EXPECT_EQ(target->path, c.path);
    }
}

TEST(HttpUrl, RefusesWhatDoesNotFitTheWorkingBufferAndNothingShorter) {
    const std::string prefix = "http://";
    const std::string host = "example";
    const std::string with_path_fits = host + "/" + std::string(1023 - host.size() - 1, 'a');
    const std::string no_path_fits(1022, 'h');

    EXPECT_TRUE(split_http_url(prefix + with_path_fits).has_value());
    EXPECT_FALSE(split_http_url(prefix + with_path_fits + "a").has_value());
    EXPECT_TRUE(split_http_url(prefix + no_path_fits).has_value());
    EXPECT_FALSE(split_http_url(prefix + no_path_fits + "h").has_value());
    // The prefix does not count against the buffer.
    EXPECT_TRUE(split_http_url("junk before " + prefix + with_path_fits).has_value());
}

struct redirect_case_t {
    std::string current;
    std::string location;
    std::string expected; // empty: not followed
};

TEST(HttpUrl, ResolvesRedirectTargetsAgainstTheUrlThatGaveThem) {
    const redirect_case_t cases[] = {
        {"http://a:81/dir/file", "http://b:82/other", "http://b:82/other"},
        {"http://a:81/dir/file", "HTTP://b/other", "http://b/other"},
        {"http://a:81/dir/file", "/new/path", "http://a:81/new/path"},
        {"http://a:81/dir/file?x=1", "next.txt", "http://a:81/dir/next.txt"},
        {"http://a:81/dir/file", "sub/next.txt?y", "http://a:81/dir/sub/next.txt?y"},
        {"http://a:81", "next.txt", "http://a:81/next.txt"},
        {"a/dir/file", "/root", "http://a/root"},
        {"http://a/dir/file", "//c:83/x", "http://c:83/x"},
        {"http://a/dir/file", "/path?u=http://evil/", "http://a/path?u=http://evil/"},
        {"http://a/dir/file", "https://b/secure", ""},
        {"http://a/dir/file", "ftp://b/file", ""},
        {"http://a/dir/file", "", ""},
        {"http://a/dir/file", "/x HTTP/1.1\nX-Injected: 1", ""},
        {"http://a/dir/file", "/x\r\nHost: b", ""},
        {"http://a/dir/file", "/tab\there", ""},
        {"http://a/dir/file", "/del\x7f", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current + " + " + c.location);
        const auto resolved = resolve_redirect(c.current, c.location);
        if (c.expected.empty()) {
            EXPECT_FALSE(resolved.has_value());
        } else {
            ASSERT_TRUE(resolved.has_value());
            EXPECT_EQ(*resolved, c.expected);
        }
    }
}

} // namespace

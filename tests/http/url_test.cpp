/*
 * Checks the two functions that decide where a request goes: split_http_url takes a URL apart into
 * host, port, Host field and path, and resolve_redirect joins a redirect's target to the URL that
 * gave it. Both return an optional that is empty when the URL is not to be used, so the tables
 * hold accepted and refused inputs. Resolving does not replace splitting: a resolved target can
 * still be refused by split_http_url, as the last check shows.
 */
#include "http/http_url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A URL that must be accepted, with the parts expected from it. host is the bare name or address,
// without the brackets of an IPv6 literal, while host_field keeps them.
struct split_case_t {
    std::string url;
    std::string host;
    int port;
    // Carries the port only when it is not 80, written without leading zeros: ":0081" becomes
    // "example:81" and ":80" disappears.
    std::string host_field;
    // Path and query together, without the fragment.
    std::string path;
};

TEST(HttpUrl, SplitsHostPortAndPathTheWayTheRequestNeedsThem) {
    // Dot segments are removed from the path but not from the query. In "/a/./b/../../c/..?q=/../"
    // the first ".." drops b, the second drops a and the last drops c, leaving "/?q=/../". "%7e"
    // is kept because it is a valid escape, while the percent sign of "%zz" becomes "%25".
    const split_case_t cases[] = {
        {"http://example/dir/version.txt", "example", 80, "example", "/dir/version.txt"},
        // RFC 9112 section 3.2: the Host field is the authority, port included.
        {"http://example:8080/x", "example", 8080, "example:8080", "/x"},
        {"http://example:80/x", "example", 80, "example", "/x"},
        {"http://example:0081/x", "example", 81, "example:81", "/x"},
        // RFC 3986 section 3.2.3: an empty port is the default one.
        {"http://example:/x", "example", 80, "example", "/x"},
        // RFC 9112 section 3.2.1: an empty path is sent as "/".
        {"http://example", "example", 80, "example", "/"},
        // RFC 3986 section 5.2.4.
        {"http://example/a/./b/../../c/..?q=/../", "example", 80, "example", "/?q=/../"},
        {"http://example/../x", "example", 80, "example", "/x"},
        {"http://example?q", "example", 80, "example", "/?q"},
        {"example/x", "example", 80, "example", "/x"},
        {"HTTP://Example/x", "Example", 80, "Example", "/x"},
        // RFC 3986 section 3.5: the fragment never leaves the client.
        {"http://example/a?q=http://b/c#frag", "example", 80, "example", "/a?q=http://b/c"},
        {"http://example/#", "example", 80, "example", "/"},
        // RFC 9112 section 3.2: only URI characters in the request target.
        {"http://example/a b/%7e/%zz/\"<\x01\xc3\xa9", "example", 80, "example",
         "/a%20b/%7e/%25zz/%22%3C%01%C3%A9"},
        // RFC 3986 section 3.2.2: IPv6 literals in brackets.
        {"http://[::1]:8080/x", "::1", 8080, "[::1]:8080", "/x"},
        {"http://[2001:db8::7]/", "2001:db8::7", 80, "[2001:db8::7]", "/"},
        {"http://[::ffff:127.0.0.1]", "::ffff:127.0.0.1", 80, "[::ffff:127.0.0.1]", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto target = split_http_url(c.url);
        // The optional is read through below, so an empty one must stop here. ASSERT leaves the
        // whole test, so later rows are not tried after a refusal.
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->host, c.host);
        EXPECT_EQ(target->port, c.port);
        EXPECT_EQ(target->host_field, c.host_field);
        EXPECT_EQ(target->path, c.path);
    }
}

TEST(HttpUrl, RefusesUrlsThatCannotNameOneHttpServer) {
    // The port rows sit on both sides of the valid range 1 to 65535, and one holds a number too
    // large for 64 bits, which must not wrap round into a valid port.
    const std::string cases[] = {
        // RFC 9110 section 4.2.4: user information is refused, not skipped,
        // so the request cannot go anywhere other than where it looks.
        "http://127.0.0.1:1@localhost:2/",
        "http://user@example/",
        // RFC 3986 section 3.2.3: a port is digits alone.
        "http://example:81abc/x",
        "http://example: 82/x",
        "http://example:+82/x",
        "http://example:-1/x",
        "http://example:0/x",
        "http://example:65536/x",
        "http://example:99999999999999999999/x",
        "http://example:80:81/x",
        // Hosts.
        "http:///x",
        "http://:80/x",
        "http://exa mple/x",
        "http://exa%6Dple/x",
        "http://[::1/x",
        "http://[]/x",
        "http://[v1.fe]/x",
        "http://[::1]junk/x",
        "http://::1/x",
        // Schemes other than http.
        "https://example/x",
        "ftp://example/x",
        "see http://example/a",
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(split_http_url(url).has_value());
    }
}

TEST(HttpUrl, RefusesWhatDoesNotFitTheWorkingBufferAndNothingShorter) {
    const std::string prefix = "http://";
    const std::string host = "example";
    // Host, slash and filler come to exactly 1023 characters: 7 + 1 + 1015.
    const std::string with_path_fits = host + "/" + std::string(1023 - host.size() - 1, 'a');
    // One character shorter than the case with a path, since an empty path becomes "/" and takes a
    // place itself: 1022 + 1 = 1023.
    const std::string no_path_fits(1022, 'h');

    EXPECT_TRUE(split_http_url(prefix + with_path_fits).has_value());
    // One character more must be refused, not cut off, because a shortened URL would name
    // something else.
    EXPECT_FALSE(split_http_url(prefix + with_path_fits + "a").has_value());
    EXPECT_TRUE(split_http_url(prefix + no_path_fits).has_value());
    EXPECT_FALSE(split_http_url(prefix + no_path_fits + "h").has_value());
    // The scheme does not count against the buffer.
    EXPECT_TRUE(split_http_url(with_path_fits).has_value());
    EXPECT_FALSE(split_http_url(with_path_fits + "a").has_value());
}

// A redirect: the URL that was asked for, the Location it answered with and the URL to ask for
// next.
struct redirect_case_t {
    std::string current;
    std::string location;
    std::string expected; // empty: not followed
};

// A helper of its own, so that a failed ASSERT leaves only this row and the caller's loop goes on.
void expect_resolved(const redirect_case_t& c) {
    SCOPED_TRACE(c.current + " + " + c.location);
    const auto resolved = resolve_redirect(c.current, c.location);
    if (c.expected.empty()) {
        EXPECT_FALSE(resolved.has_value());
    } else {
        // Stops before the optional is read through when nothing was resolved.
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(*resolved, c.expected);
    }
}

// RFC 3986 sections 5.4.1 and 5.4.2, every example whose result is http.
TEST(HttpUrl, ResolvesEveryFormOfReferenceAsRfc3986Section54Does) {
    // The last segment "d;p" and the query are what a relative reference replaces. "g" gives
    // "/b/c/g" without the query, and "?y" keeps "/b/c/d;p" and changes only the query.
    const std::string base = "http://a/b/c/d;p?q";
    // An empty second string means not followed, as in redirect_case_t. In "../../../g" two steps
    // up from "/b/c/" reach the root and the third has nothing left to remove, so the result is
    // "/g".
    const std::pair<std::string, std::string> examples[] = {
        {"g:h", ""},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        // The strict reading: "http:g" names no host, so it is not followed.
        {"http:g", ""},
    };
    for (const auto& [reference, expected] : examples) {
        expect_resolved({base, reference, expected});
    }
}

TEST(HttpUrl, ResolvesRedirectTargetsAgainstTheUrlThatGaveThem) {
    const redirect_case_t cases[] = {
        {"http://a:81/dir/file", "http://b:82/other", "http://b:82/other"},
        {"http://a:81/dir/file", "HTTP://b/other", "http://b/other"},
        {"http://a:81/dir/file", "/new/path", "http://a:81/new/path"},
        {"http://a:81/dir/file?x=1", "next.txt", "http://a:81/dir/next.txt"},
        {"http://a:81/dir/file", "?x=1", "http://a:81/dir/file?x=1"},
        {"http://a:81/dir/sub/file", "../../ok", "http://a:81/ok"},
        {"http://a:81", "next.txt", "http://a:81/next.txt"},
        {"a/dir/file", "/root", "http://a/root"},
        {"http://a/dir/file", "//c:83/x", "http://c:83/x"},
        {"http://[::1]:8/d/f", "g", "http://[::1]:8/d/g"},
        {"http://a/dir/file", "/path?u=http://evil/", "http://a/path?u=http://evil/"},
        // RFC 9110 section 10.2.2: a target without a fragment inherits one.
        {"http://a/dir/file#top", "/other", "http://a/other#top"},
        {"http://a/dir/file#top", "/other#end", "http://a/other#end"},
        {"http://a/dir/file", "https://b/secure", ""},
        {"http://a/dir/file", "ftp://b/file", ""},
        {"http://a/dir/file", "", ""},
        {"http://a/dir/file", "/x HTTP/1.1\nX-Injected: 1", ""},
        {"http://a/dir/file", "/x\r\nHost: b", ""},
        {"http://a/dir/file", "/tab\there", ""},
        {"http://a/dir/file", "/del\x7f", ""},
    };
    for (const auto& c : cases) {
        expect_resolved(c);
    }
    // A target with user information resolves, and is then refused as any
    // URL with it is.
    const auto tricky = resolve_redirect("http://a/", "//127.0.0.1:1@localhost:2/");
    ASSERT_TRUE(tricky.has_value());
    EXPECT_FALSE(split_http_url(*tricky).has_value());
}

} // namespace

// A plain blocking GET to stand in for the full client until it lands.
#include "update/http_client.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using socket_t = SOCKET;
#else
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
using socket_t = int;
#endif

#include <cstddef>
#include <cstdlib>

namespace {

// 64 MiB, measured against the whole response with its headers, not the body alone.
constexpr std::size_t body_limit = 64u << 20;

#ifdef _WIN32
constexpr socket_t no_socket = INVALID_SOCKET;
void close_socket(socket_t s) {
    closesocket(s);
}
// Winsock takes this option as a DWORD of milliseconds, POSIX sockets as a timeval; both mean ten
// seconds here. It bounds each single recv, not the whole transfer.
void set_timeout(socket_t s) {
    DWORD ms = 10000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
}
#else
constexpr socket_t no_socket = -1;
void close_socket(socket_t s) {
    close(s);
}
void set_timeout(socket_t s) {
    timeval tv{10, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}
#endif

// Tries the first IPv4 address found and no other. The address list is freed only after connect,
// which still reads from it.
socket_t connect_to(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) {
        return no_socket;
    }
    socket_t s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (s != no_socket && connect(s, found->ai_addr, static_cast<int>(found->ai_addrlen)) != 0) {
        close_socket(s);
        s = no_socket;
    }
    freeaddrinfo(found);
    return s;
}

bool fetch(std::stringstream& sink, const std::string& url) {
    std::string rest = url.rfind("http://", 0) == 0 ? url.substr(7) : url;
    const auto slash = rest.find('/');
    // With no slash, the substr below takes the whole rest as host. "host:8080/x" splits into
    // "host", "8080" and "/x".
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string host = rest.substr(0, slash);
    std::string port = "80";
    if (const auto colon = host.find(':'); colon != std::string::npos) {
        port = host.substr(colon + 1);
        host.resize(colon);
    }
    const socket_t s = connect_to(host, port);
    if (s == no_socket) {
        return false;
    }
    set_timeout(s);
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    send(s, request.data(), static_cast<int>(request.size()), 0);
    std::string response;
    char block[4096];
    for (;;) {
        // The request asks for Connection: close, so the end of the response shows as recv
        // returning 0.
        const auto got = recv(s, block, sizeof block, 0);
        // Tested before the append, so the response can pass the limit by at most one block; the
        // check after the loop then refuses it.
        if (got <= 0 || response.size() > body_limit) {
            break;
        }
        response.append(block, static_cast<std::size_t>(got));
    }
    close_socket(s);
    const auto header_end = response.find("\r\n\r\n");
    // Ten characters take in the first status digit, so 200 and 206 both pass while 404 does not.
    if (header_end == std::string::npos || response.size() > body_limit ||
        response.compare(0, 10, "HTTP/1.1 2") != 0) {
        return false;
    }
    const std::string body = response.substr(header_end + 4);
    // Looked for only within the headers, so the same words in the body don't count. The 16 skips
    // the header's name, colon and blank.
    if (const auto length = response.find("Content-Length: ");
        length != std::string::npos && length < header_end &&
        std::strtoul(response.c_str() + length + 16, nullptr, 10) != body.size()) {
        return false;
    }
    // The sink is written only here, so a failed fetch leaves it untouched.
    sink << body;
    return true;
}

} // namespace

bool fetch_httpfile(std::stringstream& sink, const std::string& url) {
#ifdef _WIN32
    // Winsock must be started before any socket call. Keeping the work in fetch lets its early
    // returns still reach the cleanup below.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 0), &data);
#endif
    const bool ok = fetch(sink, url);
#ifdef _WIN32
    WSACleanup();
#endif
    return ok;
}

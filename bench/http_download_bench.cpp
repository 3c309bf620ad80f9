// Downloads one URL with the in-house client and prints, on one line, the
// seconds the fetch took, the body size and the process's peak resident
// memory in bytes. Used by http_download.sh.
#include "http/http_client.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <sys/resource.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    std::string sink;
    const auto start = std::chrono::steady_clock::now();
    const bool fetched = fetch_httpfile(sink, argv[1]);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!fetched) {
        std::fprintf(stderr, "fetch failed\n");
        return 1;
    }
    const auto size = static_cast<long long>(sink.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %lld %lld\n", took.count(), size,
                static_cast<long long>(usage.ru_maxrss) * 1024);
    return 0;
}

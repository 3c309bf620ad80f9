// Any bytes parse to some duration, and the rendering of that duration
// parses back to the same number.
#include "timers/duration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::uint32_t seconds = parse_duration(text);
    if (parse_duration(format_duration(seconds)) != seconds) {
        std::abort();
    }
    return 0;
}

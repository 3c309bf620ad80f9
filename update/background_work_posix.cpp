#include "update/background_work.h"

#include <system_error>
#include <thread>

// No message loop here: the caller just waits. The work still runs on its own
// thread, as on Windows, so the same hand-over of state is exercised.
bool run_in_background(std::function<void()> work) {
    try {
        std::thread worker([&work] {
            try {
                work();
            } catch (...) {
                // The result stays as the caller made it: a failure.
            }
        });
        worker.join();
    } catch (const std::system_error&) {
        work();
    }
    return true;
}

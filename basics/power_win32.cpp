#include "basics/power.h"

#include <windows.h>

static_assert(execution_continuous == ES_CONTINUOUS);
static_assert(execution_system_required == ES_SYSTEM_REQUIRED);
static_assert(execution_display_required == ES_DISPLAY_REQUIRED);

namespace {

// FILETIME counts 100 ns steps from 1601; the Unix epoch is this many
// milliseconds later.
constexpr std::int64_t epoch_offset_ms = 11644473600000;

class win32_power_t final : public power_t {
  public:
    ~win32_power_t() override {
        if (m_timer != nullptr) {
            ::CloseHandle(m_timer);
        }
    }

    void set_execution_state(std::uint32_t flags) override {
        ::SetThreadExecutionState(static_cast<EXECUTION_STATE>(flags));
    }

    wake_timer_result arm_wake_timer(std::int64_t due_ms) override {
        if (m_timer == nullptr) {
            // Nobody waits on it: it is there to wake the computer, and the
            // program's own timers ring.
            m_timer = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_MODIFY_STATE);
            if (m_timer == nullptr) {
                return wake_timer_result::failed;
            }
        }
        // A positive due time is absolute, in UTC, so a clock set meanwhile
        // still wakes the computer at the moment on the new clock.
        LARGE_INTEGER due;
        due.QuadPart = (due_ms + epoch_offset_ms) * 10000;
        ::SetLastError(ERROR_SUCCESS);
        if (!::SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, TRUE)) {
            return wake_timer_result::failed;
        }
        // Armed all the same, but the computer's power management cannot
        // resume it.
        return ::GetLastError() == ERROR_NOT_SUPPORTED ? wake_timer_result::cannot_wake
                                                       : wake_timer_result::armed;
    }

    void cancel_wake_timer() override {
        if (m_timer != nullptr) {
            ::CancelWaitableTimer(m_timer);
        }
    }

    bool resumed_unattended() override { return ::IsSystemResumeAutomatic() != FALSE; }

  private:
    HANDLE m_timer = nullptr;
};

} // namespace

power_t& platform_power() {
    static win32_power_t power;
    return power;
}

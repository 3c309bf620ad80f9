// Steps a test takes from the message loop of its own thread. The code under
// test often runs a modal loop (a dialog's, a box's) and so holds the test's
// own code until it ends; a thread timer gets the test's steps into whatever
// loop turns meanwhile.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

// One step: the window it waits for, and what it does with it.
struct loop_step_t {
    // Waits for this thread's visible, enabled window with the caption (a
    // window that opens a dialog of its own is disabled until it closes).
    loop_step_t(std::string caption, std::function<void(HWND)> then);
    // Waits until find gives a window (nullptr: not there yet).
    loop_step_t(std::function<HWND()> find, std::function<void(HWND)> then);

    std::function<HWND()> window;
    std::function<void(HWND)> act;
};

// This thread's visible, enabled window with the caption, or nullptr.
HWND thread_window_titled(const std::string& caption);

// Runs the steps in turn: every 20 ms the loop looks whether the next step's
// window is there and, once it is, runs the step with it. The next step
// never starts while one runs, even when the running one turns a loop of
// its own (by sending a click that opens a dialog, say). Ending the object
// drops the steps not taken.
class loop_steps_t {
  public:
    explicit loop_steps_t(std::deque<loop_step_t> steps);
    ~loop_steps_t();
    loop_steps_t(const loop_steps_t&) = delete;
    loop_steps_t& operator=(const loop_steps_t&) = delete;

    bool done() const { return steps_.empty(); }

  private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
    void take_next_step();

    std::deque<loop_step_t> steps_;
    UINT_PTR timer_ = 0;
    bool busy_ = false;
};

// Runs fn once from this thread's message loop after delay_ms.
void run_later(UINT delay_ms, std::function<void()> fn);

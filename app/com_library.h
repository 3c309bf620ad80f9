// The COM library's few functions the program calls, found in ole32 at their
// first use, and the apartment the GUI thread lives in.
#pragma once

#include <windows.h>

#include <objbase.h>

struct com_library_t {
    using initialize_t = HRESULT(WINAPI*)(LPVOID, DWORD);
    using uninitialize_t = void(WINAPI*)();
    using create_instance_t = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    initialize_t initialize = nullptr;
    uninitialize_t uninitialize = nullptr;
    create_instance_t create_instance = nullptr;

    bool usable() const {
        return initialize != nullptr && uninitialize != nullptr && create_instance != nullptr;
    }
};

const com_library_t& com_library();

// COM on the GUI thread for as long as the object lives: a single-threaded
// apartment without the old OLE1 DDE window, as the shell asks of a thread
// that opens documents and web addresses (its handlers may be COM objects)
// and that reads and writes shortcuts.
class gui_thread_com_t {
  public:
    gui_thread_com_t();
    ~gui_thread_com_t();
    gui_thread_com_t(const gui_thread_com_t&) = delete;
    gui_thread_com_t& operator=(const gui_thread_com_t&) = delete;

  private:
    bool m_release = false;
};

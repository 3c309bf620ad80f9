// Message maps: per-class tables that route window messages and commands to
// member functions, each table chaining to its base class's table.
#pragma once

#include <windows.h>

class CCmdTarget;

// Adapts the raw message arguments to one handler's signature.
using message_thunk = LRESULT (*)(CCmdTarget* target, WPARAM wparam, LPARAM lparam);

struct message_entry {
    UINT message;
    UINT command_id; // only for WM_COMMAND entries
    message_thunk thunk;
};

struct message_map {
    const message_map* (*base)(); // null for the root of the chain
    const message_entry* entries; // ends with an entry whose thunk is null
};

// The root of every message map: it holds no entries of its own.
class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // The entry for a message, searched from this class's table up the chain
    // of base tables; null when no class handles it.
    const message_entry* find_message_entry(UINT message, WPARAM wparam) const;

    // Runs the ON_COMMAND handler for a command id; false when there is none.
    bool OnCmdMsg(UINT command_id);

  protected:
    static const message_map* GetThisMessageMap();
    virtual const message_map* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
  protected:                                                                                       \
    static const message_map* GetThisMessageMap();                                                 \
    const message_map* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const message_map* theClass::GetMessageMap() const {                                           \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const message_map* theClass::GetThisMessageMap() {                                             \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const message_entry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, nullptr }                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const message_map map = {&TheBaseClass::GetThisMessageMap, entries};                    \
    return &map;                                                                                   \
    }

// Handlers are members of the class whose table names them; the thunks cast
// the target back to that class.
#define MINIMFC_SELF(target) static_cast<ThisClass*>(target)

#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, static_cast<UINT>(id), [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {        \
         (MINIMFC_SELF(target)->*(memberFxn))();                                                   \
         return 0;                                                                                 \
     }},

#define ON_MESSAGE(message, memberFxn)                                                             \
    {static_cast<UINT>(message), 0,                                                                \
     [](CCmdTarget* target, WPARAM wparam, LPARAM lparam) -> LRESULT {                             \
         return (MINIMFC_SELF(target)->*(memberFxn))(wparam, lparam);                              \
     }},

#define ON_WM_SHOWWINDOW()                                                                         \
    {WM_SHOWWINDOW, 0, [](CCmdTarget* target, WPARAM wparam, LPARAM lparam) -> LRESULT {           \
         MINIMFC_SELF(target)->OnShowWindow(wparam != 0, static_cast<UINT>(lparam));               \
         return 0;                                                                                 \
     }},

#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    {WM_WINDOWPOSCHANGING, 0, [](CCmdTarget* target, WPARAM, LPARAM lparam) -> LRESULT {           \
         MINIMFC_SELF(target)->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lparam));          \
         return 0;                                                                                 \
     }},

#define ON_WM_DESTROY()                                                                            \
    {WM_DESTROY, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                            \
         MINIMFC_SELF(target)->OnDestroy();                                                        \
         return 0;                                                                                 \
     }},

#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                              \
         MINIMFC_SELF(target)->OnPaint();                                                          \
         return 0;                                                                                 \
     }},

#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                      \
         return reinterpret_cast<LRESULT>(MINIMFC_SELF(target)->OnQueryDragIcon());                \
     }},

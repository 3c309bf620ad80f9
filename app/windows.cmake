# The Windows program: the main dialog, the tray menu, the resources and the
# executable. Included by app/CMakeLists.txt in the Windows build.
enable_language(RC)

# Everything of the program but its entry and its application object, so
# in-process tests can run the dialog and the menu.
add_library(clockmonger_gui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/main_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quick_timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quickie_dlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tray_menu.cpp)
target_include_directories(clockmonger_gui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(clockmonger_gui PUBLIC traydlg minimfc app_identity settings timers
                      update_check_trigger
                      comctl32)

# The resources as an object library, so test programs can carry them too.
add_library(clockmonger_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/clockmonger.rc)
target_include_directories(clockmonger_resources PRIVATE ${CMAKE_CURRENT_LIST_DIR})

add_executable(Clockmonger WIN32 ${CMAKE_CURRENT_LIST_DIR}/app.cpp)
target_link_libraries(Clockmonger PRIVATE clockmonger_gui minimfc_entry clockmonger_resources)
# The shipped program carries no symbols and no unused code: it is meant to
# be small.
target_link_options(Clockmonger PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s -Wl,--gc-sections>)

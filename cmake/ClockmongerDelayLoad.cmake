# clockmonger_delay_load(<target> <dll>...): the target binds each DLL's
# functions when the first of them is called instead of loading the DLL at
# start, without a change to the code that calls them.
#
# For each DLL, dlltool makes a delay-import library from
# cmake/delay_load/<dll>.def and names it lib<dll>.a in a folder that the
# target's link searches before the system's, so the -l<dll> that the
# calling library asks for finds it. A check after the link fails the build
# when the program still imports one of the DLLs at start.
function(clockmonger_delay_load target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_delay_load)
  set(libraries)
  foreach(dll IN LISTS ARGN)
    set(definition ${PROJECT_SOURCE_DIR}/cmake/delay_load/${dll}.def)
    set(library ${folder}/lib${dll}.a)
    add_custom_command(OUTPUT ${library}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_DLLTOOL} --input-def ${definition} --dllname ${dll}.dll
                --output-delaylib ${library}
        DEPENDS ${definition}
        COMMENT "Delay-import library for ${dll}.dll"
        VERBATIM)
    list(APPEND libraries ${library})
  endforeach()
  add_custom_target(${target}_delay_load DEPENDS ${libraries})
  add_dependencies(${target} ${target}_delay_load)
  target_link_directories(${target} BEFORE PRIVATE ${folder})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${libraries})

  add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:${target}>
              "-DDLLS=${ARGN}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckDelayLoad.cmake
      VERBATIM)
endfunction()

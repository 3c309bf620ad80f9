# Test helpers shared by every test folder.
#
# clockmonger_add_gtest(name SOURCES ... [LIBS ...] [WINDOWS_ONLY] [NATIVE_ONLY])
#   One GoogleTest executable registered as one CTest test. In the Windows
#   build CTest runs it under Wine through the cross-compiling emulator.
#
# clockmonger_add_fuzzer(name SOURCES ... [LIBS ...] [SEEDS dir])
#   A libFuzzer target, built only with CLOCKMONGER_FUZZ (clang), and run by
#   CTest for CLOCKMONGER_FUZZ_SECONDS.

if(CLOCKMONGER_TESTS AND NOT CLOCKMONGER_FUZZ)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    # Cross builds of GoogleTest come from the sources Debian ships.
    if(NOT TARGET gtest)
      set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
      add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    endif()
    set(CLOCKMONGER_GTEST_LIBS gtest gmock)
    set(CLOCKMONGER_GTEST_MAIN gtest_main)
    # Every Windows test shares one Wine prefix under the build tree.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_SOURCE_DIR}/tools/wine-run;${CMAKE_BINARY_DIR}/wineprefix CACHE STRING "" FORCE)
  else()
    find_package(GTest REQUIRED)
    set(CLOCKMONGER_GTEST_LIBS GTest::gtest GTest::gmock)
    set(CLOCKMONGER_GTEST_MAIN GTest::gtest_main)
  endif()
endif()

function(clockmonger_add_gtest name)
  cmake_parse_arguments(arg "WINDOWS_ONLY;NATIVE_ONLY;OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(CLOCKMONGER_FUZZ OR NOT CLOCKMONGER_TESTS)
    return()
  endif()
  if((arg_WINDOWS_ONLY AND NOT WIN32) OR (arg_NATIVE_ONLY AND WIN32))
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} ${CLOCKMONGER_GTEST_LIBS})
  if(NOT arg_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${CLOCKMONGER_GTEST_MAIN})
  endif()
  target_compile_definitions(${name} PRIVATE
      CLOCKMONGER_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      CLOCKMONGER_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
endfunction()

set(CLOCKMONGER_FUZZ_SECONDS 30 CACHE STRING "How long each fuzzer runs as a test")

function(clockmonger_add_fuzzer name)
  cmake_parse_arguments(arg "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  if(NOT CLOCKMONGER_FUZZ)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  # New inputs go to a corpus in the build tree; the seeds in the source tree
  # are only read.
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(dirs ${corpus})
  if(arg_SEEDS)
    list(APPEND dirs ${arg_SEEDS})
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${CLOCKMONGER_FUZZ_SECONDS} -timeout=10
                   -rss_limit_mb=2048 -print_final_stats=1 ${dirs})
endfunction()

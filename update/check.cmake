# The update check: version check, updater download, signature check and
# hand-over (in-house library update_check), and the application's trigger
# run_update_check(bool) (library update_check_trigger).

# The public key that signs updaters: a path to a PEM "PUBLIC KEY" file of a
# P-256 key, or the PEM text (or its base64 body) itself. Only the public key
# ever goes into a build; tools/README.md tells how to make the pair. Empty:
# the program never starts a downloaded updater.
set(CLOCKMONGER_UPDATE_PUBKEY "" CACHE STRING
    "Public key (PEM file path or PEM/base64 text) that update programs must be signed with")

add_library(update_check STATIC
  ${CMAKE_CURRENT_LIST_DIR}/update_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_check_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_check_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_check_quit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signature_encoding.cpp)
target_include_directories(update_check PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(update_check PUBLIC quern http_client)
if(WIN32)
  target_sources(update_check PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/update_check_platform_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/signature_verify_cng.cpp)
  target_link_libraries(update_check PUBLIC bcrypt user32)
else()
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
  target_sources(update_check PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/update_check_platform_posix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/signature_verify_openssl.cpp)
  target_link_libraries(update_check PUBLIC OpenSSL::Crypto)
endif()

# clockmonger_update_key_library(target key) makes the library that holds
# update_public_key() for the given key setting (as CLOCKMONGER_UPDATE_PUBKEY).
function(clockmonger_update_key_library target key)
  set(text "${key}")
  if(NOT key STREQUAL "" AND EXISTS "${key}" AND NOT IS_DIRECTORY "${key}")
    file(READ "${key}" text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${key}")
  endif()
  if(text MATCHES "PRIVATE")
    message(FATAL_ERROR "${target}: the update key setting holds a private key; give the public key only")
  endif()
  string(STRIP "${text}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" "\\n" key_literal "${text}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/update/update_check_key.cpp.in ${source} @ONLY)
  add_library(${target} STATIC ${source})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# clockmonger_update_trigger_library(target identity_target key_target) builds
# run_update_check(bool) against the given identity strings and key, so a test
# build can point the program at a local server and a throwaway key.
function(clockmonger_update_trigger_library target identity_target key_target)
  add_library(${target} STATIC ${PROJECT_SOURCE_DIR}/update/update_check_trigger.cpp)
  target_link_libraries(${target} PUBLIC update_check ${identity_target} ${key_target})
endfunction()

clockmonger_update_key_library(update_key "${CLOCKMONGER_UPDATE_PUBKEY}")
clockmonger_update_trigger_library(update_check_trigger app_identity update_key)

# The downloads of a release, made by `cmake --build --preset win64 --target
# package`:
#   Clockmonger-<version>-win64.zip        a portable folder: the program, a
#                                          short README.txt and the licence
#   Clockmonger-<version>-win64-setup.exe  a per-user installer (makensis)
#
# When CLOCKMONGER_SIGN_CERT and CLOCKMONGER_SIGN_KEY name an Authenticode
# certificate and its private key (PEM or DER), the program, the installer
# and the uninstaller are signed with osslsigncode.
if(NOT WIN32)
  return()
endif()

set(CLOCKMONGER_SIGN_CERT "" CACHE FILEPATH
    "Authenticode certificate (chain) that signs the program and its installer")
set(CLOCKMONGER_SIGN_KEY "" CACHE FILEPATH "Private key of CLOCKMONGER_SIGN_CERT")
set(CLOCKMONGER_SIGN_PASS_FILE "" CACHE FILEPATH
    "File holding the password of CLOCKMONGER_SIGN_KEY, if it has one")
set(CLOCKMONGER_SIGN_TIMESTAMP_URL "" CACHE STRING
    "RFC 3161 time-stamp server for the signatures (optional)")

if(CLOCKMONGER_SIGN_CERT AND CLOCKMONGER_SIGN_KEY)
  find_program(CLOCKMONGER_OSSLSIGNCODE osslsigncode REQUIRED)
  message(STATUS "Packages are signed with ${CLOCKMONGER_SIGN_CERT}")
else()
  message(STATUS "Packages are not signed (set CLOCKMONGER_SIGN_CERT and CLOCKMONGER_SIGN_KEY to sign them)")
endif()

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR}/packaging)
configure_file(${packaging_dir}/README.txt.in ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY)

install(TARGETS Clockmonger RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION .)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME "Clockmonger")
set(CPACK_PACKAGE_VENDOR "The Clockmonger developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Countdown timers in the notification area")
set(CPACK_PACKAGE_FILE_NAME "Clockmonger-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Clockmonger")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PROJECT_CONFIG_FILE ${packaging_dir}/per_generator.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${packaging_dir}/sign_staged.cmake)
# Our own installer script (NSIS.template.in) stands in for CPack's.
list(PREPEND CMAKE_MODULE_PATH ${packaging_dir})

# What the installer script and the signing scripts read, all at packaging
# time, so `cpack -D` can change them.
set(CPACK_CLOCKMONGER_ICON ${PROJECT_SOURCE_DIR}/app/icon/clockmonger.ico)
set(CPACK_CLOCKMONGER_HOMEPAGE "http://${CLOCKMONGER_WEB_HOST}/win_programs.php#Clockmonger")
set(CPACK_CLOCKMONGER_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(CPACK_CLOCKMONGER_SIGN_SCRIPT ${packaging_dir}/sign_file.cmake)
set(CPACK_CLOCKMONGER_SIGN_CERT "${CLOCKMONGER_SIGN_CERT}")
set(CPACK_CLOCKMONGER_SIGN_KEY "${CLOCKMONGER_SIGN_KEY}")
set(CPACK_CLOCKMONGER_SIGN_PASS_FILE "${CLOCKMONGER_SIGN_PASS_FILE}")
set(CPACK_CLOCKMONGER_SIGN_TIMESTAMP_URL "${CLOCKMONGER_SIGN_TIMESTAMP_URL}")
set(CPACK_CLOCKMONGER_CMAKE "${CMAKE_COMMAND}")
set(CPACK_CLOCKMONGER_MAIN_WINDOW_CLASS "${CLOCKMONGER_MAIN_WINDOW_CLASS}")
set(CPACK_CLOCKMONGER_EXIT_REQUEST_MESSAGE "${CLOCKMONGER_EXIT_REQUEST_MESSAGE}")

include(CPack)

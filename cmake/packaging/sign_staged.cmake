# Signs the program in CPack's staging folder before it goes into a package.
if(NOT (CPACK_CLOCKMONGER_SIGN_CERT AND CPACK_CLOCKMONGER_SIGN_KEY))
  return()
endif()
message(STATUS "staging: ${CPACK_TEMPORARY_DIRECTORY} / ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")

# Run by CPack after it has staged the files of a package: signs every
# program among them, so the zip and the installer carry signed copies while
# the build tree's stay as the linker wrote them.
if(NOT (CPACK_CLOCKMONGER_SIGN_CERT AND CPACK_CLOCKMONGER_SIGN_KEY))
  return()
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
foreach(program IN LISTS programs)
  message(STATUS "Signing ${program}")
  execute_process(
    COMMAND "${CPACK_CLOCKMONGER_CMAKE}"
            "-DSIGN_CERT=${CPACK_CLOCKMONGER_SIGN_CERT}"
            "-DSIGN_KEY=${CPACK_CLOCKMONGER_SIGN_KEY}"
            "-DSIGN_PASS_FILE=${CPACK_CLOCKMONGER_SIGN_PASS_FILE}"
            "-DSIGN_TIMESTAMP_URL=${CPACK_CLOCKMONGER_SIGN_TIMESTAMP_URL}"
            "-DSIGN_URL=${CPACK_CLOCKMONGER_HOMEPAGE}"
            "-DFILE=${program}"
            -P "${CPACK_CLOCKMONGER_SIGN_SCRIPT}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not sign ${program}")
  endif()
endforeach()

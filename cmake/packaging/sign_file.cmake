# Signs one Windows executable in place with osslsigncode (Authenticode,
# SHA-256):
#   cmake -DSIGN_CERT=cert -DSIGN_KEY=key [-DSIGN_PASS_FILE=file]
#         [-DSIGN_TIMESTAMP_URL=url] [-DSIGN_URL=url] -DFILE=program.exe -P sign_file.cmake
foreach(required SIGN_CERT SIGN_KEY FILE)
  if(NOT ${required})
    message(FATAL_ERROR "sign_file.cmake needs -D${required}=...")
  endif()
endforeach()
find_program(osslsigncode osslsigncode REQUIRED)

set(arguments sign -h sha256 -certs "${SIGN_CERT}" -key "${SIGN_KEY}" -n Clockmonger)
if(SIGN_PASS_FILE)
  list(APPEND arguments -readpass "${SIGN_PASS_FILE}")
endif()
if(SIGN_URL)
  list(APPEND arguments -i "${SIGN_URL}")
endif()
if(SIGN_TIMESTAMP_URL)
  list(APPEND arguments -ts "${SIGN_TIMESTAMP_URL}")
endif()
# osslsigncode never writes over its input.
set(signed "${FILE}.signed")
file(REMOVE "${signed}")
execute_process(COMMAND "${osslsigncode}" ${arguments} -in "${FILE}" -out "${signed}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE "${signed}")
  message(FATAL_ERROR "Signing ${FILE} failed:\n${output}")
endif()
file(RENAME "${signed}" "${FILE}")

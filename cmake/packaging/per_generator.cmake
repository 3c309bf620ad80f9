# Read by CPack once for each generator.
set(CPACK_PACKAGE_FILE_NAME "Clockmonger-${CPACK_PACKAGE_VERSION}-win64")
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
  # makensis signs the uninstaller before it packs it, and the installer
  # when it is written; %1 is the file.
  if(CPACK_CLOCKMONGER_SIGN_CERT AND CPACK_CLOCKMONGER_SIGN_KEY)
    set(sign_command "'\"${CPACK_CLOCKMONGER_CMAKE}\" \"-DSIGN_CERT=${CPACK_CLOCKMONGER_SIGN_CERT}\" \"-DSIGN_KEY=${CPACK_CLOCKMONGER_SIGN_KEY}\" \"-DSIGN_PASS_FILE=${CPACK_CLOCKMONGER_SIGN_PASS_FILE}\" \"-DSIGN_TIMESTAMP_URL=${CPACK_CLOCKMONGER_SIGN_TIMESTAMP_URL}\" \"-DSIGN_URL=${CPACK_CLOCKMONGER_HOMEPAGE}\" \"-DFILE=%1\" -P \"${CPACK_CLOCKMONGER_SIGN_SCRIPT}\"' = 0")
    set(CPACK_CLOCKMONGER_NSIS_SIGNING "!finalize ${sign_command}\n!uninstfinalize ${sign_command}")
  else()
    set(CPACK_CLOCKMONGER_NSIS_SIGNING "; Not signed: no certificate was given.")
  endif()
endif()

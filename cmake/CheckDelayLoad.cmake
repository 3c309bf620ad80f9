# Run after the link of a program that delay-loads DLLS: fails when the
# program's import table, the one resolved at start, still names one of
# them. -DOBJDUMP=<objdump> -DEXE=<program> -DDLLS=<dll;...>
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the imports of ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imported "${headers}")
string(TOLOWER "${imported}" imported)
foreach(dll IN LISTS DLLS)
  string(TOLOWER "${dll}" dll)
  if("dll name: ${dll}.dll" IN_LIST imported)
    message(FATAL_ERROR "${EXE} loads ${dll}.dll at start: something links the system's "
                        "import library instead of the one made from cmake/delay_load/${dll}.def")
  endif()
endforeach()

# Compiles a source that only includes HEADER, with the include roots ROOTS (separated by |),
# and checks the outcome: EXPECT "pass" must compile; "fail" must fail because the header is
# not found from these roots (any other error would prove nothing about the layers).
string(REPLACE "|" ";" roots "${ROOTS}")
set(args -std=c++20 -fsyntax-only)
foreach(r ${roots})
  list(APPEND args "-I${r}")
endforeach()
file(WRITE ${OUT} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${CXX} ${args} ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(EXPECT STREQUAL "pass")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be reachable from ${ROOTS}:\n${err}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiled from ${ROOTS}: the layer is open")
elseif(NOT err MATCHES "${HEADER}'?:? (No such file|file not found)")
  message(FATAL_ERROR "${HEADER} failed for another reason than a missing header:\n${err}")
endif()

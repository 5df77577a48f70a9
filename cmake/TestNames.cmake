# cmake -DBUILD=DIR -P TestNames.cmake: fails when two tests of the build tree
# share a name (a parameterised test whose cases print alike). CTest orders
# tests by name, so one of the two could run after the check of the test
# folder, or beside it, and `ctest -R` could not pick one of them.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${BUILD}" -N
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
set(previous "")
set(shared "")
foreach(name IN LISTS names)
  if(name STREQUAL previous)
    list(APPEND shared "${name}")
  endif()
  set(previous "${name}")
endforeach()
list(REMOVE_DUPLICATES shared)
list(LENGTH names count)
if(NOT shared)
  message(STATUS "${count} tests, each with a name of its own")
  return()
endif()
string(REPLACE ";" "\n  " shared "${shared}")
message(FATAL_ERROR "Tests that share a name (give their cases names of their own):\n  "
                    "${shared}")

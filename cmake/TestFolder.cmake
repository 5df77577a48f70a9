# cmake -DSTEP=prepare|check -DFOLDER=DIR -P TestFolder.cmake, run by CTest
# around every test run. prepare empties FOLDER, the temporary folder every
# test is given (what an earlier, interrupted run left was reported by it);
# check fails, naming them, when the tests left anything there, then removes
# them; the folder itself stays, for a test CTest may still start after it. With TUMBIX_KEEP_TEST_FOLDERS set the tests keep their folders on
# purpose: check then lists them and leaves them until the next run.
if(NOT FOLDER)
  message(FATAL_ERROR "no FOLDER given")
endif()

if(STEP STREQUAL "prepare")
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
  return()
endif()

if(NOT STEP STREQUAL "check")
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
file(GLOB left LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
list(REMOVE_ITEM left "." "..")
list(SORT left)
list(LENGTH left count)
if(count EQUAL 0)
  message(STATUS "The tests left nothing in ${FOLDER}")
  return()
endif()
string(REPLACE ";" "\n  " names "${left}")
if(DEFINED ENV{TUMBIX_KEEP_TEST_FOLDERS} AND NOT "$ENV{TUMBIX_KEEP_TEST_FOLDERS}" STREQUAL ""
   AND NOT "$ENV{TUMBIX_KEEP_TEST_FOLDERS}" STREQUAL "0")
  message(STATUS "Kept in ${FOLDER} as asked (TUMBIX_KEEP_TEST_FOLDERS):\n  ${names}")
  return()
endif()
foreach(name ${left})
  file(REMOVE_RECURSE "${FOLDER}/${name}")
endforeach()
message(FATAL_ERROR "The tests left these in their temporary folder ${FOLDER} "
                    "(now removed):\n  ${names}")

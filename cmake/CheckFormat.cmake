# cmake -DSOURCE=DIR -DCLANG_FORMAT=PROGRAM -P CheckFormat.cmake: fails, naming
# the files and lines, when a C++ source of the tree is not as clang-format
# with the tree's .clang-format would write it. Exits 77 (skipped) without a
# clang-format.
if(NOT CLANG_FORMAT)
  message(STATUS "no clang-format: the formatting is not checked")
  cmake_language(EXIT 77)
endif()
set(files "")
foreach(folder platform library game editor tools tests bench)
  file(GLOB_RECURSE found "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "/node_modules/")
list(LENGTH files count)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${files}
                WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${errors}\nRun clang-format -i on the files above.")
endif()
message(STATUS "${count} sources as clang-format writes them")

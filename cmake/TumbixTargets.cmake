# Helpers shared by the program, test and benchmark folders.

# A program of the family: built into the play folder and stamped with the
# checksum of its own bytes, which it checks at start.
function(tumbix_program name)
  add_executable(${name} ${ARGN})
  if(EMSCRIPTEN)
    tumbix_web_program(${name})
    return()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TUMBIX_PLAY_DIR})
  # Every relocation resolved at start, so the tables they fill can be read-only.
  target_link_options(${name} PRIVATE -Wl,-z,relro,-z,now)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND stamp_checksum $<TARGET_FILE:${name}>
    COMMENT "Stamping ${name} with its checksum")
  add_dependencies(${name} stamp_checksum)
  if(TUMBIX_WINDOW)
    tumbix_window_icon(${name})
    # The window module resolves the platform core's routines in the program,
    # so all of the core is linked in and offered to it.
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    target_link_options(${name} PRIVATE
      "LINKER:--whole-archive,$<TARGET_FILE:tumbixlib>,--no-whole-archive")
    add_dependencies(${name} tumbix_window)
  endif()
endfunction()

# The program's window icon, drawn by the asset compiler as it draws the
# desktop icons, and built into the program.
function(tumbix_window_icon name)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_window_icon.cpp)
  file(GLOB_RECURSE dataSources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.txt)
  add_custom_command(OUTPUT ${source}
    COMMAND tumbix_assets window-icon ${CMAKE_SOURCE_DIR}/data ${source} ${name}
    DEPENDS tumbix_assets ${dataSources}
    COMMENT "Drawing the window icon of ${name}"
    VERBATIM)
  target_sources(${name} PRIVATE ${source})
endfunction()

# Under CTest every test makes its temporary folders in one folder of the build
# tree: emptied when a run starts, and checked by the run's last test to hold
# nothing, so a test that leaves anything behind fails the run. One ctest at a
# time per build tree.
set(TUMBIX_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp)
set(TUMBIX_TEST_FOLDER_PROPERTIES
  FIXTURES_REQUIRED tumbix_test_folder
  ENVIRONMENT_MODIFICATION TMPDIR=set:${TUMBIX_TEST_TMPDIR})

# The two ends of that fixture: the first and the last test of every run.
function(tumbix_test_folder_fixture)
  set(script ${CMAKE_SOURCE_DIR}/cmake/TestFolder.cmake)
  add_test(NAME TestFolder.Prepare
           COMMAND ${CMAKE_COMMAND} -DSTEP=prepare -DFOLDER=${TUMBIX_TEST_TMPDIR} -P ${script})
  add_test(NAME TestFolder.NothingLeftBehind
           COMMAND ${CMAKE_COMMAND} -DSTEP=check -DFOLDER=${TUMBIX_TEST_TMPDIR} -P ${script})
  set_tests_properties(TestFolder.Prepare PROPERTIES FIXTURES_SETUP tumbix_test_folder)
  set_tests_properties(TestFolder.NothingLeftBehind PROPERTIES FIXTURES_CLEANUP tumbix_test_folder)
  # Their own time limit, whatever a run gives the tests.
  set_tests_properties(TestFolder.Prepare TestFolder.NothingLeftBehind PROPERTIES TIMEOUT 120)
  # CTest orders the check after the tests by their names, so each name must
  # be one test's.
  add_test(NAME TestNames.EachTestHasItsOwn
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -P
                   ${CMAKE_SOURCE_DIR}/cmake/TestNames.cmake)
endfunction()

# A GoogleTest program, registered with CTest test by test.
function(tumbix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tumbix_test_support GTest::gtest_main GTest::gtest)
  # gtest_discover_tests takes the properties as one list of names and
  # values, which no value may break: not an empty one, which would shift
  # every later name onto a value, nor a list. The labels, a list, are set by
  # a script of their own that CTest reads after the tests are found.
  set(properties ${TUMBIX_TEST_FOLDER_PROPERTIES})
  if(TUMBIX_SANITIZE AND "sdl" IN_LIST T_LABELS)
    # SDL loads and unloads its video and audio drivers at run time; what they
    # keep for the life of the process shows as leaks of an unknown module.
    list(APPEND properties ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
  endif()
  # Tests of the window and the sound device run in real time, each on a
  # virtual display of its own, so they run side by side with the others.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  if(T_LABELS)
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
         "if(${name}_TESTS)\n"
         "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()

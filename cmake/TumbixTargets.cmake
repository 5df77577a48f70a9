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
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND stamp_checksum $<TARGET_FILE:${name}>
    COMMENT "Stamping ${name} with its checksum")
  add_dependencies(${name} stamp_checksum)
endfunction()

# A GoogleTest program, registered with CTest test by test.
function(tumbix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tumbix_test_support GTest::gtest_main GTest::gtest)
  set(environment "")
  if(TUMBIX_SANITIZE AND "sdl" IN_LIST T_LABELS)
    # SDL loads and unloads its video and audio drivers at run time; what they
    # keep for the life of the process shows as leaks of an unknown module.
    set(environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  # gtest_discover_tests splits a list value into separate properties, so a
  # test program takes a single label.
  set(labels "")
  if(T_LABELS)
    list(GET T_LABELS 0 labels)
  endif()
  # Tests of the window and the sound device run in real time: alone, so the
  # load of the other tests cannot stretch what they measure.
  set(serial FALSE)
  if("sdl" IN_LIST T_LABELS)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}" RUN_SERIAL ${serial})
endfunction()

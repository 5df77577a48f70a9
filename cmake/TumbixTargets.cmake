# Helpers shared by the program, test and benchmark folders.

# A program of the family: built into the play folder and stamped with the
# checksum of its own bytes, which it checks at start.
function(tumbix_program name)
  add_executable(${name} ${ARGN})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()

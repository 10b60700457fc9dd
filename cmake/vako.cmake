# Shared helpers for the subsystem folders.

# Warnings that hold on every file of ours.
function(vako_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports "literal" + std::string as an overlapping copy when it
  # inlines at -O2 and above (a known false positive of -Wrestrict).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# vako_subsystem(<library> [RECURSE] [DEPS <targets...>])
# One static library per folder, made of every .cpp file directly in the folder
# (with RECURSE, in its sub-folders too).
# Headers are included by their path from the project root ("model/model.h").
function(vako_subsystem name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vako_warnings(${name})
endfunction()

# vako_test(<executable> [DEPS <targets...>])
# One GoogleTest program per test folder, run by CTest on Qt's offscreen platform.
# The shared main (vako_test_main) starts the window layer before the tests.
function(vako_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder whose first test file is still being written
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vako_test_main GTest::gtest)
  vako_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VAKO_TEST=1"
    TIMEOUT 900)
endfunction()

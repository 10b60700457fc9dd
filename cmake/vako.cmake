# Shared helpers for the subsystem folders.
#
# Besides building, these helpers record the layer map that the layering test
# (tests/layers) checks every #include against: which layer each folder
# belongs to, which headers of a folder the others may include, and which
# libraries each library links. vako_write_layer_map writes it out.

# Warnings that hold on every file of ours.
function(vako_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports "literal" + std::string as an overlapping copy when it
  # inlines at -O2 and above (a known false positive of -Wrestrict).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# The current folder, relative to the project root ("model", "tests/files").
function(vako_current_folder out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(vako_layer_map_line)
  string(JOIN " " line ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VAKO_LAYER_MAP "${line}")
endfunction()

# vako_layer_folder(<layer> [FOLDER <folder>] [TEST_ONLY] [SEES <folder>])
# Puts a folder (by default the current one; with its sub-folders) in a layer
# of VAKO_LAYERS. Only tests may include a TEST_ONLY folder's headers; SEES
# names the one folder whose private headers this one may include (a test
# folder sees the folder it tests).
function(vako_layer_folder layer)
  cmake_parse_arguments(ARG "TEST_ONLY" "FOLDER;SEES" "" ${ARGN})
  if(NOT layer IN_LIST VAKO_LAYERS)
    message(FATAL_ERROR "vako_layer_folder: ${layer} is not one of VAKO_LAYERS")
  endif()
  if(ARG_FOLDER)
    set(folder ${ARG_FOLDER})
  else()
    vako_current_folder(folder)
  endif()
  set_property(GLOBAL PROPERTY VAKO_LAYER_OF_${folder} ${layer})
  set(line folder ${folder} ${layer})
  if(ARG_TEST_ONLY)
    list(APPEND line test-only)
  endif()
  if(ARG_SEES)
    list(APPEND line sees ${ARG_SEES})
  endif()
  vako_layer_map_line(${line})
endfunction()

# vako_public_headers(<header>...)
# The headers of the current folder that other folders may include, besides
# its chief header (<folder>/<name of the folder>.h, public by rule). Names are
# relative to the folder ("polling.h", "records/element_record.h").
function(vako_public_headers)
  vako_current_folder(folder)
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "vako_public_headers: ${folder}/${header} does not exist")
    endif()
    vako_layer_map_line(public ${folder}/${header})
  endforeach()
endfunction()

# vako_library(<library> LAYER <layer> FOLDERS <folders> [RECURSE] [EXCLUDE <files>]
#              [TEST_ONLY] [SEES <folder>] [DEPS <libraries>])
# One static library made of every .cpp file directly in the folders (with
# RECURSE, in their sub-folders too) except the EXCLUDEd ones, linked
# privately to the libraries below it that it uses. Headers are included by
# their path from the project root ("model/model.h"). With no source yet, the
# library is an interface library that its users can already link. TEST_ONLY
# and SEES are those of vako_layer_folder.
function(vako_library name)
  cmake_parse_arguments(ARG "RECURSE;TEST_ONLY" "LAYER;SEES" "FOLDERS;EXCLUDE;DEPS" ${ARGN})
  set(layer_options)
  if(ARG_TEST_ONLY)
    list(APPEND layer_options TEST_ONLY)
  endif()
  if(ARG_SEES)
    list(APPEND layer_options SEES ${ARG_SEES})
  endif()
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    if(ARG_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    endif()
    list(APPEND sources ${found})
    vako_layer_folder(${ARG_LAYER} FOLDER ${folder} ${layer_options})
  endforeach()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    vako_warnings(${name})
    set(kind library)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set(kind empty-library)
  endif()
  vako_layer_map_line(${kind} ${name} ${ARG_LAYER} ${ARG_FOLDERS})
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^vako_")
      vako_layer_map_line(links ${name} ${dep})
    endif()
  endforeach()
endfunction()

# vako_subsystem(<library> [LAYER <layer>] [options of vako_library])
# The library of the current folder; its layer is its name without "vako_"
# unless LAYER says otherwise.
function(vako_subsystem name)
  cmake_parse_arguments(ARG "" "LAYER" "" ${ARGN})
  if(NOT ARG_LAYER)
    string(REGEX REPLACE "^vako_" "" ARG_LAYER ${name})
  endif()
  vako_current_folder(folder)
  vako_library(${name} LAYER ${ARG_LAYER} FOLDERS ${folder} ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# vako_test(<executable> [LAYER <layer>] [DEPS <targets...>])
# One GoogleTest program per test folder, run by CTest on Qt's offscreen platform.
# The shared main (vako_test_main) starts the window layer before the tests.
# tests/<folder> sits in the layer of <folder> (or LAYER, for tests that drive
# the folder from a window above it) and may include its private headers.
function(vako_test name)
  cmake_parse_arguments(ARG "" "LAYER" "DEPS" ${ARGN})
  vako_current_folder(folder)
  string(REGEX REPLACE "^tests/" "" tested ${folder})
  get_property(layer GLOBAL PROPERTY VAKO_LAYER_OF_${tested})
  if(ARG_LAYER)
    set(layer ${ARG_LAYER})
  endif()
  vako_layer_folder(${layer} TEST_ONLY SEES ${tested})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder whose first test file is still being written
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vako_test_main GTest::gtest)
  vako_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  # The window tests of app/ under the sanitizers take most of a quarter of an
  # hour on a busy machine: the bound only catches a program that hangs.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VAKO_TEST=1"
    TIMEOUT 1800)
endfunction()

# vako_test_twice(<executable> <gtest filter>)
# Runs two copies of a test program at once on the tests the filter names:
# each copy works in folders of its own, so both pass.
function(vako_test_twice name filter)
  add_test(NAME ${name}_twice_at_once
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run_twice.sh $<TARGET_FILE:${name}> --gtest_filter=${filter})
  set_tests_properties(${name}_twice_at_once PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VAKO_TEST=1"
    TIMEOUT 1800)
endfunction()

# vako_test_paths(<executable> <Name> <path> [<Name> <path>...])
# Gives the test program the functions test_paths::<Name>() of
# tests/fixtures/test_paths.h, each returning its path, from one generated
# source kept out of unity batches: the paths of one checkout reach no other
# source, so the compiler cache serves every checkout alike.
function(vako_test_paths target)
  set(body "#include \"tests/fixtures/test_paths.h\"\n\nnamespace test_paths {\n")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name path)
    string(APPEND body "const char* ${name}() { return \"${path}\"; }\n")
  endwhile()
  string(APPEND body "}  // namespace test_paths\n")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${body}")
  set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${source})
endfunction()

# Writes the layer map recorded so far to <file> for the layering test.
function(vako_write_layer_map file)
  get_property(lines GLOBAL PROPERTY VAKO_LAYER_MAP)
  string(JOIN " " layers ${VAKO_LAYERS})
  string(JOIN "\n" body "layers ${layers}" ${lines})
  file(GENERATE OUTPUT ${file} CONTENT "${body}\n")
endfunction()

# One static library per folder: every *.cc except tests (*_test.cc) and program entries (*_main.cc).
# The folder's tests (*_test.cc) form one test executable, <name>_tests, registered with CTest;
# every test executable links the in-memory doubles of testing/, which no program links.
# Globbing keeps the folders independent: adding a file needs no edit here. EXCLUDE names the
# files of the folder that another target of it builds. The tests are made only with TLY_TESTS.
function(tly_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  list(FILTER sources EXCLUDE REGEX "_(test|main)\\.cc$")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder of headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(NOT TLY_TESTS)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} tly_testing GTest::gtest GTest::gmock
                          GTest::gtest_main)
    tly_test_compile_options(${name}_tests)
    if(TARGET tly_test_headers)
      target_precompile_headers(${name}_tests REUSE_FROM tly_test_headers)
    endif()
    # Cases of a parameterised test are named by their index or their own name, not by a dump
    # of the case's bytes.
    gtest_discover_tests(${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         NO_PRETTY_VALUES DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

# How the test files themselves are compiled. The code under test keeps the build's own
# optimisation; the test files, most of whose code is GoogleTest's and GoogleMock's templates,
# take a light optimisation and line tables only, which halves the suite's compile time and
# still gives a failing test's file and line.
function(tly_test_compile_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og> -g1)
  get_property(options GLOBAL PROPERTY tly_test_options)
  target_compile_options(${target} PRIVATE ${options})
endfunction()

# The precompiled GoogleTest and GoogleMock headers the test binaries share (REUSE_FROM needs
# their flags to be the same, which tly_test_compile_options sees to).
option(TLY_TEST_PCH "Precompile the GoogleTest headers for the test binaries" ON)
function(tly_test_headers)
  if(NOT TLY_TEST_PCH)
    return()
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/test_headers.cc "")
  add_library(tly_test_headers OBJECT ${PROJECT_BINARY_DIR}/test_headers.cc)
  target_link_libraries(tly_test_headers PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(tly_test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  # gcc 12 loses the system-header mark of the standard headers read from a precompiled
  # header, and then reports its known false alarms inside std::string's inlined copies.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_property(GLOBAL PROPERTY tly_test_options -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  tly_test_compile_options(tly_test_headers)
endfunction()

# Fails the configure when a program links, directly or through another library, one of the
# given libraries: the in-memory doubles are for the tests alone.
function(tly_check_not_linked program)
  set(seen "")
  set(queue ${program})
  while(queue)
    list(POP_FRONT queue target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    if(target IN_LIST ARGN)
      message(FATAL_ERROR "${program} links ${target}, which only the tests may link")
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries interface)
      if(library AND NOT library MATCHES "NOTFOUND$")
        list(APPEND queue ${library})
      endif()
    endforeach()
  endwhile()
endfunction()

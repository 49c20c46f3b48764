# Helpers that give every folder the same shape:
#   <folder>/*.cpp        -> one static library
#   <folder>/tests/*.cpp  -> one GoogleTest executable, discovered by CTest
#                            (with tests/input/*.cpp, the window-driven ones)
#   <folder>/bench/*.cpp  -> one Google Benchmark executable (built, never run as a test)

set(DESK_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# desk_library(<target> [DEPENDS libs...] [PRIVATE_DEPENDS libs...])
# Sources: every .cpp directly in the calling folder. Public include root: the
# repository root, so headers are included as "platform/base/Currency.h".
function(desk_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${DESK_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# desk_tests(<target> [SOURCE_TREE] [DEPENDS libs...]): tests/*.cpp and the
# window-driven tests in tests/input/*.cpp, linked with gtest_main unless a
# source defines its own main (then pass NO_MAIN).
function(desk_tests target)
  cmake_parse_arguments(ARG "NO_MAIN;SOURCE_TREE" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/input/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${DESK_WARNINGS})
  # tests/input/ includes the folder's shared test headers by their plain names
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  if(ARG_SOURCE_TREE)  # the tests read files of the source tree
    target_compile_definitions(${target} PRIVATE DESK_SOURCE_TREE="${PROJECT_SOURCE_DIR}")
  endif()
  # One variable only: discovered tests take one value per property, so a
  # second variable would be cut off, and the timeout with it. Tests that
  # read files of the source tree compile it in (SOURCE_TREE,
  # platform/testing/SourceTree.h).
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()

# desk_bench(<target> [DEPENDS libs...]): bench/*.cpp with benchmark_main.
function(desk_bench target)
  cmake_parse_arguments(ARG "NO_MAIN" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${DESK_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${target} PRIVATE benchmark::benchmark_main)
  endif()
endfunction()

# desk_fuzz(<target> SOURCE <file.cpp> CORPUS <dirs...> [DEPENDS libs...])
# SOURCE defines LLVMFuzzerTestOneInput. The normal build makes <target>_replay,
# which feeds every file of CORPUS (directories made at build or test time, or
# kept in the source tree) to the entry point; it runs as a CTest test. Configured with -DDESK_FUZZ=ON and
# clang, the build also makes <target>, a real libFuzzer binary.
option(DESK_FUZZ "Build libFuzzer targets (needs clang)" OFF)
if(DESK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address)
  add_link_options(-fsanitize=address)
endif()
function(desk_fuzz target)
  cmake_parse_arguments(ARG "" "SOURCE" "CORPUS;DEPENDS" ${ARGN})
  if(DESK_FUZZ)
    add_executable(${target} ${ARG_SOURCE})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
  endif()
  add_executable(${target}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/platform/testing/FuzzReplayMain.cpp)
  target_compile_options(${target}_replay PRIVATE ${DESK_WARNINGS})
  target_link_libraries(${target}_replay PRIVATE ${ARG_DEPENDS})
  add_test(NAME ${target}_corpus COMMAND ${target}_replay ${ARG_CORPUS})
endfunction()

# Shared build settings and helpers for every folder of the tree.

set(VEXO_WINDOWS ${WIN32})
set(VEXO_NATIVE NOT ${WIN32})

# IEEE single precision everywhere, so the i686, x86_64 and native builds
# produce the same float bits (bounds, matrices, the v flip).
set(VEXO_FLOAT_FLAGS -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i686|i386|x86$")
  list(APPEND VEXO_FLOAT_FLAGS -msse2 -mfpmath=sse)
endif()

# Warnings and float flags for the project's own targets (not GoogleTest's).
function(vexo_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra ${VEXO_FLOAT_FLAGS})
  if(VEXO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(VEXO_WINDOWS)
    target_compile_definitions(${target} PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)
  endif()
  # Coverage for the fuzzers reaches into the libraries they call.
  if(VEXO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT VEXO_WINDOWS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# vexo_add_library(name [SOURCES...] [LIBS...]): a static library of the tree.
function(vexo_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  vexo_target_flags(${name})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# vexo_add_gtest(name SOURCES... [LIBS...] [LABELS...] [GUI]):
# one GoogleTest program, registered as one CTest test. Under the win64 preset
# CTest starts it through the Wine emulator script; GUI marks tests that open
# windows (the emulator gives them an X display).
function(vexo_add_gtest name)
  cmake_parse_arguments(A "GUI" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  vexo_target_flags(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${A_LABELS})
  if(A_GUI)
    list(APPEND labels gui)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${labels}")
endfunction()

# vexo_add_fuzzer(name SOURCES... LIBS... [SECONDS n]): a fuzz target, a file
# defining LLVMFuzzerTestOneInput. The native clang build makes it a libFuzzer
# program that CTest runs for a bounded time; every other build links it with
# fuzz/replay_main.cpp, which replays the seed inputs in fuzz/corpus/<name>/
# (and any files given on its command line) as a regression test.
set(VEXO_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")
function(vexo_add_fuzzer name)
  cmake_parse_arguments(A "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT A_SECONDS)
    set(A_SECONDS ${VEXO_FUZZ_SECONDS})
  endif()
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(VEXO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT VEXO_WINDOWS)
    add_executable(${name} ${A_SOURCES})
    vexo_target_flags(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    file(MAKE_DIRECTORY ${work})
    set(seeds)
    if(EXISTS ${corpus})
      set(seeds ${corpus})
    endif()
    add_test(NAME ${name}
             COMMAND ${name} -max_total_time=${A_SECONDS} -timeout=10 -rss_limit_mb=2048
                     -print_final_stats=1 ${work} ${seeds})
    math(EXPR timeout "${A_SECONDS} + 120")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS fuzz)
  elseif(VEXO_TESTS)
    add_executable(${name}_replay ${A_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    vexo_target_flags(${name}_replay)
    target_link_libraries(${name}_replay PRIVATE ${A_LIBS})
    target_compile_definitions(${name}_replay PRIVATE VEXO_CORPUS_NAME="${name}")
    add_test(NAME ${name}_replay COMMAND ${name}_replay)
    set_tests_properties(${name}_replay PROPERTIES TIMEOUT 300 LABELS fuzz-replay
                         ENVIRONMENT "VEXO_CORPUS_DIR=${corpus}")
  endif()
endfunction()

# vexo_add_program(name RESOURCES folder SOURCES... LIBS... [RC_DEPENDS...]):
# one of the Windows programs: a statically linked GUI executable with the
# resource script resources/<folder>/<folder>.rc. windres writes no dependency
# file, so the script is rebuilt on a change of its icon, its manifest or a
# header it includes (RC_DEPENDS).
function(vexo_add_program name)
  cmake_parse_arguments(A "" "RESOURCES" "SOURCES;LIBS;RC_DEPENDS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/resources/${A_RESOURCES})
  set(script ${dir}/${A_RESOURCES}.rc)
  add_executable(${name} WIN32 ${A_SOURCES} ${script})
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS
    "${dir}/${A_RESOURCES}.ico;${dir}/${A_RESOURCES}.manifest;${A_RC_DEPENDS}")
  vexo_target_flags(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -mwindows -static)
endfunction()

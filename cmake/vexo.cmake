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

# Adds every subfolder of `parent` that holds a CMakeLists.txt.
function(vexo_add_subdirs parent)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

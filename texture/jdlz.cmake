# The JDLZ compressor: portable byte work, with the heap glue for its work memory.
if(VEXO_WINDOWS)
  set(jdlz_memory_source jdlz_memory_win.cpp)
else()
  set(jdlz_memory_source jdlz_memory_posix.cpp)
endif()
vexo_add_library(jdlz_compress
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/jdlz_compress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/${jdlz_memory_source})

# The JDLZ decoder, the in-place unpack of GlobalB.lzc and the one-step file
# replace that both it and the car table save use.
if(VEXO_WINDOWS)
  set(replace_file_source replace_file_win.cpp)
else()
  set(replace_file_source replace_file_posix.cpp)
endif()
vexo_add_library(jdlz_decompress
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/jdlz_decompress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unpack_in_place.cpp
    ${CMAKE_CURRENT_LIST_DIR}/${replace_file_source}
  LIBS common)

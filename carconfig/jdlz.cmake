# The JDLZ decoder and the in-place unpack of GlobalB.lzc.
vexo_add_library(jdlz_decompress
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/jdlz_decompress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unpack_in_place.cpp
  LIBS common)

# texwright: the DDS reader, the textures.bin writer and the compiler object
# (portable), and on Windows the program around them.
vexo_add_library(texture_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/texture_compiler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dds_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textures_bin_writer.cpp
  LIBS jdlz_compress common)

if(VEXO_WINDOWS)
  set(TEXWRIGHT_HOMEPAGE "https://homepage.invalid/"
      CACHE STRING "Web address on texwright's homepage banner line")
  add_executable(texwright WIN32
    ${CMAKE_CURRENT_LIST_DIR}/compile_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_win.cpp
    ${CMAKE_SOURCE_DIR}/resources/texwright/texwright.rc)
  vexo_target_flags(texwright)
  target_compile_definitions(texwright PRIVATE TEXWRIGHT_HOMEPAGE="${TEXWRIGHT_HOMEPAGE}")
  target_link_libraries(texwright PRIVATE texture_core common comctl32 shell32)
  target_link_options(texwright PRIVATE -mwindows -static)
endif()

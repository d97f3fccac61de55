# meshwright: the compile pipeline (portable, part of geometry_core) and, in the
# Windows builds, the program with its main window and resources.
target_sources(geometry_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/compile.cpp)

if(VEXO_WINDOWS)
  set(MESHWRIGHT_HOMEPAGE "https://homepage.invalid/"
      CACHE STRING "Web address on meshwright's homepage banner line")

  # The resource script is compiled apart: windres takes none of the C++ warning flags.
  add_library(meshwright_resources OBJECT
              ${CMAKE_SOURCE_DIR}/resources/meshwright/meshwright.rc)
  target_include_directories(meshwright_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources/meshwright)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/meshwright/meshwright.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/resources/meshwright/meshwright.ico;${CMAKE_SOURCE_DIR}/resources/meshwright/meshwright.manifest")

  add_executable(meshwright WIN32
    ${CMAKE_CURRENT_LIST_DIR}/main_window_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compile_win.cpp
    $<TARGET_OBJECTS:meshwright_resources>)
  vexo_target_flags(meshwright)
  target_compile_definitions(meshwright PRIVATE MESHWRIGHT_HOMEPAGE="${MESHWRIGHT_HOMEPAGE}")
  target_link_libraries(meshwright PRIVATE geometry_core common comctl32 shell32 comdlg32)
  target_link_options(meshwright PRIVATE -mwindows -static)
  set_target_properties(meshwright PROPERTIES OUTPUT_NAME meshwright)
endif()

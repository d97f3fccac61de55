# Car table, car configuration files and Vexo-Carbench.

# Portable byte and file work of the car tools (the installer links it too).
vexo_add_library(carconfig_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/car_record.cpp
    ${CMAKE_CURRENT_LIST_DIR}/car_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/car_config_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  LIBS jdlz_decompress common)

if(VEXO_WINDOWS)
  # Window class, owner window, message and text-entry boxes.
  vexo_add_library(carconfig_ui
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_helpers_win.cpp
    LIBS carconfig_core user32 gdi32)
endif()

# Vexo-Carbench.exe. The resource script gets its own target so that the
# compilers' warning flags never reach windres.
if(VEXO_WINDOWS AND EXISTS ${CMAKE_SOURCE_DIR}/common/dialogs.h)
  set(carbench_resources ${CMAKE_SOURCE_DIR}/resources/carbench)
  add_library(carbench_resources OBJECT ${carbench_resources}/carbench.rc)
  target_include_directories(carbench_resources PRIVATE ${CMAKE_SOURCE_DIR} ${carbench_resources})
  set_source_files_properties(${carbench_resources}/carbench.rc PROPERTIES
    OBJECT_DEPENDS "${carbench_resources}/carbench.ico;${carbench_resources}/carbench.manifest;${CMAKE_CURRENT_LIST_DIR}/carbench_ids.h")

  add_executable(Vexo-Carbench WIN32
    ${CMAKE_CURRENT_LIST_DIR}/main_dialog_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/car_list_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/car_config_commands_win.cpp
    $<TARGET_OBJECTS:carbench_resources>)
  vexo_target_flags(Vexo-Carbench)
  target_link_libraries(Vexo-Carbench PRIVATE carconfig_ui carconfig_core common comdlg32)
  target_link_options(Vexo-Carbench PRIVATE -mwindows -static)
endif()

# Generator of the project's own GlobalB.lzc and *.zxcfg samples.
if(TARGET jdlz_compress)
  vexo_add_library(carbench_samples
    SOURCES ${CMAKE_SOURCE_DIR}/samples/carbench/sample_globalb.cpp
    LIBS carconfig_core jdlz_compress)
  add_executable(make-carbench-samples ${CMAKE_SOURCE_DIR}/samples/carbench/make_samples.cpp)
  vexo_target_flags(make-carbench-samples)
  target_link_libraries(make-carbench-samples PRIVATE carbench_samples)
endif()

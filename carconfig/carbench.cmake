# Car table, car configuration files and Vexo-Carbench.

# Portable byte and file work of the car tools (the installer links it too).
vexo_add_library(carconfig_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/car_record.cpp
    ${CMAKE_CURRENT_LIST_DIR}/car_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/car_config_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  LIBS common)
if(TARGET jdlz_decompress)
  target_link_libraries(carconfig_core PUBLIC jdlz_decompress)
endif()

if(VEXO_WINDOWS)
  # Window class, owner window, message and text-entry boxes.
  vexo_add_library(carconfig_ui
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_helpers_win.cpp
    LIBS carconfig_core user32 gdi32)
endif()

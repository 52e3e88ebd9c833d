# The real program under Xvfb, driven with xdotool's pointer and the close
# message a window manager sends. The screen size must match the one the
# tests lay the windows out for.
find_package(X11 REQUIRED)
find_program(PELLAVO_XDOTOOL xdotool)
if(NOT PELLAVO_XDOTOOL)
  message(FATAL_ERROR "The end-to-end tests need xdotool (Debian: apt-get install xdotool)")
endif()

add_executable(e2e_tests
  e2e/e2e_test_main.cpp
  e2e/program_driver.cpp
  e2e/program_e2e_test.cpp
  e2e/window_close.cpp
)
target_link_libraries(e2e_tests PRIVATE pellavo_ui GTest::gtest X11::X11)
target_include_directories(e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
target_compile_definitions(e2e_tests PRIVATE PELLAVO_PROGRAM_DIR="${PELLAVO_RUNTIME_DIR}")
add_dependencies(e2e_tests pellavo pellavo_data pellavo_ruffle_files)
pellavo_warnings(e2e_tests)

add_test(NAME e2e_tests COMMAND ${PELLAVO_XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:e2e_tests>)
# Alone, so the program and the web tests do not slow each other down.
set_tests_properties(e2e_tests PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS "e2e")

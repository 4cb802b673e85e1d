add_suite(orbit_tests SOURCES orbit_test.cpp LIBS demo_program platform_headless)
add_suite(greetings_tests SOURCES greetings_test.cpp LIBS demo_program platform_headless)

# The headless machine as tests and capture see it: the trace and the frames.
add_suite(machine_tests SOURCES trace_test.cpp frame_colour_test.cpp LIBS support platform_headless)

add_suite(trace_tests SOURCES trace_test.cpp LIBS support platform_headless)

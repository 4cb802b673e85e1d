add_suite(scene_b_tests SOURCES title_test.cpp starfield_test.cpp LIBS demo_program platform_headless)

add_suite(scene_a_tests SOURCES typewriter_test.cpp presents_test.cpp flash_text_test.cpp LIBS demo_program platform_headless)

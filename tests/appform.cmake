# The application form: its screen, editor and record with scripted keys,
# and one run of the program in a real terminal.
add_suite(appform_tests SOURCES appform_screen_test.cpp appform_form_test.cpp LIBS appform_form)
add_test(NAME appform_terminal COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/appform_terminal.sh $<TARGET_FILE:appform>)

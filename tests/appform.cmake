# The application form: its screen, editor and record with scripted keys,
# and one run of the program in a real terminal.
add_suite(appform_tests SOURCES appform_screen_test.cpp appform_form_test.cpp appform_keys_test.cpp
          appform_disk_test.cpp
          LIBS appform_terminal)
add_test(NAME appform_terminal COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/appform_terminal.sh $<TARGET_FILE:appform>)
add_test(NAME appform_form_boundary COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/appform_boundary.sh
         ${CMAKE_CXX_COMPILER} ${CMAKE_SOURCE_DIR} $<TARGET_OBJECTS:appform_form>
         COMMAND_EXPAND_LISTS)

add_suite(art_tests SOURCES art_test.cpp LIBS data_art)

# The music generator and the two modules it writes into build/data.
add_suite(music_tests SOURCES music_test.cpp LIBS data_music PkgConfig::XMP)
add_dependencies(music_tests data)

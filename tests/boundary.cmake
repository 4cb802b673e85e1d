# The platform boundary, as a scan of the programs' sources.
add_suite(boundary_tests SOURCES boundary_test.cpp)

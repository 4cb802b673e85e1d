# Both programs' whole runs against their step lists in running_orders/.
add_suite(running_order_tests SOURCES running_order_test.cpp running_order_reference.cpp
          LIBS demo_program endpart_program platform_headless PkgConfig::ZLIB)
add_dependencies(running_order_tests data)

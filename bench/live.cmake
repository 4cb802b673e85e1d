# What the live machine costs while a program waits: bench/live_cpu.sh runs
# live_wait under Xvfb and reports the share of one core it used.
add_executable(live_wait live_wait.cpp)
target_link_libraries(live_wait PRIVATE platform_live)
set_target_properties(live_wait PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

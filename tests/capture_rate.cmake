add_test(NAME capture_video_rate COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/capture_rate_test.sh
         $<TARGET_FILE:capture> ${CMAKE_BINARY_DIR}/data)

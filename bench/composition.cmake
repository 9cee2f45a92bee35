# showFrame on a 1920 x 1080 panel against decoding the same tiles alone.
taliro_bench(composition taliro_recording taliro_tool_encoding)
# Without a display: the test support's stand-in peers.
target_sources(composition_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fake_peers.cpp)
target_include_directories(composition_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# Loading a 1 GB recording headless: time against reading the file, and the anonymous memory it costs.
taliro_bench(load taliro_recording)
target_compile_definitions(load_bench PRIVATE TALIRO_PLAYER_PATH="$<TARGET_FILE:taliro-player>")
target_sources(load_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fake_peers.cpp)
target_include_directories(load_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

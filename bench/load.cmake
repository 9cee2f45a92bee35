# Loading a 1 GB recording of real JPEG tiles headless: time against reading the file like cat, the
# anonymous memory it costs, and what a trim leaves in the page cache.
taliro_bench(load taliro_lifecycle taliro_bench_fixtures)
target_compile_definitions(load_bench PRIVATE TALIRO_PLAYER_PATH="$<TARGET_FILE:taliro-player>")
target_sources(load_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fake_peers.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/page_cache.cpp)
target_include_directories(load_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# showFrame over screen recordings of 1920 x 1080 against decoding the same tiles alone, on one thread and
# with the default decoding workers.
taliro_bench(composition taliro_recording taliro_bench_fixtures)
# Without a display: the test support's stand-in peers.
target_sources(composition_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fake_peers.cpp)
target_include_directories(composition_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

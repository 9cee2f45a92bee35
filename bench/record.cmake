# The recorder on a 1920 x 1080 Xvfb: grab, diff and encode against their parts, and 1 against 4 threads.
taliro_bench(record taliro_tool_capture taliro_tool_encoding X11::X11)
target_sources(record_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/xvfb_session.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/painted_window.cpp)
target_include_directories(record_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# Desktop-like frame files for bench/pack_threads.sh and bench/record_idle.sh.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_LIBPNG REQUIRED IMPORTED_TARGET libpng)
add_executable(make_desktop_frames make_desktop_frames.cpp)
target_link_libraries(make_desktop_frames PRIVATE PkgConfig::BENCH_LIBPNG Threads::Threads)

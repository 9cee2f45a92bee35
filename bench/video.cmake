# Export to H.264 against libx264 alone, packing an H.264 screencast, and the change threshold's effect
# on the tiles stored, on the screen recording of the fixtures.
pkg_check_modules(BENCH_FFMPEG REQUIRED IMPORTED_TARGET libavcodec libswscale libavutil)
taliro_bench(video taliro_tool_export taliro_tool_pack taliro_bench_fixtures PkgConfig::BENCH_FFMPEG)
# The codec adapters' headers take the C99 constant macros.
target_compile_definitions(video_bench PRIVATE __STDC_CONSTANT_MACROS)

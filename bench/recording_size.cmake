# Recording size and PSNR against H.264 and VP9 (the ffmpeg command), and the cost of the tile format
# choice against JPEG-only encoding; run through bench/recording_size.sh.
add_executable(recording_size_bench recording_size/recording_size_bench.cpp recording_size/screen_sequence.cpp)
target_include_directories(recording_size_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(recording_size_bench PRIVATE taliro_tool_encoding)

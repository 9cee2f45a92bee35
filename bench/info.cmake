# `taliro info` over a 1 GB recording of real JPEG tiles against reading the same file like cat.
taliro_bench(info taliro_tool_info taliro_bench_fixtures)
target_compile_definitions(info_bench PRIVATE TALIRO_PLAYER_PATH="$<TARGET_FILE:taliro-player>")

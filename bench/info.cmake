# `taliro info` over a 1 GB recording against reading the same file, both from a warm page cache.
taliro_bench(info taliro_tool_info)
target_compile_definitions(info_bench PRIVATE TALIRO_PLAYER_PATH="$<TARGET_FILE:taliro-player>")

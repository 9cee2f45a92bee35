# Loading a 1 GB recording headless: time against reading the file, and the anonymous memory it costs.
taliro_bench(load taliro_recording)
target_compile_definitions(load_bench PRIVATE TALIRO_PLAYER_PATH="$<TARGET_FILE:taliro-player>")

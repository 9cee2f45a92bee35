# The viewer on a 1920 x 1080 recording at 10 fps with 10 changed tiles a frame: seeking against
# composing one frame of 100 tiles, opening against reading the file, index and resident memory, and
# playing at 16x; `taliro export` of one frame anywhere against composing one frame plus the index; how
# long a key waits for the viewer's answer while the index of an 11-minute desktop recording is built.
taliro_bench(view taliro_view taliro_tool_export taliro_recording_writer taliro_bench_fixtures)

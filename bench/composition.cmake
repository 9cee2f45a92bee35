# showFrame on a 1920 x 1080 panel against decoding the same tiles alone.
taliro_bench(composition taliro_recording taliro_tool_encoding)

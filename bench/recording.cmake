# Splitting a big section at its frame separator, against memcpy of the same bytes.
taliro_bench(recording taliro_core)

# Cutting a recording of real JPEG tiles at its separators, against a read-only pass over the same bytes.
taliro_bench(recording taliro_recording taliro_bench_fixtures)

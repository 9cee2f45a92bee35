# Playing on a private Xvfb: pixels and bytes the panel sends per frame against what changed, and the
# player's processor time in a small and a large window.
taliro_bench(screen taliro_lifecycle taliro_bench_fixtures taliro_test_support)

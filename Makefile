# Touchline: the two commands of the README are `make play` and `make test`.
# Each installs what is missing (scripts/install-deps), configures with the CMake presets and builds.

JOBS := $(shell nproc 2>/dev/null || echo 2)
# The screenshot tests draw in a window: without a display they run under a virtual one.
DISPLAY_RUN := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x720x24")
FORMAT_DIRS := src tests bench

.PHONY: all deps play test test-debug test-asan test-web bench format clean

all: play

deps:
	scripts/install-deps

# With a display the game opens its window; without one the program says so and the virtual user
# plays a quick match headless (the demo).
play: deps
	cmake --preset release
	cmake --build --preset release --parallel $(JOBS)
	build/release/touchline

test: deps
	$(MAKE) --no-print-directory test-debug
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-web

test-debug:
	cmake --preset debug
	cmake --build --preset debug --parallel $(JOBS)
	$(DISPLAY_RUN) ctest --preset debug --parallel $(JOBS)

# AddressSanitizer and UndefinedBehaviorSanitizer over the same tests.
test-asan:
	cmake --preset asan
	cmake --build --preset asan --parallel $(JOBS)
	$(DISPLAY_RUN) ctest --preset asan --parallel $(JOBS)

# The engine compiled with em++ and run under node.
test-web:
	scripts/web-smoke

# The targets are for one core: the benchmarks run pinned to the last one, away from whatever the
# system puts on the first.
BENCH_CORE := $(shell echo $$(( $(JOBS) - 1 )))

bench: deps
	cmake --preset release
	cmake --build --preset release --parallel $(JOBS)
	$(DISPLAY_RUN) taskset -c $(BENCH_CORE) build/release/touchline_bench

format:
	find $(FORMAT_DIRS) \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | xargs -0 -r clang-format -i

clean:
	rm -rf build

# Touchline: the two commands of the README are `make play` and `make test`.
# Each installs what is missing (scripts/install-deps), configures with the CMake presets and builds.

JOBS := $(shell nproc 2>/dev/null || echo 2)
# The screenshot tests draw in a window: without a display they run under a virtual one.
DISPLAY_RUN := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x720x24")
FORMAT_DIRS := src tests bench

.PHONY: all deps play test test-layers test-debug test-asan test-web web serve-web test-fuzz soak bench format clean

all: play

deps:
	scripts/install-deps

# With a display the game opens its window; without one the program says so and the virtual user
# plays a quick match headless (the demo).
play: deps
	cmake --preset release
	cmake --build --preset release --parallel $(JOBS)
	build/release/touchline

# One build of the tests, with the sanitizers: every case runs there, in shuffled shards (see
# test-asan). The plain debug build and its runs (a process per case, then all in one process) are
# `make test-debug`: the sanitized shards run every case too, in any order, and that second build
# was a third of the suite's time.
#
# The web and fuzz builds start at once, behind the rest at the lowest CPU priority
# (scripts/build-behind): they take the cores only where the sanitizer build and its tests leave one
# idle, and test-web and test-fuzz wait for them to end before they go on (scripts/build-preset).
test: deps
	$(MAKE) --no-print-directory test-layers
	@scripts/build-behind start web fuzz; trap 'scripts/build-behind stop' EXIT; trap 'exit 130' INT TERM; \
	  $(MAKE) --no-print-directory test-asan && $(MAKE) --no-print-directory test-web && \
	  $(MAKE) --no-print-directory test-fuzz

# The layers and the edges between the game's folders (scripts/check-layers), first: it takes a moment
# and names the include that breaks them. The build enforces the layers too, and ctest runs it again.
test-layers:
	scripts/check-layers

# ctest runs every test in a process of its own; the tests must also pass all in one process and in
# any order, so they run once more that way, shuffled. The seed changes from run to run and is
# printed: `make test-debug TEST_SEED=N` plays a failing order again. The three long whole-game
# runs (twenty quick matches, a whole cup, the same seed twice) and the cup killed at its store
# writes are left out of the shuffled run: they take most of its time, and each builds a fresh app
# (or starts processes) of its own anyway.
ifndef TEST_SEED
TEST_SEED := $(shell echo $$(( $$(date +%s) % 99999 + 1 )))
endif
LONG_GAMES := Autoplay.TwentySeeded*:Autoplay.AWholeCup*:Autoplay.TheSameSeed*:StoreKill.*

test-debug:
	cmake --preset debug
	cmake --build --preset debug --parallel $(JOBS)
	$(DISPLAY_RUN) ctest --preset debug --parallel $(JOBS)
	@echo "All the tests in one process, shuffled with seed $(TEST_SEED) (make test-debug TEST_SEED=$(TEST_SEED) repeats this order)"
	TOUCHLINE_TEST_BINARY_DIR=$(CURDIR)/build/debug $(DISPLAY_RUN) build/debug/touchline_tests \
	  --gtest_shuffle --gtest_random_seed=$(TEST_SEED) --gtest_filter='-$(LONG_GAMES)' --gtest_brief=1

# AddressSanitizer and UndefinedBehaviorSanitizer over the same tests, built at -O1 (they run
# several times quicker than at -O0). The program's and the scripts' tests run each in a process of its own; the gtest
# cases in eight shards (a sanitized process takes half a second to start), each one process with
# its cases shuffled, all with the seed printed here: `make test-asan TEST_SEED=N` plays the same
# orders again. ctest runs the shards and the program's tests side by side, the longest first.
test-asan:
	cmake --preset asan
	cmake --build --preset asan --parallel $(JOBS)
	@echo "The gtest cases in shards, each shuffled with seed $(TEST_SEED) (make test-asan TEST_SEED=$(TEST_SEED) repeats these orders)"
	GTEST_RANDOM_SEED=$(TEST_SEED) $(DISPLAY_RUN) ctest --preset asan --parallel $(JOBS)

# The engine compiled with em++ and run under node beside the native build; then the page built and
# tested in Debian's chromium (tests/web/*.test.mjs: node --test, puppeteer-core, all on 127.0.0.1).
test-web: web
	scripts/web-smoke
	@test -d tests/web/node_modules || npm ci --prefix tests/web --no-audit --no-fund
	node --test --test-concurrency=1 tests/web/

# The browser page, in build/web/ (index.html, the game's .js and .wasm, the font, the manifest and
# icons, and brotli and gzip copies of each).
web: deps
	scripts/build-preset web --parallel $(JOBS)

# Serves build/web on 127.0.0.1:8080; `make serve-web HOST=0.0.0.0` lets a phone on the same network
# open it (see the README).
HOST ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	node tests/web/server.mjs build/web $(PORT) $(HOST)

# ---- reliability: the fuzz targets and the soak -----------------------------------------------
# Both run in the fuzz preset's build (clang: libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer).
# `make test`: each fuzz target 20 s, side by side, and 24 random-touch quick matches in two
# processes of twelve (half a minute on two cores; each process judges its heap after its tenth). `make soak`: each target 5 minutes, then 200 quick matches and 20 cups of the
# virtual user shared out over the cores.
FUZZ_SECONDS ?= 20
SOAK_FUZZ_SECONDS ?= 300

test-fuzz: deps
	scripts/fuzz $(FUZZ_SECONDS)
	scripts/soak 24 0 2

soak: deps
	scripts/fuzz $(SOAK_FUZZ_SECONDS)
	scripts/soak 200 20 $(shell echo $$(( $(JOBS) > 8 ? 8 : $(JOBS) )))

# The targets are for one core: the benchmarks run pinned to the last one, away from whatever the
# system puts on the first.
BENCH_CORE := $(shell echo $$(( $(JOBS) - 1 )))
# Passed to the bench program: `make bench BENCH_ARGS='--benchmark_repetitions=10'` repeats every
# benchmark ten times (five by default), `--benchmark_filter=Headless` runs those alone.
BENCH_ARGS ?=

bench: deps
	cmake --preset release
	cmake --build --preset release --parallel $(JOBS)
	$(DISPLAY_RUN) taskset -c $(BENCH_CORE) build/release/touchline_bench $(BENCH_ARGS)
	$(MAKE) --no-print-directory web
	@test -d tests/web/node_modules || npm ci --prefix tests/web --no-audit --no-fund
	node tests/web/bench.mjs

format:
	find $(FORMAT_DIRS) \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | xargs -0 -r clang-format -i

clean:
	rm -rf build

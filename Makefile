# Wraps CMake: `make` builds the programs, `make test` builds and runs every test twice (a
# normal build and one under AddressSanitizer + UndefinedBehaviorSanitizer), `make demo` runs
# the generator on a demo board, `make bench` times the whole run against its I/O floor, `make fuzz SECONDS=N` runs
# every fuzz target for N seconds (clang and libFuzzer) and fails on any finding.

JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
SECONDS ?= 60
PROGRAMS := tly tlycfg tlyview mkboard

.PHONY: all test test-release test-asan demo bench fuzz clean

all: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target $(PROGRAMS)

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTLY_SANITIZE=ON

test: test-release test-asan

test-release: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)

test-asan: $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

demo: all
	tools/demo.sh $(RELEASE)

# The whole run against the durable floor on the build folder's disk and on a tmpfs, then the
# user pass alone.
BENCH_TMPFS ?= /dev/shm
bench: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target tly mkboard durable_floor whole_run_bench user_pass_bench
	$(RELEASE)/bench/whole_run_bench $(RELEASE)/generator/tly $(RELEASE)/bench/durable_floor \
	  $(RELEASE)/tools/mkboard $(RELEASE)/bench $(BENCH_TMPFS)
	$(RELEASE)/bench/user_pass_bench

$(FUZZ)/CMakeCache.txt:
	@command -v clang++ >/dev/null || { echo "make fuzz: clang++ is missing" \
	  "(Debian: apt-get install clang libclang-rt-14-dev)" >&2; exit 1; }
	CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTLY_FUZZ=ON

fuzz: $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	fuzz/run_fuzzers.sh $(FUZZ) $(SECONDS)

clean:
	rm -rf build

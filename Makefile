# Wraps CMake: `make` builds the programs, `make demo` runs the generator on a demo board,
# `make test` builds and runs every test twice (a normal build and one under AddressSanitizer +
# UndefinedBehaviorSanitizer), `make bench` times the whole run against its I/O floor, `make fuzz
# SECONDS=N` runs every fuzz target for N seconds (clang and libFuzzer) and fails on any finding,
# `make install` installs an optimised, stripped build (PREFIX, default /usr/local, and DESTDIR),
# `make package` builds the Debian package. Every target first installs the Debian packages it
# lacks.

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
RELEASE := build/release
ASAN := build/asan
DIST := build/dist
FUZZ := build/fuzz
SECONDS ?= 60
PROGRAMS := tly tlycfg tlyview mkboard
# More options for every configure, e.g. CMAKE_FLAGS=-DCMAKE_CXX_COMPILER=clang++
CMAKE_FLAGS ?=

# The Debian packages each purpose needs, in one place: a target installs what is missing
# first (tools/need-packages: apt-get as root, `sudo -n` where that works, otherwise the
# command to run). To need another package, add its name to the list of its purpose.
BUILD_PACKAGES := cmake g++ make pkg-config libncurses-dev nlohmann-json3-dev libsqlite3-dev gzip
TEST_PACKAGES := libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev groff-base man-db \
                 python3-jsonschema
# Tried once per build tree; a test that needs one of these skips, saying so, without it.
TEST_OPTIONAL_PACKAGES := chromium libpng-dev fonts-dejavu-core
PACKAGE_PACKAGES := dpkg-dev file binutils
FUZZ_PACKAGES := clang libclang-rt-14-dev
# What .ci/run checks the package and the formatting with.
CI_PACKAGES := lintian clang-format
NEED := tools/need-packages

# Configures a build folder. The Makefile CMake writes last is the sign of a finished
# configure; a configure that fails leaves no cache behind, so the next try starts clean.
define configure
	cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) || { rm -f $(1)/CMakeCache.txt $(1)/Makefile; exit 1; }
endef

.PHONY: all test test-release test-asan demo bench fuzz install dist package clean \
        packages-build packages-test packages-package packages-fuzz packages-ci

all: $(RELEASE)/Makefile | packages-build
	cmake --build $(RELEASE) -j $(JOBS) --target $(PROGRAMS)

$(RELEASE)/Makefile: | packages-build
	$(call configure,$(RELEASE),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

# The test targets configure every time: the folder may have been made by `make` without them.
test: test-release test-asan

test-release: packages-test
	$(call configure,$(RELEASE),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTLY_TESTS=ON)
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)

test-asan: packages-test
	$(call configure,$(ASAN),-DCMAKE_BUILD_TYPE=Debug -DTLY_SANITIZE=ON -DTLY_TESTS=ON)
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

demo: all
	tools/demo.sh $(RELEASE)

# The whole run against the durable floor on the build folder's disk and on a tmpfs, then the
# user pass alone.
BENCH_TMPFS ?= /dev/shm
bench: packages-test
	$(call configure,$(RELEASE),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTLY_TESTS=ON)
	cmake --build $(RELEASE) -j $(JOBS) --target tly mkboard durable_floor whole_run_bench user_pass_bench
	$(RELEASE)/bench/whole_run_bench $(RELEASE)/generator/tly $(RELEASE)/bench/durable_floor \
	  $(RELEASE)/tools/mkboard $(RELEASE)/bench $(BENCH_TMPFS)
	$(RELEASE)/bench/user_pass_bench

$(FUZZ)/Makefile: | packages-fuzz
	$(call configure,$(FUZZ),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTLY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++)

fuzz: $(FUZZ)/Makefile | packages-fuzz
	cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	fuzz/run_fuzzers.sh $(FUZZ) $(SECONDS)

# The installed build: optimised and hardened, stripped as it is installed.
dist: $(DIST)/Makefile | packages-build
	cmake --build $(DIST) -j $(JOBS)

$(DIST)/Makefile: | packages-build
	$(call configure,$(DIST),-DCMAKE_BUILD_TYPE=Release -DTLY_TESTS=OFF)

install: dist
	DESTDIR="$(DESTDIR)" cmake --install $(DIST) --prefix "$(PREFIX)" --strip

# build/tallyboard_VERSION_ARCH.deb
package: dist | packages-package
	cpack --config $(DIST)/CPackConfig.cmake -B $(DIST)/cpack
	cp $(DIST)/cpack/*.deb build/
	@ls build/*.deb

packages-build:
	@$(NEED) $(BUILD_PACKAGES)

packages-test: packages-build
	@$(NEED) $(TEST_PACKAGES)
	@$(NEED) --optional $(TEST_OPTIONAL_PACKAGES)

packages-package: packages-build
	@$(NEED) $(PACKAGE_PACKAGES)

packages-fuzz: packages-build
	@$(NEED) $(FUZZ_PACKAGES)

packages-ci: packages-package
	@$(NEED) $(CI_PACKAGES)

clean:
	rm -rf build

# Wraps CMake: `make` builds the programs, `make demo` runs the generator on a demo board,
# `make test` builds and runs every test twice (a normal build and one under AddressSanitizer +
# UndefinedBehaviorSanitizer), `make test-browser` does the same with the web page checked in
# headless Chromium, `make bench` times the whole run against its I/O and work floors, `make fuzz
# SECONDS=N` runs every fuzz target for N seconds (clang and libFuzzer) and fails on any finding,
# `make install` installs an optimised, stripped build (PREFIX, default /usr/local, and DESTDIR)
# and `make uninstall` removes it again, `make package` builds the Debian package. Every target
# first installs the Debian packages it lacks, all in one go (./bootstrap does the same where
# make itself is missing).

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
# command to run). To need another package, add its name to the list of its purpose. Each
# list is one line: ./bootstrap reads them too.
BUILD_PACKAGES := cmake g++ make pkg-config libncurses-dev nlohmann-json3-dev libsqlite3-dev gzip
TEST_PACKAGES := libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev groff-base man-db python3-jsonschema
# Only `make test-browser` installs these (about 670 MB more); without them the browser tests
# skip.
BROWSER_PACKAGES := chromium libpng-dev fonts-dejavu-core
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

.PHONY: all test test-release test-asan test-browser demo bench fuzz install uninstall dist \
        package clean packages-build packages-test packages-browser packages-package \
        packages-fuzz packages-ci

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

# The tests again with the browser installed, so that the web page is checked in it too.
test-browser: packages-browser
	$(MAKE) --no-print-directory test

demo: all
	tools/demo.sh $(RELEASE)

# The whole run against the durable floor on the build folder's disk and on a tmpfs, the run
# with a history against the run without, the user pass alone, then tlyview on the inputs that
# cost it most.
BENCH_TMPFS ?= /dev/shm
bench: packages-test
	$(call configure,$(RELEASE),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTLY_TESTS=ON)
	cmake --build $(RELEASE) -j $(JOBS) --target tly mkboard tlyview durable_floor whole_run_bench \
	  user_pass_bench history_bench viewer_bench
	$(RELEASE)/bench/whole_run_bench $(RELEASE)/generator/tly $(RELEASE)/bench/durable_floor \
	  $(RELEASE)/tools/mkboard $(RELEASE)/bench $(BENCH_TMPFS)
	$(RELEASE)/bench/history_bench $(RELEASE)/generator/tly $(RELEASE)/tools/mkboard $(RELEASE)/bench \
	  $(BENCH_TMPFS)
	$(RELEASE)/bench/user_pass_bench
	$(RELEASE)/bench/viewer_bench $(RELEASE)/viewer/tlyview $(RELEASE)/bench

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

# Where the files go must be writable, and the packages there, before a minute of building.
INSTALL_FOLDERS := $(addprefix $(DESTDIR)$(PREFIX)/,bin share/man/man1 share/doc \
                     share/bash-completion/completions)
install:
	@tools/can-write "make install" $(INSTALL_FOLDERS)
	@$(NEED) $(BUILD_PACKAGES)
	@$(MAKE) --no-print-directory dist
	DESTDIR="$(DESTDIR)" cmake --install $(DIST) --prefix "$(PREFIX)" --strip

uninstall:
	@tools/can-write "make uninstall" $(INSTALL_FOLDERS)
	@$(NEED) $(BUILD_PACKAGES)
	@$(MAKE) --no-print-directory dist
	@DESTDIR="$(DESTDIR)" tools/uninstall $(DIST) "$(PREFIX)"

# build/tallyboard_VERSION_ARCH.deb
package: packages-package
	@mkdir -p build && tools/can-write "make package" build
	@$(MAKE) --no-print-directory dist
	cpack --config $(DIST)/CPackConfig.cmake -B $(DIST)/cpack
	cp $(DIST)/cpack/*.deb build/
	@ls build/*.deb

# One call each, with every list the target needs, so that all that is missing is named at once.
packages-build:
	@$(NEED) $(BUILD_PACKAGES)

packages-test:
	@$(NEED) $(BUILD_PACKAGES) $(TEST_PACKAGES)

packages-browser:
	@$(NEED) $(BUILD_PACKAGES) $(TEST_PACKAGES) $(BROWSER_PACKAGES)

packages-package:
	@$(NEED) $(BUILD_PACKAGES) $(PACKAGE_PACKAGES)

packages-fuzz:
	@$(NEED) $(BUILD_PACKAGES) $(FUZZ_PACKAGES)

packages-ci:
	@$(NEED) $(BUILD_PACKAGES) $(PACKAGE_PACKAGES) $(CI_PACKAGES)

clean:
	rm -rf build

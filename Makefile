# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands: `make run` runs the suite, `make test` passes the tests. Both install the
# Debian packages they need when they can.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

FUZZ_SECONDS ?= 20

.PHONY: run test build install package package-check deps-package deps-run deps-test deps-fuzz \
        deps-lint deps-web bench asan fuzz lint web web-test web-bench clean

run: deps-run build
	./$(BUILD)/app/zorvan $(ARGS)

# Each test runs once: a test that fails fails the run. Then the skipped tests are listed
# with their reasons; under CI=true a skipped test fails the run (scripts/check-skips.sh).
test: deps-test
	cmake -S . -B $(BUILD) -DZORVAN_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	  --output-junit test-results.xml
	scripts/check-skips.sh $(BUILD)/test-results.xml

build:
	cmake -S . -B $(BUILD) -DZORVAN_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zorvan

# The suite installed under PREFIX (or staged under DESTDIR/PREFIX): the binary, its menu entry
# and icon, its manual pages, its French words, the book and the guide.
install: deps-run
	cmake -S . -B $(BUILD) -DZORVAN_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zorvan zorvan_catalogues zorvan_book
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)

# The Debian package in $(BUILD)/package/ (zorvan_*.deb), checked by lintian.
package: deps-package
	JOBS=$(JOBS) scripts/package.sh build $(BUILD)/package

# As root: the package installed with dpkg, run from an empty folder with a new home, removed.
package-check: package
	scripts/package.sh check $(BUILD)/package

deps-package:
	@scripts/install-deps.sh package

deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

deps-fuzz:
	@scripts/install-deps.sh fuzz

deps-lint:
	@scripts/install-deps.sh lint

deps-web:
	@scripts/install-deps.sh web

asan: deps-test
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS) --output-junit test-results.xml
	scripts/check-skips.sh build-asan/test-results.xml

# The benchmarks, each figure against its floor measured in the same run (docs/performance.md).
bench: deps-test
	JOBS=$(JOBS) scripts/run-benchmarks.sh $(BUILD)

# Each fuzz target for FUZZ_SECONDS, from its kept inputs (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer).
fuzz: deps-fuzz
	JOBS=$(JOBS) scripts/run-fuzzers.sh $(FUZZ_SECONDS)

# The format, the warnings (as errors) and clang-tidy's checks; every change passes it.
lint: deps-lint
	JOBS=$(JOBS) scripts/lint.sh $(BUILD)

# The suite as a web page: build-web/site/ (emscripten), to put on any static file server.
web: deps-web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

# The page in Debian's headless Chromium against the headless console (which it builds): the
# whole road, typed words, access (keyboard, screen reader, touch, layout, CSP), offline use,
# two tabs and taking a reading away.
WEB_TESTS ?= page_test page_typing_test page_access_test page_touch_test page_offline_test \
            page_tabs_test
web-test: web
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zorvan
	status=0; for test in $(WEB_TESTS); do \
	  node tests/web/$$test.mjs --site=build-web/site --zorvan=$(BUILD)/app/zorvan || status=1; \
	done; exit $$status

# The page's start and its waiting, against a minimal page (docs/performance.md).
web-bench: web
	node bench/web/page_bench.mjs --site=build-web/site

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-web

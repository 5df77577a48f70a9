# Thin wrappers around CMake. `make play` builds and starts the game in the
# ready folder build/play/; `make test` builds and runs every test.
# PRESET, ASAN_PRESET and FUZZ_PRESET name the CMake presets the builds and
# tests use; CI passes its own (ci-release, ci-asan, ci-fuzz), which treat
# warnings as errors. `make web` builds the browser edition (WEB_PRESET, web
# unless set: into build-web/site/), `make serve` serves it on this machine
# (PORT, 8000 unless set) and `make test-web` tests it in Chromium.
JOBS ?= $(shell nproc)
PRESET ?= release
ASAN_PRESET ?= asan
FUZZ_PRESET ?= fuzz
WEB_PRESET ?= web
PORT ?= 8000
# Labels (a regular expression) that the sanitizer tests leave out; CI sets it.
ASAN_EXCLUDE ?=

.PHONY: deps build build-asan build-fuzz play edit test test-campaign test-asan fuzz clean web serve test-web

deps:
	@tools/install_deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

build-asan: deps
	cmake --preset $(ASAN_PRESET)
	cmake --build --preset $(ASAN_PRESET) -j $(JOBS)

build-fuzz: deps
	cmake --preset $(FUZZ_PRESET)
	cmake --build --preset $(FUZZ_PRESET) -j $(JOBS)

# The ready folder is the release build's.
play edit: override PRESET = release

play: build
	cd build/play && ./tumbix

edit: build
	cd build/play && ./tileforg

# Every test but the campaign's wide searches, which take about half an hour
# of one core: they judge the shipped racks, not the code, and have their own
# target, which CI runs too.
test: build
	ctest --preset $(PRESET) -j $(JOBS) -LE campaign

test-campaign: build
	ctest --preset $(PRESET) -j $(JOBS) -L campaign

test-asan: build-asan
	ctest --preset $(ASAN_PRESET) -j $(JOBS) $(if $(ASAN_EXCLUDE),-LE '$(ASAN_EXCLUDE)')

# Every file reader under libFuzzer for a bounded time, all targets at once.
fuzz: build-fuzz
	ctest --preset $(FUZZ_PRESET)

web:
	@tools/install_deps.sh web
	cmake --preset $(WEB_PRESET)
	cmake --build --preset $(WEB_PRESET) -j $(JOBS)

serve: web
	node web/serve.mjs build-web/site $(PORT)

test-web: web
	cd tests/web && npm ci --no-audit --no-fund
	ctest --preset $(WEB_PRESET)

clean:
	rm -rf build build-debug build-asan build-fuzz build-ci-* build-web

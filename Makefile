# Thin wrappers around CMake. `make play` builds and starts the game in the
# ready folder build/play/; `make test` builds and runs every test. `make web`
# builds the browser edition into build-web/site/, `make serve` serves it on
# this machine (PORT, 8000 unless set), `make test-web` tests it in Chromium.
JOBS ?= $(shell nproc)
PORT ?= 8000

.PHONY: deps build play edit test test-asan fuzz clean web serve test-web

deps:
	@tools/install_deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	cd build/play && ./tumbix

edit: build
	cd build/play && ./tileforg

test: build
	ctest --preset release

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

web:
	@tools/install_deps.sh web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

serve: web
	node web/serve.mjs build-web/site $(PORT)

test-web: web
	cd tests/web && npm ci --no-audit --no-fund
	ctest --preset web

clean:
	rm -rf build build-debug build-asan build-fuzz build-web

# Thin wrappers around CMake. `make play` builds and starts the game in the
# ready folder build/play/; `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps build play edit test test-asan fuzz clean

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

clean:
	rm -rf build build-debug build-asan build-fuzz

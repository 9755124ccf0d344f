# Thin wrapper over CMake presets. `make play` and `make test` install what is missing first.
JOBS ?= $(shell nproc)
BUILD := build/default
ASAN_BUILD := build/asan

.PHONY: deps build play test test-asan bench format format-check screenshots win-rates \
	measure-startup clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./$(BUILD)/mergeline $(ARGS)

test: build
	@ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: build
	./$(BUILD)/mergeline_bench $(ARGS)

screenshots: build
	@./scripts/screenshots.sh $(ARGS)

win-rates: build
	./$(BUILD)/bot_win_rates --jobs $(JOBS) --runs 20 --out docs/bot-win-rates.md $(ARGS)

measure-startup: build
	@./scripts/measure-startup.sh $(ARGS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build

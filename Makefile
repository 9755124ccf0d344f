# Thin wrapper over CMake presets. `make play` and `make test` install what is missing first,
# and each target builds only what it runs.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
BUILD := build/default
ASAN_BUILD := build/asan
FUZZ_BUILD := build/fuzz

.PHONY: deps configure build play test test-asan test-tsan clang bench profile fuzz format format-check \
	layering screenshots win-rates measure-startup ci clean

deps:
	@./scripts/install-deps.sh

# A preset's folder made by an older generator is started afresh (CMake refuses to switch).
define configure_preset
	@if [ -f build/$(1)/CMakeCache.txt ] && \
		! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build/$(1)/CMakeCache.txt; then \
		rm -rf build/$(1); fi
	@cmake --preset $(1) >/dev/null
endef

configure: deps
	$(call configure_preset,default)

# Everything of the default configuration: game, tests, benchmarks, tools.
build: configure
	@cmake --build --preset default -j $(JOBS)

play: configure
	@cmake --build --preset default -j $(JOBS) --target mergeline
	./$(BUILD)/mergeline $(ARGS)

# A test that fails is run once more before the run fails: three timing-sensitive tests have
# failed once each on a loaded machine (see the closing note); the log still names them.
test: configure
	@cmake --build --preset default -j $(JOBS) --target suite
	@ctest --preset default -j $(JOBS) --repeat until-pass:2

test-asan: deps
	$(call configure_preset,asan)
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS) --repeat until-pass:2

# The code that crosses threads (ad networks, blocks, dispatchers) under ThreadSanitizer.
test-tsan: deps
	$(call configure_preset,tsan)
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS) --repeat until-pass:2

# A compile check of every target with clang.
clang: deps
	$(call configure_preset,clang)
	@cmake --build --preset clang -j $(JOBS)

bench: configure
	@cmake --build --preset default -j $(JOBS) --target mergeline_bench
	./$(BUILD)/mergeline_bench $(ARGS)

profile: configure
	@cmake --build --preset default -j $(JOBS) --target mergeline
	@./bench/profile.sh $(ARGS)

# Each fuzzer for FUZZ_SECONDS, JOBS of them at a time, seeded from tests/fuzz/corpus/<name>/;
# what they find beyond the seeds is kept in build/fuzz/corpus/<name>/, crashes as
# build/fuzz/<name>-crash-*.
FUZZERS := $(patsubst tests/fuzz/fuzz_%.cpp,%,$(wildcard tests/fuzz/fuzz_*.cpp))

ifeq ($(FUZZERS),)
fuzz:
	@echo "fuzz: no fuzz targets in tests/fuzz/"
else
fuzz: deps
	$(call configure_preset,fuzz)
	@cmake --build --preset fuzz -j $(JOBS)
	@$(MAKE) --no-print-directory -j $(JOBS) $(addprefix fuzz-run-,$(FUZZERS))
endif

fuzz-run-%:
	@mkdir -p $(FUZZ_BUILD)/corpus/$* tests/fuzz/corpus/$*
	@echo "fuzz: $* for $(FUZZ_SECONDS) s"
	@$(FUZZ_BUILD)/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		-artifact_prefix=$(FUZZ_BUILD)/$*- \
		$(FUZZ_BUILD)/corpus/$* tests/fuzz/corpus/$* >$(FUZZ_BUILD)/$*.log 2>&1 \
		|| { tail -n 40 $(FUZZ_BUILD)/$*.log; echo "fuzz: $* failed (log: $(FUZZ_BUILD)/$*.log)"; exit 1; }
	@echo "fuzz: $* $$(grep -o 'number_of_executed_units: [0-9]*' $(FUZZ_BUILD)/$*.log | grep -o '[0-9]*$$') runs, no crash"

screenshots: configure
	@cmake --build --preset default -j $(JOBS) --target mergeline
	@./scripts/screenshots.sh $(ARGS)

win-rates: configure
	@cmake --build --preset default -j $(JOBS) --target bot_win_rates
	./$(BUILD)/bot_win_rates --jobs $(JOBS) --runs 20 --out docs/bot-win-rates.md $(ARGS)

measure-startup: configure
	@cmake --build --preset default -j $(JOBS) --target mergeline
	@./scripts/measure-startup.sh $(ARGS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

layering:
	@./scripts/check-layering.sh

ci:
	@./.ci/run

clean:
	rm -rf build

# The browser build (scripts/web): build/web holds the page; web-serve serves it with the
# headers its threads need; test-web plays it in headless Chromium (not part of `make test`).
.PHONY: web web-serve test-web web-screenshots
WEB_PORT ?= 8080

web:
	@./scripts/install-deps.sh --web
	@JOBS=$(JOBS) ./scripts/web/build.sh

web-serve: web
	@python3 scripts/web/serve.py --port $(WEB_PORT) --dir build/web

test-web: web
	@cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund; }
	@node tests/web/web_test.mjs

# The start screen and a level as the browser shows them (taken by the browser test into
# build/web-screenshots; `make screenshots` copies them beside the desktop's).
web-screenshots: test-web
	@ls build/web-screenshots/web_*.png

# The README's two commands are `make run` and `make test`; the rest serve CI.
# Each target first installs the Debian packages it needs that are missing.
.PHONY: run test build asan tsan bench memcheck fuzz lint format-check clean

FUZZ_SECONDS ?= 60
# CI sets VELMORA_WERROR=ON in the environment: warnings fail its builds.
VELMORA_WERROR ?= OFF
JOBS := $(shell nproc)
CXX_SOURCES = find $(wildcard app platform tests bench fuzz) \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z

define configure
	cmake --preset $(1) -DVELMORA_WERROR=$(VELMORA_WERROR) >/dev/null
endef

run:
	tools/deps.sh build
	$(call configure,default)
	cmake --build --preset default --target velmora
	./build/default/velmora scenarios/demo.events

build:
	tools/deps.sh build
	$(call configure,default)
	cmake --build --preset default

test: build
	ctest --preset default -j $(JOBS)

asan tsan:
	tools/deps.sh build
	$(call configure,$@)
	cmake --build --preset $@
	ctest --preset $@ -j $(JOBS)

# Pairs are interleaved at random across repetitions so that a drift of the
# machine falls on both sides of a ratio alike.
BENCH_FLAGS = --benchmark_repetitions=20 --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
              --benchmark_report_aggregates_only=true

bench:
	tools/deps.sh ci
	$(call configure,release)
	cmake --build --preset release
	./build/release/bench/velmora_bench $(BENCH_FLAGS) --benchmark_out=build/release/bench.json --benchmark_out_format=json
	python3 bench/ratios.py build/release/bench.json

memcheck: build
	tools/deps.sh ci
	tools/memcheck.sh

fuzz:
	tools/deps.sh ci
	$(call configure,fuzz)
	cmake --build --preset fuzz --target velmora_device_script_fuzzer
	tools/fuzz.sh $(FUZZ_SECONDS)

lint:
	tools/deps.sh ci
	$(call configure,default)
	tools/lint.sh

format-check:
	tools/deps.sh ci
	$(CXX_SOURCES) | xargs -0 clang-format-14 --dry-run --Werror

clean:
	rm -rf build

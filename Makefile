# The README's two commands are `make run` and `make test`; the rest serve CI.
.PHONY: run test build asan tsan bench memcheck fuzz lint format-check clean

FUZZ_SECONDS ?= 60
CXX_SOURCES = find $(wildcard app platform tests bench fuzz) \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z

run: build
	./build/default/velmora scenarios/demo.events

build:
	cmake --preset default
	cmake --build --preset default

test: build
	ctest --preset default -j

asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j

tsan:
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan -j

# Pairs are interleaved at random across repetitions so that a drift of the
# machine falls on both sides of a ratio alike.
BENCH_FLAGS = --benchmark_repetitions=20 --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
              --benchmark_report_aggregates_only=true

bench:
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/velmora_bench $(BENCH_FLAGS) --benchmark_out=build/release/bench.json --benchmark_out_format=json
	python3 bench/ratios.py build/release/bench.json

memcheck: build
	tools/memcheck.sh

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz --target velmora_device_script_fuzzer
	tools/fuzz.sh $(FUZZ_SECONDS)

lint:
	cmake --preset default
	tools/lint.sh

format-check:
	$(CXX_SOURCES) | xargs -0 clang-format-14 --dry-run --Werror

clean:
	rm -rf build

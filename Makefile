# The README's two commands are `make run` and `make test`; the rest serve CI.
.PHONY: run test build asan tsan clean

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

clean:
	rm -rf build

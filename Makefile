# Front door of the build; CMake does the work.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= 2

.PHONY: deps configure build run test bench fuzz package clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/host/talvera

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	bash scripts/bench.sh $(BUILD)

# The Debian package, from a release build without the test suites. -O2 rather than CMake's -O3:
# at -O3 g++ 12 inlines `"text" + std::string(...)` (operator+(const char*, string&&), which inserts
# at the front through basic_string::_M_replace) and reports a false -Wrestrict overlap in the
# memcpy it ends in (GCC bug 105651; it fires in host/src/assets/security_policy.cpp), which
# -Werror turns into a failure. At -O2 the warning does not appear.
package: deps
	cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTALVERA_TESTS=OFF
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB

fuzz: deps
	bash scripts/fuzz.sh

clean:
	rm -rf $(BUILD) build-fuzz build-package page/dist

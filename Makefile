# The front door. CMake and Ninja do the work; see CMakePresets.json.
SOURCES = $(shell find src tools tests bench -name '*.cpp' -o -name '*.h' 2>/dev/null)

.PHONY: all run test bench sanitize soak format check-format packages clean

all: build/build.ninja
	cmake --build --preset release

# Starts the game with its window; packages first, since a fresh machine has none of them.
run: packages all
	build/veilskin

# The tests need no display and no sound card.
HEADLESS = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

test: build/build.ninja
	cmake --build --preset release --target all tests
	@mkdir -p build/tmp
	$(HEADLESS) ctest --preset release

# Speed is shown by benchmarks, run by hand on a quiet machine.
# The table of the game's figures against its targets comes last; BUILD=8 also times a clean build
# on eight jobs.
bench: build/build.ninja
	cmake --build --preset release --target benchmarks
	@for program in build/*_bench; do $$program; done
	$(HEADLESS) build/measure $(if $(BUILD),--build $(BUILD))

# The sanitized builds play with the assets that the optimised build baked.
sanitize: all
	cmake --preset asan
	cmake --build --preset asan --target all tests
	@mkdir -p build/tmp
	$(HEADLESS) ctest --preset asan

# Many matches of seeded random touches under the sanitizers: make soak MATCHES=20 SEED=7.
# SLOW=MS plays them as on a slow device, each read of the real clock moving it on by MS ms.
MATCHES ?= 200
SEED ?= 1
soak: all
	cmake --preset asan
	cmake --build --preset asan --target soak
	$(HEADLESS) build/asan/soak --matches $(MATCHES) --seed $(SEED) $(if $(SLOW),--slow-clock $(SLOW))

format: packages
	@clang-format -i $(SOURCES)

check-format: packages
	@clang-format --dry-run --Werror $(SOURCES)

packages:
	@scripts/install-packages

build/build.ninja: | packages
	cmake --preset release

clean:
	rm -rf build

#!/usr/bin/env bash
# Installs the Debian packages that GROUP needs and that are missing, and
# nothing else; silent when nothing is missing.
#   build   what `make run` and `make test` need (and the sanitizer builds)
#   ci      everything .ci/run uses: the build, benchmarks, valgrind, the
#           fuzzer, clang-tidy and clang-format
# As root it installs with apt-get; otherwise through sudo when there is one;
# otherwise it prints the command to run and fails.
set -euo pipefail

build=(cmake ninja-build g++ libgtest-dev libgmock-dev nlohmann-json3-dev)
ci=("${build[@]}" make libbenchmark-dev python3 valgrind clang libclang-rt-14-dev clang-tidy-14 clang-format-14)

case ${1:-} in
build) wanted=("${build[@]}") ;;
ci) wanted=("${ci[@]}") ;;
*) echo "usage: $0 build|ci" >&2; exit 2 ;;
esac

installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
    grep -qx "$package installed" <<<"$installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) == 0 ]]; then
    run=()
elif command -v sudo >/dev/null; then
    run=(sudo)
else
    echo "deps: missing Debian packages: ${missing[*]}" >&2
    echo "deps: run as root: apt-get update && ${install[*]}" >&2
    exit 1
fi
echo "deps: installing ${missing[*]}" >&2
"${run[@]}" apt-get update -qq </dev/null
"${run[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -qq </dev/null

#!/usr/bin/env bash
# Runs tools/deps.sh (the script named by the first argument) against
# stand-ins for dpkg-query, apt-get, sudo and id that are alone on PATH, so
# that no case depends on what this machine has installed or who runs it.
# Each case states which packages dpkg knows in which state, and checks what
# the script asked to run, what it printed and how it exited.
set -euo pipefail

deps=$1
grep=$(command -v grep)
env=$(command -v env)
bash=$(command -v bash)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Stand-ins shared by every case; each case gets its own bin folder of links.
mkdir "$scratch/stand-ins"
cat >"$scratch/stand-ins/dpkg-query" <<'EOF'
#!/bin/sh
# Answers from $DEPS_STATES, one "package state" a line, as dpkg-query -W does.
if [ "$1" != -W ] || [ "$2" != '-f=${Package} ${db:Status-Status}\n' ]; then
    echo "dpkg-query stand-in: unexpected arguments: $*" >&2
    exit 3
fi
shift 2
status=0
for package; do
    found=
    while read -r name state; do
        if [ "$name" = "$package" ]; then
            echo "$name $state"
            found=yes
        fi
    done <"$DEPS_STATES"
    if [ -z "$found" ]; then
        echo "dpkg-query: no packages found matching $package" >&2
        status=1
    fi
done
exit $status
EOF
cat >"$scratch/stand-ins/apt-get" <<'EOF'
#!/bin/sh
echo "${DEPS_SUDO:+sudo }${DEBIAN_FRONTEND:+DEBIAN_FRONTEND=$DEBIAN_FRONTEND }apt-get $*" >>"$DEPS_LOG"
[ "$1 $DEPS_APT_FAILS" != "update yes" ]
EOF
cat >"$scratch/stand-ins/sudo" <<'EOF'
#!/bin/sh
DEPS_SUDO=yes exec "$@"
EOF
cat >"$scratch/stand-ins/id" <<'EOF'
#!/bin/sh
[ "$1" = -u ] && echo "$DEPS_UID"
EOF
chmod +x "$scratch/stand-ins/"*

build='cmake ninja-build g++ libgtest-dev libgmock-dev nlohmann-json3-dev'
ci="$build make libbenchmark-dev python3 valgrind clang libclang-rt-14-dev clang-tidy-14 clang-format-14"
installed() {
    local package
    for package in $1; do echo "$package installed"; done
}

failures=0
# check NAME GROUP UID SUDO(yes|no) APT_FAILS(yes|no) STATES STATUS LOG STDERR
check() {
    local name=$1 group=$2 uid=$3 sudo=$4 aptFails=$5 states=$6 status=$7 log=$8 err=$9
    local dir="$scratch/$name"
    mkdir -p "$dir/bin"
    ln -s "$scratch/stand-ins/dpkg-query" "$scratch/stand-ins/apt-get" "$scratch/stand-ins/id" \
        "$grep" "$env" "$dir/bin/"
    [ "$sudo" = no ] || ln -s "$scratch/stand-ins/sudo" "$dir/bin/"
    printf '%s\n' "$states" >"$dir/states"
    : >"$dir/log"

    local got=0
    "$env" -i DEPS_STATES="$dir/states" DEPS_LOG="$dir/log" DEPS_UID="$uid" DEPS_APT_FAILS="$aptFails" \
        PATH="$dir/bin" "$bash" "$deps" ${group:+"$group"} >"$dir/out" 2>"$dir/err" </dev/null || got=$?

    local wrong=()
    [ "$got" = "$status" ] || wrong+=("status $got, expected $status")
    [ ! -s "$dir/out" ] || wrong+=("standard output: $(cat "$dir/out")")
    [ "$(cat "$dir/log")" = "$log" ] || wrong+=("ran:"$'\n'"$(cat "$dir/log")"$'\n'"expected:"$'\n'"$log")
    [ "$(cat "$dir/err")" = "$err" ] || wrong+=("standard error:"$'\n'"$(cat "$dir/err")"$'\n'"expected:"$'\n'"$err")
    if ((${#wrong[@]})); then
        failures=$((failures + 1))
        printf 'FAIL %s\n' "$name"
        printf '  %s\n' "${wrong[@]}"
    else
        printf 'ok   %s\n' "$name"
    fi
}

update='apt-get update -qq'
install='DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends'

# Nothing installed: the whole list of each group, in its order.
check build-from-nothing build 0 no no '' 0 "$update"$'\n'"$install $build -qq" "deps: installing $build"
check ci-from-nothing ci 0 no no '' 0 "$update"$'\n'"$install $ci -qq" "deps: installing $ci"
check all-installed ci 0 no no "$(installed "$ci")" 0 '' ''
# Only a package's own line in the state "installed" counts: not a longer
# name that ends in it, nor another state.
check make-beside-cmake ci 0 no no "$(installed "${ci/ make / }")" 0 \
    "$update"$'\n'"$install make -qq" "deps: installing make"
check removed-or-half-installed build 0 no no \
    "$(installed "cmake ninja-build libgmock-dev nlohmann-json3-dev")"$'\n'"g++ config-files"$'\n'"libgtest-dev half-installed" \
    0 "$update"$'\n'"$install g++ libgtest-dev -qq" "deps: installing g++ libgtest-dev"
# Who runs it decides how it installs.
check through-sudo build 1000 yes no "$(installed "${build/cmake /}")" 0 \
    "sudo $update"$'\n'"sudo $install cmake -qq" "deps: installing cmake"
check root-beside-sudo build 0 yes no "$(installed "${build/cmake /}")" 0 \
    "$update"$'\n'"$install cmake -qq" "deps: installing cmake"
check neither-root-nor-sudo build 1000 no no "$(installed "${build/cmake /}")" 1 '' \
    "deps: missing Debian packages: cmake"$'\n'"deps: run as root: apt-get update && apt-get install -y --no-install-recommends cmake"
check failed-update build 0 no yes '' 1 "$update" "deps: installing $build"
check no-group '' 0 no no '' 2 '' "usage: $deps build|ci"
check unknown-group test 0 no no '' 2 '' "usage: $deps build|ci"

((failures == 0))

#!/usr/bin/env bash
# Installs what the build needs, builds, and then runs the program or the tests.
#   ./setup.sh           install, build what the main window needs and start korvel
#   ./setup.sh test      install, build everything (the tests and benchmarks too) and run every test
#   ./setup.sh sanitize  install, build with AddressSanitizer and UndefinedBehaviorSanitizer into
#                        build-sanitize/ and run every test there
# JOBS=<n> limits the build and the tests to n jobs at a time (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: [JOBS=<n>] $0 [run|test|sanitize]" >&2; exit 2; }
command=${1:-run}
case "$command" in run|test|sanitize) ;; *) usage ;; esac
jobs=${JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS must be a positive whole number, not '$jobs'" >&2; exit 2; }

# libxkbcommon-dev only keeps Qt's CMake files from reporting "Could NOT find XKB"; libxcb1-dev
# lets the windows name their type to the window manager. The end-to-end test plays the program
# on an Xvfb screen with xdotool, takes its screenshots with xwd, and draws its text in the
# Liberation fonts, whose folders fontconfig's fc-list finds; the window manager test shows the
# dialogs under openbox. The format check calls clang-format-14 by name: another version lays
# the same code out differently. A test compiles user locales (German, Turkish) from the
# definitions that locales holds. The layer and format checks read the files that git tracks.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libxml2-dev zlib1g-dev libgif-dev
          libgtest-dev libgmock-dev libbenchmark-dev libxkbcommon-dev libxcb1-dev fonts-liberation2
          fontconfig xvfb xdotool x11-apps openbox clang-format-14 locales git)

install_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # Debian's installer leaves sudo out when root has a password, and most users that
        # have sudo may not use it: then root installs them. sudo is used when it runs without
        # a password, or asks for one at a terminal and takes it. A fresh system's apt knows no
        # package before its first update.
        if ! command -v sudo >/dev/null || ! { sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; }; }; then
            printf '%s\n' "Packages that the build needs are missing, and sudo cannot install them for you. As root, run" \
                "    apt-get update && apt-get install ${missing[*]}" "and then $0 ${command} again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    # sudo starts apt-get in an environment of its own, so the setting goes through env.
    local apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
    "${apt_get[@]}" update -q
    "${apt_get[@]}" install -y -q "${missing[@]}"
}

# build <folder> [cmake options...]: the targets named in the array targets, everything
# when it is empty.
targets=()
build() {
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}"
    cmake --build "$1" --parallel "$jobs" ${targets[@]+--target "${targets[@]}"}
}

install_packages
case "$command" in
    # The main window needs both programs and the module files that xkdc packs for the seven
    # built-in modules; the tests and benchmarks cost more than twice as much to build, so
    # they wait for the test command.
    run)      targets=(korvel xkdc standin_modules)
              build build
              exec build/bin/korvel "${@:2}" ;;
    test)     build build
              ctest --test-dir build --output-on-failure --parallel "$jobs" ;;
    sanitize) build build-sanitize -DKORVEL_SANITIZE=ON
              ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" ;;
esac

# Shared by the scripts: installs the Debian packages that are missing (and only
# then calls apt-get) and configures and builds a CMake tree.

# ensure_packages PACKAGE...: installs those of the packages that are not installed yet.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || {
            echo "These packages are missing and installing them needs root: ${missing[*]}"
            exit 1
        }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The packages that building and running the game needs (gzip compresses its manual pages; the
# simulator and the shot files read and write JSON with nlohmann-json; Xlib names the window; OpenAL
# Soft plays the sounds).
BUILD_PACKAGES=(cmake make g++ pkg-config gzip libglut-dev libglu1-mesa-dev libx11-dev libgl1-mesa-dri nlohmann-json3-dev
    libopenal-dev)
# What the tests and the benchmarks need on top (the CMake option BRELLIX_TESTS, on by default).
TEST_BUILD_PACKAGES=(libgtest-dev libbenchmark-dev)
# The bitmap reader's fuzzer: clang with libFuzzer.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Running the real game under a private X server and looking at it (tests/e2e, scripts/screenshot):
# timeout comes with coreutils.
E2E_PACKAGES=(coreutils xvfb xdotool imagemagick)

# tree_path DIR: DIR itself when absolute, otherwise DIR under the project.
tree_path() {
    case $1 in
    /*) echo "$1" ;;
    *) echo "$PROJECT_ROOT/$1" ;;
    esac
}

# configure_tree DIR [CMAKE OPTIONS...]: configures DIR (the project's build/, say).
configure_tree() {
    local dir
    dir=$(tree_path "$1")
    shift
    cmake -S "$PROJECT_ROOT" -B "$dir" "$@" >/dev/null
}

# build_tree DIR [CMAKE OPTIONS...]: configures DIR and builds everything in it.
build_tree() {
    configure_tree "$@"
    cmake --build "$(tree_path "$1")" -j "$(nproc)"
}

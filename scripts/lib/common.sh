# Shared by scripts/play and scripts/test: installs the Debian packages that are missing (and only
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

# The packages that building the game needs.
BUILD_PACKAGES=(cmake make g++ pkg-config libglut-dev libglu1-mesa-dev libgl1-mesa-dri libgtest-dev libbenchmark-dev)

# build_tree DIR [CMAKE OPTIONS...]: configures DIR (once) and builds everything in it.
build_tree() {
    local dir=$1
    shift
    cmake -S "$PROJECT_ROOT" -B "$PROJECT_ROOT/$dir" "$@" >/dev/null
    cmake --build "$PROJECT_ROOT/$dir" -j "$(nproc)"
}

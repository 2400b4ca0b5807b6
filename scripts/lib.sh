# Shared by scripts/play and scripts/test: package installation and the build.
# Sourced, not run.

PELLORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages every build needs; the commands add their own on top.
PELLORA_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config nlohmann-json3-dev libcairo2-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
    python3-fonttools fonts-noto-cjk)

# What scripts/package and the install check need: dpkg-shlibdeps, the validators, man.
PELLORA_PACKAGE_PACKAGES=(dpkg-dev file appstream desktop-file-utils man-db)

# What the browser build and its tests add: the compiler, the browser and the converter that makes
# the home-screen icons. Node and npm (the test driver) are installed only when there are none:
# a machine may have its own node, with which Debian's npm package conflicts.
PELLORA_WEB_PACKAGES=(emscripten chromium librsvg2-bin python3 opus-tools)

pellora_install_node() {
    command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && return 0
    pellora_install nodejs npm
}

pellora_log() { printf '[pellora] %s\n' "$*" >&2; }

# Installs the Debian packages that are missing; a second run with everything present is quick.
pellora_install() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        pellora_log "missing packages (${missing[*]}) and no apt-get to install them; install them by hand"
        return 1
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            pellora_log "need root or sudo to install: ${missing[*]}"
            return 1
        fi
    fi
    pellora_log "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq || return 1
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# pellora_build BUILD_DIR [cmake options...]: configures (once) and builds.
pellora_build() {
    local dir="$1"
    shift
    cmake -S "$PELLORA_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || return 1
    cmake --build "$dir" --parallel "${PELLORA_JOBS:-$(nproc)}" || return 1
}

# Shared by scripts/run and scripts/test: system packages and the CMake build.

VAKO_PACKAGES=(qt6-base-dev qt6-translations-l10n googletest libgtest-dev fonts-liberation2 cmake ninja-build ccache g++)

missing_packages() {
  local p
  for p in "${VAKO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  [ -z "${missing// }" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Instalando paquetes: $missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Faltan paquetes del sistema. Instálelos con:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# configure_build <dir> <build type> [cmake options...]
configure_build() {
  local dir=$1 type=$2; shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
  cmake --build "$dir" ${VAKO_JOBS:+-j "$VAKO_JOBS"}
}

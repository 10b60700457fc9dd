# Shared by scripts/run and scripts/test: system packages and the CMake build.

VAKO_PACKAGES=(qt6-base-dev qt6-translations-l10n fonts-liberation2 cmake ninja-build ccache g++)
# What the test programs need besides: scripts/test asks for them.
VAKO_TEST_PACKAGES=(googletest libgtest-dev)

missing_packages() {
  local p
  for p in "${VAKO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# ensure_packages [more packages...]: installs what is missing when run as
# root, else names the command that would. Without dpkg-query (not Debian or
# Ubuntu) it only says so: CMake names what it misses.
ensure_packages() {
  local missing
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "No se encuentra dpkg-query: no se comprueban los paquetes del sistema; CMake dirá lo que falte."
    return 0
  fi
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

# With VAKO_TIMES=1, each step of a script prints how long it took.
step_start() {
  [ "${VAKO_TIMES:-0}" = 1 ] || return 0
  VAKO_STEP=$1
  VAKO_STEP_START=$SECONDS
}

step_end() {
  [ "${VAKO_TIMES:-0}" = 1 ] || return 0
  echo "== $VAKO_STEP: $((SECONDS - VAKO_STEP_START)) s"
}

# configure_build <dir> <build type> [cmake options...] [-- build targets...]
# Configures a build folder (as a unity build with VAKO_UNITY=1, file by file
# otherwise; a folder built the other way is switched), then builds it, or
# only the targets after "--". VAKO_JOBS also bounds the compile jobs of the
# release configuration's optimising link; without it they are the CPUs this
# process may use (nproc honours a taskset), since the compiler's own count
# takes every core of the machine. With VAKO_QUIET_BUILD=1 the
# configure and build output goes to <dir>/build.log and is shown only when
# they fail.
configure_build() {
  local dir=$1 type=$2; shift 2
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=("$@")
  local log=/dev/stdout
  if [ "${VAKO_QUIET_BUILD:-0}" = 1 ]; then
    mkdir -p "$dir"
    log=$dir/build.log
    : >"$log"
  fi
  local unity linkJobs
  linkJobs=${VAKO_JOBS:-$(nproc)}
  unity=$([ "${VAKO_UNITY:-0}" = 1 ] && echo ON || echo OFF)
  if [ ! -f "$dir/build.ninja" ]; then
    step_start "configure $dir"
    run_logged "$log" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
      -DVAKO_UNITY="$unity" -DVAKO_LINK_JOBS="$linkJobs" "${options[@]}"
    step_end
  elif ! grep -qx "VAKO_UNITY:BOOL=$unity" "$dir/CMakeCache.txt" 2>/dev/null; then
    # The folder was built the other way (in batches or file by file): switch it.
    run_logged "$log" cmake -S . -B "$dir" -DVAKO_UNITY="$unity"
  fi
  if [ "$type" = Release ] && ! grep -qx "VAKO_LINK_JOBS:STRING=$linkJobs" "$dir/CMakeCache.txt" 2>/dev/null; then
    run_logged "$log" cmake -S . -B "$dir" -DVAKO_LINK_JOBS="$linkJobs"
  fi
  step_start "build $dir"
  run_logged "$log" cmake --build "$dir" ${VAKO_JOBS:+-j "$VAKO_JOBS"} ${targets[@]:+--target "${targets[@]}"}
  step_end
}

# run_logged <log> <command...>: runs the command with its output going to
# the log; when the log is a file and the command fails, shows the log's end.
run_logged() {
  local log=$1; shift
  if [ "$log" = /dev/stdout ]; then
    "$@"
    return
  fi
  if ! "$@" >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "La compilación ha fallado; el registro completo está en $log" >&2
    exit 1
  fi
}

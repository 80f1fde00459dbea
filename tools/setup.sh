#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, and nothing when
# they are all there already. Uses sudo only when not running as root.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config clang-format python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core
  xvfb xdotool
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Another install (an unattended upgrade, a second set-up) may hold apt's or dpkg's lock: wait
# for it instead of failing. apt waits on the dpkg lock itself (DPkg::Lock::Timeout); a run that
# still fails on a lock (the package lists' lock) is tried again, for up to about ten minutes.
apt_get() {
  local tries=0 log
  log=$(mktemp)
  while true; do
    if "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2> >(tee "$log" >&2); then
      rm -f "$log"
      return 0
    fi
    wait  # for tee
    if ! grep -q "Could not get lock\|Unable to acquire the dpkg frontend lock\|Unable to lock" "$log" ||
      [ $((tries += 1)) -ge 120 ]; then
      rm -f "$log"
      return 1
    fi
    echo "apt is busy with another install; waiting..." >&2
    sleep 5
  done
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"

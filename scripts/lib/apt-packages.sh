# Installs those of the named Debian packages that are not installed yet, quietly, saying which.
#   install_missing_packages [--update] package...
# --update refreshes the package lists first (only when something is missing).
install_missing_packages() {
  local update=0 missing=() p
  if [ "${1:-}" = --update ]; then
    update=1
    shift
  fi
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  ((update)) && DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=600
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    --no-install-recommends "${missing[@]}" >/dev/null
}

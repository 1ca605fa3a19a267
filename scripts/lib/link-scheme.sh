# Registers this build as the handler of "zendor:" links for one session and removes it
# again. Sourced by run.sh; needs xdg-utils, and does nothing without them.

LINK_SCHEME_ENTRY=""
LINK_SCHEME_PREVIOUS=""

register_link_scheme() {
    local binary="$1" settings="$2"
    if ! command -v xdg-mime >/dev/null 2>&1; then
        echo "xdg-mime not found: zendor:// links will not reach the application" >&2
        return 0
    fi
    local applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
    mkdir -p "$applications"
    LINK_SCHEME_ENTRY="$applications/zendor-dev-run.desktop"
    LINK_SCHEME_PREVIOUS="$(xdg-mime query default x-scheme-handler/zendor 2>/dev/null || true)"
    cat >"$LINK_SCHEME_ENTRY" <<ENTRY
[Desktop Entry]
Type=Application
Name=Zendor (development run)
Exec=env ZENDOR_SETTINGS=$settings $binary %u
NoDisplay=true
Terminal=false
MimeType=x-scheme-handler/zendor;
ENTRY
    xdg-mime default zendor-dev-run.desktop x-scheme-handler/zendor
    command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$applications" || true
}

unregister_link_scheme() {
    [ -n "$LINK_SCHEME_ENTRY" ] || return 0
    rm -f "$LINK_SCHEME_ENTRY"
    if [ -n "$LINK_SCHEME_PREVIOUS" ] && [ "$LINK_SCHEME_PREVIOUS" != "zendor-dev-run.desktop" ]; then
        xdg-mime default "$LINK_SCHEME_PREVIOUS" x-scheme-handler/zendor || true
    fi
    local applications
    applications="$(dirname "$LINK_SCHEME_ENTRY")"
    command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$applications" || true
    LINK_SCHEME_ENTRY=""
}

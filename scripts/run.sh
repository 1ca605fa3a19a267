#!/usr/bin/env bash
# Installs what is missing, builds the application and runs it against the
# local development backend.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

# The Linux runner hosts the application from build/dev/data. The local
# development backend is not built yet.
exec build/dev/zendor "$@"

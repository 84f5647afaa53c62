#!/usr/bin/env bash
# Runs a command in a private network namespace whose only interface is the
# loopback, so that nothing a test or a demo does can reach another host.
# Root gets a plain network namespace; anyone else a user namespace as well.
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec unshare -n -- bash -c 'ip link set lo up && exec "$@"' netns "$@"
else
  exec unshare -rn -- bash -c 'ip link set lo up && exec "$@"' netns "$@"
fi

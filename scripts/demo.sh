#!/usr/bin/env bash
# The editor without hardware: two simulated processors on 127.0.0.2:1001 and
# 127.0.0.3:1001 and the editor in the demo data folder data/demo, whose
# project lists them as TCP/IP devices. Each processor keeps its memory in a
# file of data/demo, so what was stored in it is there at the next run.
# "./run demo" starts this inside a private network namespace, where nothing
# can reach another host and an unprivileged user may listen on port 1001.
set -euo pipefail
cd "$(dirname "$0")/.."

DEMO=data/demo
mkdir -p "$DEMO/preset" "$DEMO/Project"

ready=$(mktemp)
build/velmora-sim --tcp 127.0.0.2:1001 --tcp 127.0.0.3:1001 \
                  --nick "Demo hall" --nick "Demo foyer" \
                  --stored "0:Speech,1:Music,6:Evening" \
                  --memory "$DEMO/hall.mem" --memory "$DEMO/foyer.mem" \
                  --project "$DEMO" --log "$DEMO/frames.log" >"$ready" &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -f "$ready"' EXIT

for _ in $(seq 100); do
  grep -qx ready "$ready" && break
  kill -0 "$sim" 2>/dev/null || { echo "demo: the simulator did not start" >&2; exit 1; }
  sleep 0.1
done
grep -qx ready "$ready" || { echo "demo: the simulator did not get ready" >&2; exit 1; }

echo "demo: two simulated processors listen on 127.0.0.2:1001 (\"Demo hall\") and 127.0.0.3:1001 (\"Demo foyer\")"
echo "demo: $DEMO/init.cfg selects TCP/IP and $DEMO/start.ini lists both; every frame goes to $DEMO/frames.log"
echo "demo: their memory is kept in $DEMO/hall.mem and $DEMO/foyer.mem (delete both for factory-fresh processors)"
echo "demo: starting the editor in $DEMO"
cd "$DEMO"
# The namespace has no address but 127.0.0.1, which the network scan refuses
# to start from: the communication layer's setting hands it another loopback
# address, so IP Search scans 127.0.0.1..254 and finds both processors.
VELMORA_LOCAL_ADDRESSES=127.0.0.10 ../../build/velmora

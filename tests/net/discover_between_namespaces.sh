#!/usr/bin/env bash
# Room discovery between machines, played by network namespaces that this test makes itself:
# inside a fresh user and network namespace it builds a bridge and three namespaces on it,
# two hosting rooms that announce themselves by broadcast and one that must hear both and
# join one of them by the address its beacon came from. Nothing reaches any other network.
# Exits 77 (skipped) where namespaces cannot be made.
#   discover_between_namespaces.sh ROOM_PROBE
set -euo pipefail
probe="$1"

if [[ "${INSIDE_TEST_NAMESPACE:-}" != 1 ]]; then
  if ! unshare --user --map-root-user --net true 2>/dev/null; then
    echo "skipped: this system does not let the test create user and network namespaces"
    exit 77
  fi
  INSIDE_TEST_NAMESPACE=1 exec unshare --user --map-root-user --net "$0" "$@"
fi

# From here on this shell is in its own network namespace, where nothing leads out.
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT

ip link add bridge0 type bridge
ip link set bridge0 up
node=()
for i in 1 2 3; do
  unshare --net sleep 60 &
  pid=$!
  pids+=("$pid")
  # The child enters its namespace as it starts.
  for _ in $(seq 50); do
    [[ "$(readlink /proc/"$pid"/ns/net)" != "$(readlink /proc/$$/ns/net)" ]] && break
    sleep 0.02
  done
  node+=("$pid")
  ip link add "veth$i" type veth peer name "eth$i"
  ip link set "eth$i" netns "$pid"
  ip link set "veth$i" master bridge0
  ip link set "veth$i" up
  # 198.18.0.0/15 is set aside for testing; it exists only on this bridge.
  nsenter -t "$pid" -n ip addr add "198.18.0.$i/24" broadcast + dev "eth$i"
  nsenter -t "$pid" -n ip link set "eth$i" up
  nsenter -t "$pid" -n ip link set lo up
  nsenter -t "$pid" -n ip route add default dev "eth$i"
done

beacon_port=47801
nsenter -t "${node[0]}" -n "$probe" host north 47800 "$beacon_port" 20 &
pids+=("$!")
nsenter -t "${node[1]}" -n "$probe" host south 47800 "$beacon_port" 20 &
pids+=("$!")

output="$(nsenter -t "${node[2]}" -n "$probe" find south "$beacon_port")"
echo "$output"
grep -q "^room north at 198.18.0.1:47800 with 0/5$" <<<"$output"
grep -q "^room south at 198.18.0.2:47800 with " <<<"$output"
grep -q "^answer south heard: hello$" <<<"$output"
echo "both rooms heard across the bridge; joined south by its beacon"

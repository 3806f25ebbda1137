# Sourced by the local-network room scripts.

# Prints the port that a host's output FILE names once it listens (10 s at most); fails if none.
room_port() {
  local port
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on port \([0-9]*\)$/\1/p' "$1")
    if [ -n "$port" ]; then
      echo "$port"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
